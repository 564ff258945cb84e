// Our cairo rendering against a real SVG consumer: the SVG we export, rendered by librsvg's
// rsvg-convert, must show the same picture as our own PNG of the same document.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "io/atomic_file.h"
#include "io/cairo_painter.h"
#include "io/cairo_render.h"
#include "io/svg_writer.h"
#include "sample_document.h"
#include "temp_dir.h"

namespace sl::host::io {
namespace {

using test::gray;
using test::paintStyle;
using test::rectangle;
using test::rgb;

// Draws one 160 x 100 point page and checks the pixels that come out of three routes: the host's
// own renderer, rsvg-convert reading the exported SVG, and a cairo surface painted in one piece.
// buildDocument places the shapes, and kProbes lists points inside them with the colour each must
// show. expectProbes reads those points at the fixed kWidth x kHeight size, so a test has to check
// an image's size before handing it over. Where two whole images are compared, distance gives the
// difference of each pixel pair. The remaining tests cover how a pixel size is chosen and what the
// PNG and PDF writers put on disk.
constexpr int kWidth = 320;   // 2 pixels per point of the 160 x 100 page
constexpr int kHeight = 200;

// The channels are ints holding 0 to 255, so subtracting two of them gives a signed difference
// that std::abs can take.
struct Rgb8 {
    int r, g, b;
};

// Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is dropped.
// 0xFF8000 gives {255, 128, 0}.
Rgb8 split(uint32_t pixel) {
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

// The largest difference of a single channel, not the sum: 0xFF8000 against 0xFA8003 differs by 5,
// 0 and 3 and gives 5.
int distance(uint32_t a, uint32_t b) {
    const Rgb8 x = split(a), y = split(b);
    return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)});
}

// Orientation, colours of each kind, widths and opacity, each in a place of its own.
void buildDocument(Document& document) {
    // The ASSERT macros leave the enclosing function with a plain return, so this helper has to
    // return void and fills a document passed in by reference.
    ASSERT_EQ(document.setPage(160.0f, 100.0f), SL_ERR_NONE);
    // Fill on and stroke off; the stroke colour and width given here therefore leave no mark. Gray
    // counts ink, not light: gray(1) is black, and gray(0.25) shows as 255 * 0.75 = 191.
    const SLPathStyle noStroke = paintStyle(true, gray(1), false, gray(1), 1);
    auto filled = [&](SLColor color) {
        SLPathStyle style = noStroke;
        style.fill.color = color;
        return style;
    };
    // Only at the top-left corner of the page: y up, so the top is y = 100.
    document.addArt(rectangle(0, 90, 10, 100, filled(gray(1))));
    // A row of colour kinds.
    document.addArt(rectangle(20, 60, 35, 75, filled(gray(0.25f))));
    document.addArt(rectangle(40, 60, 55, 75, filled(test::process(1, 0, 0, 0))));
    // Each ink takes light away and black scales what is left: red 255 * 1 * 0.8 = 204, green 255
    // * 0.5 * 0.8 = 102, blue 0. The probe "process mix" expects just that.
    document.addArt(rectangle(60, 60, 75, 75, filled(test::process(0, 0.5f, 1, 0.2f))));
    document.addArt(rectangle(80, 60, 95, 75, filled(rgb(1, 0.5f, 0))));
    document.addArt(rectangle(100, 60, 115, 75, filled(SLColor{SL_COLOR_SPOT, {0, 1, 0, 0}, 4})));
    // Stroke widths: a 1 pt and a 6 pt line, butt caps, and a round-capped dashed line.
    document.addArt(test::polygon({{20, 40}, {60, 40}}, false,
                                  paintStyle(false, gray(0), true, rgb(0, 0, 1), 1)));
    // The stroke is centred on y = 30 and 6 points wide, so it covers 27 to 33. The probe at 32.5
    // must be red and the one at 34 white, which pins the width down from both sides.
    document.addArt(test::polygon({{20, 30}, {60, 30}}, false,
                                  paintStyle(false, gray(0), true, rgb(1, 0, 0), 6)));
    SLPathStyle dashed = paintStyle(false, gray(0), true, rgb(0, 0.5f, 0), 4);
    dashed.stroke.cap = SL_CAP_ROUND;
    dashed.stroke.dash.count = 2;
    // Dashes run from x = 20 to 30, then from 40 to 50, and so on. The round caps add half the
    // width, 2 points, at each end, so white is left only from 32 to 38; the gap probe at 35 lies
    // in the middle of that.
    dashed.stroke.dash.array[0] = 10;
    dashed.stroke.dash.array[1] = 10;
    document.addArt(test::polygon({{20, 15}, {100, 15}}, false, dashed));
    // Opacity of an object with fill and stroke.
    ArtNode faded = rectangle(120, 20, 150, 50, paintStyle(true, rgb(0, 0, 1), true, gray(1), 4));
    // Opacity applies to fill and stroke as one picture. The stroke covers x 118 to 122, and the
    // probe at 120 reads its inner half: black at 50% over white is 128, 128, 128. Fading the fill
    // and the stroke one by one would let the blue show through there and give about 64, 64, 128.
    faded.opacity = 0.5f;
    document.addArt(faded);
    // Group opacity: the overlap shows the top child at 50%, not the two mixed.
    ArtNode group;
    group.type = SL_ART_GROUP;
    group.opacity = 0.5f;
    // The group goes in first because its handle is the parent passed with both children.
    const SLArtHandle g = document.addArt(group);
    document.addArt(rectangle(125, 60, 145, 80, filled(rgb(1, 0, 0))), g);
    // The later child lies on top. The two overlap in x 135 to 145 and y 70 to 80, so the probe at
    // (140, 75) sees only green, which the group's 50% turns into 128, 255, 128.
    document.addArt(rectangle(135, 70, 155, 90, filled(rgb(0, 1, 0))), g);
}

