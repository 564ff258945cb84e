#include "render/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/parallel.h"

namespace sl::host {

namespace {

void appendBigEndian(std::string& out, uint32_t value) {
    out += static_cast<char>(value >> 24);
    out += static_cast<char>((value >> 16) & 0xFFu);
    out += static_cast<char>((value >> 8) & 0xFFu);
    out += static_cast<char>(value & 0xFFu);
}

const Bytef* bytesOf(const std::string& text, size_t from = 0) {
    return reinterpret_cast<const Bytef*>(text.data() + from);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    // zlib's lengths are uInt: a chunk of several gigabytes goes in steps.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (size_t at = start; at < out.size();) {
        const size_t step = std::min<size_t>(out.size() - at, std::numeric_limits<uInt>::max());
        crc = crc32(crc, bytesOf(out, at), static_cast<uInt>(step));
        at += step;
    }
    appendBigEndian(out, static_cast<uint32_t>(crc));
}

unsigned char paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

size_t bytesPerPixel(PngPixels kind) { return kind == PngPixels::Rgba ? 4 : 3; }

// A premultiplied channel back to straight alpha, rounded to nearest (integers only, so the
// bytes are the same everywhere).
unsigned char unpremultiply(uint32_t channel, uint32_t alpha) {
    if (alpha == 0) return 0;
    return static_cast<unsigned char>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

void unpack(const uint32_t* row, size_t width, unsigned char* into, PngPixels kind) {
    if (kind == PngPixels::Rgba) {
        for (size_t x = 0; x < width; ++x) {
            const uint32_t alpha = row[x] >> 24;
            into[4 * x] = unpremultiply((row[x] >> 16) & 0xFFu, alpha);
            into[4 * x + 1] = unpremultiply((row[x] >> 8) & 0xFFu, alpha);
            into[4 * x + 2] = unpremultiply(row[x] & 0xFFu, alpha);
            into[4 * x + 3] = static_cast<unsigned char>(alpha);
        }
        return;
    }
    for (size_t x = 0; x < width; ++x) {
        into[3 * x] = static_cast<unsigned char>((row[x] >> 16) & 0xFFu);
        into[3 * x + 1] = static_cast<unsigned char>((row[x] >> 8) & 0xFFu);
        into[3 * x + 2] = static_cast<unsigned char>(row[x] & 0xFFu);
    }
}

// A raw deflate stream (no zlib header or checksum: the pieces share those) into a string.
class Deflater {
public:
    Deflater() {
        // Filtered art is mostly runs of zeros and repeats: run-length matching finds nearly
        // all of it, faster and (here) smaller than the general match search. memLevel 8 and
        // the 32K window are zlib's defaults.
        if (deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void reserve(size_t inputBytes) {
        out_.resize(deflateBound(&stream_, static_cast<uLong>(inputBytes)) + 64);
    }

    // Compresses `size` bytes; with Z_SYNC_FLUSH or Z_FINISH all output so far is written.
    void write(const unsigned char* data, size_t size, int flush) {
        stream_.next_in = const_cast<Bytef*>(data);  // zlib does not write through it
        stream_.avail_in = static_cast<uInt>(size);
        for (;;) {
            if (used_ == out_.size()) out_.resize(out_.size() * 2 + 4096);
            const size_t room =
                std::min<size_t>(out_.size() - used_, std::numeric_limits<uInt>::max());
            stream_.next_out = reinterpret_cast<Bytef*>(out_.data() + used_);
            stream_.avail_out = static_cast<uInt>(room);
            const int status = deflate(&stream_, flush);
            used_ += room - stream_.avail_out;
            if (status == Z_STREAM_END) return;
            // After a good start deflate needs no memory; anything else is a misuse.
            if (status != Z_OK && status != Z_BUF_ERROR) throw std::logic_error("deflate failed");
            // Done once all input is taken and deflate had room left to say all it had.
            if (flush != Z_FINISH && stream_.avail_in == 0 && stream_.avail_out != 0) return;
        }
    }

    std::string take() {
        out_.resize(used_);
        used_ = 0;
        return std::move(out_);
    }

private:
    z_stream stream_{};
    std::string out_;  // the first used_ bytes are output
    size_t used_ = 0;
};

// Pieces an image of `height` rows is cut into: one per 64 rows, at most 16. The count
// depends only on the height, so the file does not depend on the machine.
constexpr int kMaxPieces = 16;
constexpr int kMinPieceRows = 64;

}  // namespace

PngPiece encodePngPiece(const uint32_t* rows, int width, int rowCount, size_t rowStride,
                        const uint32_t* above, bool last, PngPixels kind) {
    const size_t w = static_cast<size_t>(std::max(width, 0));
    const size_t count = static_cast<size_t>(std::max(rowCount, 0));
    const size_t bpp = bytesPerPixel(kind);  // the filters look one pixel back
    const size_t rowBytes = w * bpp;
    PngPiece piece;
    piece.filteredSize = (rowBytes + 1) * count;
    Deflater deflater;
    deflater.reserve(piece.filteredSize);

    // Each row goes to zlib as soon as it is filtered, while it is still in the cache.
    std::vector<unsigned char> previous(rowBytes, 0), current(rowBytes), filtered(rowBytes + 1);
    if (above != nullptr) unpack(above, w, previous.data(), kind);
    uLong adler = adler32(0L, Z_NULL, 0);
    for (size_t y = 0; y < count; ++y) {
        unpack(rows + y * rowStride, w, current.data(), kind);
        if (y == 0 && above == nullptr) {
            filtered[0] = 1;  // Sub: only the pixel to the left
            for (size_t i = 0; i < rowBytes; ++i) {
                const int a = i >= bpp ? current[i - bpp] : 0;
                filtered[1 + i] = static_cast<unsigned char>(current[i] - a);
            }
        } else {
            filtered[0] = 4;  // Paeth
            for (size_t i = 0; i < rowBytes; ++i) {
                const int a = i >= bpp ? current[i - bpp] : 0;
                const int b = previous[i];
                const int c = i >= bpp ? previous[i - bpp] : 0;
                filtered[1 + i] = static_cast<unsigned char>(current[i] - paeth(a, b, c));
            }
        }
        adler = adler32(adler, filtered.data(), static_cast<uInt>(filtered.size()));
        deflater.write(filtered.data(), filtered.size(), Z_NO_FLUSH);
        previous.swap(current);
    }
    deflater.write(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH);
    piece.adler = static_cast<uint32_t>(adler);
    piece.deflated = deflater.take();
    return piece;
}

PngChunk pngResolutionChunk(double dotsPerInch) {
    const auto perMetre = static_cast<uint32_t>(std::lround(dotsPerInch / 0.0254));
    PngChunk chunk{"pHYs", {}};
    appendBigEndian(chunk.data, perMetre);
    appendBigEndian(chunk.data, perMetre);
    chunk.data += '\x01';  // the unit is the metre
    return chunk;
}

PngChunk pngTextChunk(std::string_view keyword, std::string_view text) {
    PngChunk chunk{"tEXt", std::string(keyword)};
    chunk.data += '\0';
    chunk.data += text;
    return chunk;
}

PngChunk pngInternationalTextChunk(std::string_view keyword, std::string_view text) {
    PngChunk chunk{"iTXt", std::string(keyword)};
    // The keyword's end, compression flag and method (none), an empty language tag and
    // translated keyword, each ended by a zero byte.
    chunk.data += std::string_view("\0\0\0\0\0", 5);
    chunk.data += text;
    return chunk;
}

std::string assemblePng(int width, int height, const std::vector<PngPiece>& pieces,
                        const std::vector<PngChunk>& extra, PngPixels kind) {
    std::string png("\x89PNG\r\n\x1A\n", 8);
    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(std::max(width, 0)));
    appendBigEndian(header, static_cast<uint32_t>(std::max(height, 0)));
    header += '\x08';  // 8 bits per channel
    header += kind == PngPixels::Rgba ? '\x06' : '\x02';  // truecolour, with alpha or without
    header += '\x00';  // deflate
    header += '\x00';  // adaptive filtering
    header += '\x00';  // not interlaced
    appendChunk(png, "IHDR", header);
    for (const PngChunk& chunk : extra) appendChunk(png, chunk.type.c_str(), chunk.data);

    size_t total = 2 + 4;
    for (const PngPiece& piece : pieces) total += piece.deflated.size();
    std::string stream;
    stream.reserve(total);
    stream += '\x78';  // deflate, 32K window
    stream += '\x01';  // fastest compression; check bits make 0x7801 a multiple of 31
    uLong adler = adler32(0L, Z_NULL, 0);
    for (const PngPiece& piece : pieces) {
        stream += piece.deflated;
        adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.filteredSize));
    }
    appendBigEndian(stream, static_cast<uint32_t>(adler));
    appendChunk(png, "IDAT", stream);
    appendChunk(png, "IEND", std::string());
    return png;
}

std::string encodePng(const uint32_t* pixels, int width, int height, size_t rowStride,
                      const std::vector<PngChunk>& extra, PngPixels kind) {
    const int h = std::max(height, 0);
    const int count = std::clamp(h / kMinPieceRows, 1, kMaxPieces);
    const int rowsPer = (h + count - 1) / count;
    std::vector<PngPiece> pieces(static_cast<size_t>(count));
    runInParallel(count, [&](int index) {
        const int top = std::min(index * rowsPer, h);
        const int rows = std::min(rowsPer, h - top);
        const size_t first = static_cast<size_t>(top) * rowStride;
        pieces[static_cast<size_t>(index)] =
            encodePngPiece(pixels + first, width, rows, rowStride,
                           top > 0 ? pixels + first - rowStride : nullptr, index + 1 == count,
                           kind);
    });
    return assemblePng(width, h, pieces, extra, kind);
}

}  // namespace sl::host
