// A PNG file's pixels as cairo reads them, for the tool's tests that look at what a picture
// shows. Only where the tests are built with cairo.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stormlace::cli_test {

struct PngPixels {
    int width = 0, height = 0;
    // Row by row, 0xAARRGGBB with the colours premultiplied; an opaque PNG reads with alpha
    // 0xFF (cairo leaves that byte undefined for its RGB24 images).
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// The file's pixels; none (width 0) when cairo cannot read it.
inline PngPixels readPngPixels(const std::string& path) {
    PngPixels image;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return image;
    cairo_surface_flush(surface.get());
    const bool opaque = cairo_image_surface_get_format(surface.get()) == CAIRO_FORMAT_RGB24;
    image.width = cairo_image_surface_get_width(surface.get());
    image.height = cairo_image_surface_get_height(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    image.pixels.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) image.pixels.push_back(opaque ? (row[x] | 0xFF000000u) : row[x]);
    }
    return image;
}

}  // namespace stormlace::cli_test