struct Probe {
    const char* what;
    double x, y;  // artwork points
    Rgb8 expected;
};

// Expected colours are the final ones over a white page. The points keep off the anti-aliased
// edges; the closest, "thick line edge", is half a point inside its line. The 1 point line has no
// probe, so only the whole-image comparison covers it.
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

// Turns artwork points, y up, into a pixel of a kWidth x kHeight image whose row 0 is the top. (5,
// 95) becomes pixel (10, 10), and (40, 32.5) becomes (80, 135). x must stay below 160 and y above
// 0: y = 0 would give row 200, one past the last.
uint32_t pixelAt(const RasterImage& image, double x, double y) {
    const int px = static_cast<int>(x * kWidth / 160.0);
    const int py = static_cast<int>((100.0 - y) * kHeight / 100.0);
    return image.at(px, py);
}

// Uses EXPECT, so one run reports every probe that is off, each with the renderer's name and the
// colour found.
void expectProbes(const RasterImage& image, const char* renderer) {
    for (const Probe& probe : kProbes) {
        const Rgb8 got = split(pixelAt(image, probe.x, probe.y));
        // Three steps per channel leave room for rounding: half of 255 may come out as 127 or 128
        // depending on the renderer.
        const bool close = std::abs(got.r - probe.expected.r) <= 3 &&
                           std::abs(got.g - probe.expected.g) <= 3 &&
                           std::abs(got.b - probe.expected.b) <= 3;
        EXPECT_TRUE(close) << renderer << ": " << probe.what << " is (" << got.r << ", " << got.g
                           << ", " << got.b << ")";
    }
}

// A PNG file as an opaque image (composited over white).
RasterImage loadPng(const std::string& path) {
    RasterImage image;
    // Cairo reports a missing or broken file through the status of the surface it returns, not
    // through a null pointer, and that error surface is destroyed in the same way as a good one.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> loaded(
        cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    // On failure the caller gets the image as constructed, with no pixels added, so the size has
    // to be checked before a pixel is read.
    if (cairo_surface_status(loaded.get()) != CAIRO_STATUS_SUCCESS) return image;
    const int width = cairo_image_surface_get_width(loaded.get());
    const int height = cairo_image_surface_get_height(loaded.get());
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> flat(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(flat.get());
    // White goes down first and the file's picture over it. Transparent parts thus end up white,
    // as on the page our own renderer paints.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, loaded.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly; without it, pending drawing
    // might be missing from the data.
    cairo_surface_flush(flat.get());
    image.width = width;
    image.height = height;
    const unsigned char* data = cairo_image_surface_get_data(flat.get());
    const int stride = cairo_image_surface_get_stride(flat.get());
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, in bytes, because cairo may pad a row beyond width * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        // The top byte of an RGB24 pixel is unused and may hold anything, so it is cleared. Pixels
        // are appended row by row from the top, which makes the index y * width + x.
        for (int x = 0; x < width; ++x) image.pixels.push_back(row[x] & 0x00FFFFFFu);
    }
    return image;
}

TEST(RasterCompare, OurPngShowsTheDocument) {
    Document document;
    buildDocument(document);
    auto image = renderImage(document, {kWidth, kHeight});
    ASSERT_TRUE(image.ok()) << image.error();
    // pixelAt scales by kWidth and kHeight, so the probes mean nothing on an image of another
    // size; ASSERT stops the test here.
    ASSERT_EQ(image.value().width, kWidth);
    ASSERT_EQ(image.value().height, kHeight);
    expectProbes(image.value(), "cairo");
}

