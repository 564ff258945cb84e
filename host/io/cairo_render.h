// Raster (PNG) and PDF output through cairo: white page, y flipped so the page's top-left is
// the image's top-left, the same sRGB conversion as the SVG writer, group and object opacity,
// stroke widths, caps, joins and dashes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/result.h"

typedef struct _cairo cairo_t;

namespace sl::host::io {

// Pixel size of a raster image. Zero for both: one pixel per point of the page (rounded);
// zero for one of them: that side follows the page's aspect ratio.
struct PixelSize {
    int width = 0;
    int height = 0;
};

// The pixel size `requested` resolves to for `page`, or an error for a negative or oversized
// request (at most 32767 pixels a side).
Result<PixelSize> resolvePixelSize(const PageSize& page, PixelSize requested);

// Draws the document's art, bottom to top, into `cr`, whose user space must be artwork points
// (y up) already. Hidden art and art without geometry are skipped.
void drawArt(cairo_t* cr, const Document& document);

// An opaque RGB image; pixels are 0x00RRGGBB, row by row from the top.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

Result<RasterImage> renderImage(const Document& document, PixelSize size = {});

// PNG file bytes of the rendered page.
Result<std::string> renderPng(const Document& document, PixelSize size = {});
Status writePngFile(const std::string& path, const Document& document,
                    PixelSize size = {});  // atomic

// One-page PDF in points; fixed metadata dates, so the same document gives the same bytes.
Result<std::string> renderPdf(const Document& document);
Status writePdfFile(const std::string& path, const Document& document);  // atomic

}  // namespace sl::host::io
