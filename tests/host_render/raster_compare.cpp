/*
 * Provides a known picture and the means to judge a rendering of it. One function draws a fixed
 * set of shapes on a page of 160 x 100 points, and a table gives the colours expected at chosen
 * points of that page, so shapes and table have to be changed together. PNG files are loaded as
 * packed pixels in the form 0x00RRGGBB. Two pictures are then compared as a whole, with room for
 * renderers that smooth edges differently.
 */
#include "raster_compare.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "sample_document.h"

namespace sl::host::test {

// The top byte is ignored: 0x00CC6600 gives (204, 102, 0).
Rgb8 split(uint32_t pixel) {
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

// The result is the largest difference in a single channel, not the sum: (255, 0, 0) against (250,
// 3, 0) gives 5.
int distance(uint32_t a, uint32_t b) {
    const Rgb8 x = split(a), y = split(b);
    return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)});
}

void buildDocument(Document& document) {
    // A failed ASSERT leaves only this function; the calling test carries on with an empty
    // document unless it checks for the failure.
    ASSERT_EQ(document.setPage(160.0f, 100.0f), SL_ERR_NONE);
    const SLPathStyle noStroke = paintStyle(true, gray(1), false, gray(1), 1);
    auto filled = [&](SLColour colour) {
        SLPathStyle style = noStroke;
        style.fill.colour = colour;
        return style;
    };
    // Only at the top-left corner of the page: y up, so the top is y = 100.
    document.addArt(rectangle(0, 90, 10, 100, filled(gray(1))));
    // A row of colour kinds.
    document.addArt(rectangle(20, 60, 35, 75, filled(gray(0.25f))));
    document.addArt(rectangle(40, 60, 55, 75, filled(test::process(1, 0, 0, 0))));
    // Expected as (204, 102, 0): red is (1 - 0) x (1 - 0.2) = 0.8, green 0.5 x 0.8 = 0.4, and blue
    // 0.
    document.addArt(rectangle(60, 60, 75, 75, filled(test::process(0, 0.5f, 1, 0.2f))));
    document.addArt(rectangle(80, 60, 95, 75, filled(rgb(1, 0.5f, 0))));
    document.addArt(rectangle(100, 60, 115, 75, filled(SLColour{SL_COLOUR_SPOT, {0, 1, 0, 0}, 4})));
    // Stroke widths: a 1 pt and a 6 pt line, butt caps, and a round-capped dashed line.
    document.addArt(test::polygon({{20, 40}, {60, 40}}, false,
                                  paintStyle(false, gray(0), true, rgb(0, 0, 1), 1)));
    // The line covers y = 27 to 33, so the probe at 32.5 lies just inside it and the one at 34
    // outside.
    document.addArt(test::polygon({{20, 30}, {60, 30}}, false,
                                  paintStyle(false, gray(0), true, rgb(1, 0, 0), 6)));
    SLPathStyle dashed = paintStyle(false, gray(0), true, rgb(0, 0.5f, 0), 4);
    dashed.stroke.cap = SL_CAP_ROUND;
    dashed.stroke.dash.count = 2;
    // Dashes cover x = 20 to 30, 40 to 50 and so on. The round caps add 2 points at both ends,
    // which leaves 32 to 38 clear for the probe at 35.
    dashed.stroke.dash.array[0] = 10;
    dashed.stroke.dash.array[1] = 10;
    document.addArt(test::polygon({{20, 15}, {100, 15}}, false, dashed));
    // Opacity of an object with fill and stroke.
    ArtNode faded = rectangle(120, 20, 150, 50, paintStyle(true, rgb(0, 0, 1), true, gray(1), 4));
    // The stroke reaches from 118 to 122 on the left side, half of it over the fill. The probe at
    // x = 120 expects plain gray there, so the fill must not show through the stroke.
    faded.opacity = 0.5f;
    document.addArt(faded);
    // Group opacity: the overlap shows the top child at 50%, not the two mixed.
    ArtNode group;
    group.type = SL_ART_GROUP;
    // Faded as a whole, the overlap is green at 50% on white, (128, 255, 128). With 50% on each
    // child instead, the red below would show through and give about (128, 191, 64).
    group.opacity = 0.5f;
    const SLArtHandle g = document.addArt(group);
    document.addArt(rectangle(125, 60, 145, 80, filled(rgb(1, 0, 0))), g);
    document.addArt(rectangle(135, 70, 155, 90, filled(rgb(0, 1, 0))), g);
}