TEST(RasterCompare, RsvgConvertAgreesWithOurPng) {
#ifndef RSVG_CONVERT_PATH
    GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
#else
    Document document;
    buildDocument(document);
    test::TempDir dir;
    const std::string svgPath = dir.file("doc.svg");
    const std::string pngPath = dir.file("rsvg.png");
    ASSERT_TRUE(writeSvgFile(svgPath, document).ok());
    // The white background and the forced size make the result comparable with our image pixel by
    // pixel. The quotes keep a path with spaces in one piece for the shell.
    const std::string command = std::string(RSVG_CONVERT_PATH) + " -b white -w " +
                                std::to_string(kWidth) + " -h " + std::to_string(kHeight) +
                                " -o '" + pngPath + "' '" + svgPath + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const RasterImage theirs = loadPng(pngPath);
    ASSERT_EQ(theirs.width, kWidth);
    ASSERT_EQ(theirs.height, kHeight);
    expectProbes(theirs, "rsvg-convert");

    auto ours = renderImage(document, {kWidth, kHeight});
    ASSERT_TRUE(ours.ok()) << ours.error();
    // Anti-aliased edges may differ a little; everything else must match.
    size_t differing = 0;
    long total = 0;
    for (size_t i = 0; i < theirs.pixels.size(); ++i) {
        // Index i names the same place in both images because both are stored row by row at the
        // same width.
        const int d = distance(theirs.pixels[i], ours.value().pixels[i]);
        total += d;
        if (d > 24) ++differing;
    }
    // Of 64000 pixels, fewer than 320 may be far off, which leaves room for edges only.
    EXPECT_LT(differing, theirs.pixels.size() / 200) << "pixels that differ by more than 24";
    // Catches what the count above can't see: if every pixel were off by 2, none would pass the
    // limit of 24, but the mean would be 2 and fail here.
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(theirs.pixels.size()), 1.0);
#endif
}

// Large images are painted in bands; the bands must meet without a seam or an offset.
TEST(RasterOutput, BandsMatchOneSurface) {
    Document document;
    buildDocument(document);
    constexpr int width = 800, height = 500;  // several bands
    auto banded = renderImage(document, {width, height});
    ASSERT_TRUE(banded.ok()) << banded.error();

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_matrix_t matrix;
    // The scale is 5 pixels per point, with y turned over: page y = 100 lands on row 0 and y = 0
    // on row 500. This has to be the mapping renderImage uses, or the comparison would measure the
    // mapping and not the bands.
    cairo_matrix_init(&matrix, width / 160.0, 0, 0, -height / 100.0, 0, height);
    cairo_set_matrix(cr, &matrix);
    drawArt(cr, document);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // Only the worst difference is kept, so a shifted band gives one failure and not one
            // for each of its pixels.
            worst = std::max(worst, distance(row[x] & 0x00FFFFFFu, banded.value().at(x, y)));
        }
    }
    cairo_surface_destroy(surface);
    // One step allows for rounding at edges; a seam or a row out of place would differ by far
    // more.
    EXPECT_LE(worst, 1);
}

TEST(RasterOutput, PixelSizesResolveFromThePage) {
    struct Case {
        PixelSize requested;
        int width, height;
    };
    // Zero means "work it out". With both zero the page gives one pixel per point; with one zero
    // the page's proportions fill it in: 306 * 792 / 612 = 396 and 1584 * 612 / 792 = 1224. Two
    // given sizes are taken as they are, even when they distort the page, as 100 x 100 does.
    const Case cases[] = {
        {{0, 0}, 612, 792}, {{1224, 1584}, 1224, 1584}, {{306, 0}, 306, 396},
        {{0, 1584}, 1224, 1584}, {{100, 100}, 100, 100},
    };
    for (const Case& c : cases) {
        auto size = resolvePixelSize(PageSize{612, 792}, c.requested);
        ASSERT_TRUE(size.ok()) << size.error();
        EXPECT_EQ(size.value().width, c.width);
        EXPECT_EQ(size.value().height, c.height);
    }
    EXPECT_FALSE(resolvePixelSize(PageSize{612, 792}, {-1, 0}).ok());
    // The size is refused, not cut down to fit, and the message has to name the limit.
    auto huge = resolvePixelSize(PageSize{612, 792}, {40000, 0});
    ASSERT_FALSE(huge.ok());
    EXPECT_NE(huge.error().find("32767"), std::string::npos);
}

TEST(RasterOutput, PngAndPdfFilesAreDeterministic) {
    Document document;
    buildDocument(document);
    test::TempDir dir;
    // No size is passed, so the file comes out at one pixel per point, 160 x 100.
    ASSERT_TRUE(writePngFile(dir.file("a.png"), document).ok());
    const RasterImage written = loadPng(dir.file("a.png"));
    EXPECT_EQ(written.width, 160);
    EXPECT_EQ(written.height, 100);
    EXPECT_EQ(split(written.at(2, 2)).r, 0);  // the marker, top-left

    auto first = renderPdf(document);
    auto second = renderPdf(document);
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_TRUE(second.ok());
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(first.value().rfind("%PDF-", 0), 0u);
    // Compares every byte, so anything that changed between two renders of the same document would
    // fail, not just the drawing.
    EXPECT_EQ(first.value(), second.value());
    ASSERT_TRUE(writePdfFile(dir.file("a.pdf"), document).ok());
    EXPECT_EQ(readWholeFile(dir.file("a.pdf")).value(), first.value());

    // The folder "missing" is never created, so the write has to fail, and it must do so through
    // the returned status.
    const Status bad = writePngFile(dir.file("missing/a.png"), document);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace sl::host::io
