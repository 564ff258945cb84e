// A PNG encoder for RGB images, and RGBA ones where the art has no background, built on zlib, made fast for large art renders by
// compressing horizontal pieces of the image on several threads. Rows are Paeth-filtered and
// deflated at zlib's fastest level with run-length matching; each piece ends on a byte boundary (a
// sync flush), so the pieces join byte by byte into one zlib stream whose Adler-32 is combined from
// theirs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sl::host {

// What the 32-bit pixels handed to the encoder hold.
enum class PngPixels {
    Rgb,   // 0x??RRGGBB, the top byte ignored: a truecolour PNG (colour type 2)
    Rgba,  // cairo's ARGB32, 0xAARRGGBB with the colours premultiplied by alpha: written
           // with straight alpha (colour type 6), as PNG stores it
};

// Rows of an image, filtered and compressed: raw deflate data ending on a byte boundary
// (and, for the image's last piece, with the final block).
struct PngPiece {
    std::string deflated;
    uint32_t adler = 1;       // Adler-32 of the filtered bytes
    size_t filteredSize = 0;  // their count
};

// Compresses `rowCount` rows of `width` pixels of kind `kind`, each row
// `rowStride` pixels after the previous one. `above` is the image row just before the first
// one, or null: then the first row is filtered on its own (Sub), so that pieces of one image
// can be made before its other rows exist. Throws std::bad_alloc when memory runs out.
PngPiece encodePngPiece(const uint32_t* rows, int width, int rowCount, size_t rowStride,
                        const uint32_t* above, bool last, PngPixels kind = PngPixels::Rgb);

// An ancillary chunk (pHYs, tEXt, ...): its four-letter type and its data.
struct PngChunk {
    std::string type;
    std::string data;
};

// pHYs: `dotsPerInch` pixels an inch, as pixels per metre (rounded).
PngChunk pngResolutionChunk(double dotsPerInch);
// tEXt: a keyword (1 to 79 Latin-1 characters) and its text.
PngChunk pngTextChunk(std::string_view keyword, std::string_view text);
// iTXt: a keyword and UTF-8 text, uncompressed, with no language tag.
PngChunk pngInternationalTextChunk(std::string_view keyword, std::string_view text);

// The PNG file of a `width` x `height` image from its pieces, top to bottom; the last one must
// have been made with `last` set, all of them of `kind`. The `extra` chunks go between the
// header and the image data.
std::string assemblePng(int width, int height, const std::vector<PngPiece>& pieces,
                        const std::vector<PngChunk>& extra = {}, PngPixels kind = PngPixels::Rgb);

// `pixels` holds `height` rows as above, all of them; they are compressed in pieces on several
// threads. The bytes depend only on the pixels, not on the machine.
std::string encodePng(const uint32_t* pixels, int width, int height, size_t rowStride,
                      const std::vector<PngChunk>& extra = {}, PngPixels kind = PngPixels::Rgb);

}  // namespace sl::host
