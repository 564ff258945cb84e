// Raster (PNG) output through cairo: a white page (or another colour, or none), y flipped so the page's top-left is the
// image's top-left, with the art painted from the document's draw list (draw_list.h) by the
// cairo painter (cairo_painter.h). Large images are painted in bands, on several threads where
// that pays (thread_policy.h).
// (PDF has a writer of its own: pdf_writer.h.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/document.h"
#include "platform/result.h"
#include "render/png_encoder.h"

namespace sl::host {

// Pixel size of a raster image. Zero for both: one pixel per point of the page (rounded);
// zero for one of them: that side follows the page's aspect ratio.
struct PixelSize {
    int width = 0;
    int height = 0;
};

// The pixel size `requested` resolves to for `page`, or an error for a negative or oversized
// request (at most 32767 pixels a side).
Result<PixelSize> resolvePixelSize(const PageSize& page, PixelSize requested);

// What the art is painted over: an opaque colour, white paper by default, or nothing at all
// (a transparent image, written as an RGBA PNG).
struct RasterBackground {
    bool transparent = false;
    double red = 1.0, green = 1.0, blue = 1.0;  // from 0 to 1; unused when transparent
};

// An opaque RGB image; pixels are 0x00RRGGBB, row by row from the top.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

Result<RasterImage> renderImage(const Document& document, PixelSize size = {});

// PNG file bytes of the rendered page, with the `extra` chunks (resolution, text) after its
// header, over `background`. `threads` paint it (0: as many as thread_policy.h gives this
// picture); the bytes are the same for every number.
Result<std::string> renderPng(const Document& document, PixelSize size = {},
                              const std::vector<PngChunk>& extra = {}, int threads = 0,
                              const RasterBackground& background = {});
Status writePngFile(const std::string& path, const Document& document,
                    PixelSize size = {});  // atomic

}  // namespace sl::host
