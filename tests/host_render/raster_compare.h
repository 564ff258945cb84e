// The picture the raster comparisons share: a small document with each colour kind, stroke
// widths, caps and dashes, object and group opacity in places of their own; the colours
// expected at probe points; and how closely another renderer's image must match ours.
#pragma once

#include <cstdint>
#include <string>

#include "render/cairo_render.h"

namespace sl::host::test {

inline constexpr int kWidth = 320;  // 2 pixels per point of the 160 x 100 page
inline constexpr int kHeight = 200;

struct Rgb8 {
    int r, g, b;
};

Rgb8 split(uint32_t pixel);

// The largest difference of one channel.
int distance(uint32_t a, uint32_t b);

// Orientation, colours of each kind, widths and opacity, each in a place of its own.
void buildDocument(Document& document);

// Every probe of the document shows its colour in `image` (kWidth x kHeight).
void expectProbes(const RasterImage& image, const char* renderer);

// Anti-aliased edges may differ a little; everything else must match.
void expectSamePicture(const RasterImage& theirs, const RasterImage& ours, const char* renderer);

// A PNG file as an opaque image (composited over white); empty when it cannot be read.
RasterImage loadPng(const std::string& path);

}  // namespace sl::host::test