namespace {

struct Probe {
    const char* what;
    double x, y;  // artwork points
    Rgb8 expected;
};

// The marker in the top-left corner and the two empty corners tell a picture that is upside down
// or mirrored from a correct one.
const Probe kProbes[] = {
    {"top-left marker", 5, 95, {0, 0, 0}},
    {"bottom-left is empty", 5, 5, {255, 255, 255}},
    {"top-right is empty", 155, 97, {255, 255, 255}},
    {"gray 0.25", 27, 67, {191, 191, 191}},
    {"process cyan", 47, 67, {0, 255, 255}},
    {"process mix", 67, 67, {204, 102, 0}},
    {"rgb orange", 87, 67, {255, 128, 0}},
    {"spot magenta", 107, 67, {255, 0, 255}},
    {"thick line centre", 40, 30, {255, 0, 0}},
    {"thick line edge", 40, 32.5, {255, 0, 0}},
    {"beyond the thick line", 40, 34, {255, 255, 255}},
    {"first dash", 25, 15, {0, 128, 0}},
    {"gap between dashes", 35, 15, {255, 255, 255}},
    {"faded fill", 135, 35, {128, 128, 255}},
    {"faded stroke", 120, 35, {128, 128, 128}},
    {"group bottom child", 128, 63, {255, 128, 128}},
    {"group overlap", 140, 75, {128, 255, 128}},
};

// Artwork has y pointing up and images have row 0 at the top, so y is turned round. At 2 pixels a
// point, (40, 32.5) is column 80 and row (100 - 32.5) x 2 = 135. The image must be kWidth x
// kHeight, x must stay below 160 and y above 0, or the pixel lies outside.
uint32_t pixelAt(const RasterImage& image, double x, double y) {
    const int px = static_cast<int>(x * kWidth / 160.0);
    const int py = static_cast<int>((100.0 - y) * kHeight / 100.0);
    return image.at(px, py);
}

}  // namespace

void expectProbes(const RasterImage& image, const char* renderer) {
    for (const Probe& probe : kProbes) {
        const Rgb8 got = split(pixelAt(image, probe.x, probe.y));
        // A margin of 3 allows for rounding, such as 127 or 128 for a half.
        const bool close = std::abs(got.r - probe.expected.r) <= 3 &&
                           std::abs(got.g - probe.expected.g) <= 3 &&
                           std::abs(got.b - probe.expected.b) <= 3;
        EXPECT_TRUE(close) << renderer << ": " << probe.what << " is (" << got.r << ", " << got.g
                           << ", " << got.b << ")";
    }
}

RasterImage loadPng(const std::string& path) {
    RasterImage image;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> loaded(
        cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    // An unreadable file gives an image without pixels; the surface is still released by its
    // owner.
    if (cairo_surface_status(loaded.get()) != CAIRO_STATUS_SUCCESS) return image;
    const int width = cairo_image_surface_get_width(loaded.get());
    const int height = cairo_image_surface_get_height(loaded.get());
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> flat(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(flat.get());
    // White goes under the loaded image, so transparent parts look as they would on paper and the
    // result needs no alpha.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, loaded.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(flat.get());
    image.width = width;
    image.height = height;
    const unsigned char* data = cairo_image_surface_get_data(flat.get());
    const int stride = cairo_image_surface_get_stride(flat.get());
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) image.pixels.push_back(row[x] & 0x00FFFFFFu);
    }
    return image;
}

void expectSamePicture(const RasterImage& theirs, const RasterImage& ours, const char* renderer) {
    ASSERT_EQ(theirs.width, ours.width) << renderer;
    ASSERT_EQ(theirs.height, ours.height) << renderer;
    size_t differing = 0;
    long total = 0;
    for (size_t i = 0; i < theirs.pixels.size(); ++i) {
        const int d = distance(theirs.pixels[i], ours.pixels[i]);
        total += d;
        if (d > 24) ++differing;
    }
    // Fewer than one pixel in 200 may differ clearly, which is 320 of the 64000 in a 320 x 200
    // picture and leaves room for edges. The mean below catches the opposite case, a slight shift
    // of colour over a large area that stays under 24 everywhere.
    EXPECT_LT(differing, theirs.pixels.size() / 200)
        << renderer << ": pixels that differ by more than 24";
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(theirs.pixels.size()), 1.0)
        << renderer << ": mean difference";
}

}  // namespace sl::host::test
