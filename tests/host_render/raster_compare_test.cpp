// Our cairo rendering against a real SVG consumer: the SVG we export, rendered by librsvg's
// rsvg-convert, must show the same picture as our own PNG of the same document.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/atomic_file.h"
#include "render/cairo_painter.h"
#include "render/cairo_render.h"
#include "render/paint_plan.h"
#include "formats/svg_writer.h"
#include "raster_compare.h"
#include "sample_document.h"
#include "support/temp_dir.h"

namespace sl::host {
namespace {

using test::buildDocument;
using test::distance;
using test::expectProbes;
using test::expectSamePicture;
using test::kHeight;
using test::kWidth;
using test::loadPng;
using test::split;

// Renders documents through renderImage and renderPng and holds the results against references of
// three kinds: known colours at probe points, rsvg-convert's picture of the exported SVG, and one
// cairo surface painted in a single pass by differenceFromOnePainter. The band and group tests
// share that helper but allow it different tolerances, since blending groups as layers rounds more
// often than painting bands. The last tests cover how a requested size is completed from the page
// and that equal documents give equal PNG bytes.
TEST(RasterCompare, OurPngShowsTheDocument) {
    Document document;
    buildDocument(document);
    auto image = renderImage(document, {kWidth, kHeight});
    ASSERT_TRUE(image.ok()) << image.error();
    ASSERT_EQ(image.value().width, kWidth);
    ASSERT_EQ(image.value().height, kHeight);
    expectProbes(image.value(), "cairo");
}

TEST(RasterCompare, RsvgConvertAgreesWithOurPng) {
#ifndef RSVG_CONVERT_PATH
    // The path is a compile-time macro; without it the body below is not even compiled, and the
    // skip keeps that visible in the results.
    GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
#else
    Document document;
    buildDocument(document);
    test::TempDir dir;
    const std::string svgPath = dir.file("doc.svg");
    const std::string pngPath = dir.file("rsvg.png");
    ASSERT_TRUE(writeSvgFile(svgPath, document).ok());
    // Width and height are forced so that both pictures share one pixel grid and can be compared
    // by position. The single quotes keep the shell from splitting paths at spaces.
    const std::string command = std::string(RSVG_CONVERT_PATH) + " -b white -w " +
                                std::to_string(kWidth) + " -h " + std::to_string(kHeight) +
                                " -o '" + pngPath + "' '" + svgPath + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const RasterImage theirs = loadPng(pngPath);
    // loadPng answers an unreadable file with an empty image, so the size is asserted before any
    // pixel is looked up.
    ASSERT_EQ(theirs.width, kWidth);
    ASSERT_EQ(theirs.height, kHeight);
    expectProbes(theirs, "rsvg-convert");

    auto ours = renderImage(document, {kWidth, kHeight});
    ASSERT_TRUE(ours.ok()) << ours.error();
    expectSamePicture(theirs, ours.value(), "rsvg-convert");
#endif
}

// How far `image` is from the document painted by one painter on one surface of its size:
// the largest channel difference of a pixel, and the mean of them.
struct Difference {
    int worst = 0;
    double mean = 0.0;
};

// Needs a non-empty image: the surface takes the image's size, and the mean divides by the pixel
// count.
Difference differenceFromOnePainter(const Document& document, const RasterImage& image) {
    const int width = image.width, height = image.height;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // A new surface starts black, so it is painted white first for translucent art to blend with.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const PageSize page = document.page();
    cairo_matrix_t matrix;
    // Page y grows upwards and image y downwards, hence the negative y scale and the offset by
    // height. For the 160 x 100 page at 800 x 500 the scales are 5 and -5: page point (0, 100)
    // lands on pixel row 500 - 5 * 100 = 0, and (0, 0) on 500.
    cairo_matrix_init(&matrix, width / static_cast<double>(page.width), 0, 0,
                      -height / static_cast<double>(page.height), 0, height);
    cairo_set_matrix(cr, &matrix);
    drawArt(cr, document);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the surface must be flushed before its memory is read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows can be padded beyond width * 4 bytes, so each row is found by the stride and not by the
    // width.
    const int stride = cairo_image_surface_get_stride(surface);
    Difference difference;
    double total = 0.0;
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // CAIRO_FORMAT_RGB24 leaves the top byte of a pixel undefined; it is masked off so
            // that only colour counts.
            const int d = distance(row[x] & 0x00FFFFFFu, image.at(x, y));
            difference.worst = std::max(difference.worst, d);
            total += d;
        }
    }
    cairo_surface_destroy(surface);
    difference.mean = total / (static_cast<double>(width) * height);
    return difference;
}

// Large images are painted in bands; the bands must meet without a seam or an offset.
TEST(RasterOutput, BandsMatchOneSurface) {
    Document document;
    buildDocument(document);
    constexpr int width = 800, height = 500;  // several bands
    auto banded = renderImage(document, {width, height});
    ASSERT_TRUE(banded.ok()) << banded.error();
    // One level leaves room for rounding only; a band shifted by a pixel would change edges by far
    // more.
    EXPECT_LE(differenceFromOnePainter(document, banded.value()).worst, 1);
}

// Thousands of translucent, overlapping lines and rectangles across the whole page, so that
// every band holds layers of every group.
void buildCrowdedDocument(Document& document) {
    ASSERT_EQ(document.setPage(200.0f, 300.0f), SL_ERR_NONE);
    // The seed is fixed, and the test does not depend on which values come out, because both
    // paintings are made from the same document.
    uint32_t state = 12345;
    auto next = [&state](float range) {
        // The unsigned product wraps modulo 2^32 by definition. The low 8 bits of such a generator
        // repeat quickly and are dropped; the rest picks one of 10000 steps from 0 to just below
        // range. The first call makes the state 3554416254, shifted 13884438, so it returns 0.4438
        // of range.
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) % 10000) / 10000.0f * range;
    };
    for (int i = 0; i < 4000; ++i) {
        const SLColour colour = test::rgb(next(1), next(1), next(1));
        ArtNode art =
            i % 2 == 0
                ? test::polygon({{next(200), next(300)}, {next(200), next(300)}}, false,
                                test::paintStyle(false, colour, true, colour, next(4)))
                : [&] {
                      // Corners stay below 190 and 290, so that the 10 point square ends inside
                      // the 200 x 300 page.
                      const float x = next(190), y = next(290);
                      return test::rectangle(x, y, x + 10, y + 10,
                                             test::paintStyle(true, colour, true, test::gray(0), 1));
                  }();
        // Opacity runs from 0.2 to just under 1, so art beneath shows through and a wrong stacking
        // order would change the picture.
        art.opacity = 0.2f + next(0.8f);
        document.addArt(art);
    }
}

TEST(RasterOutput, GroupedPaintingMakesOnePaintersPictureOnAnyNumberOfThreads) {
    Document document;
    buildCrowdedDocument(document);
    constexpr int width = 400, height = 600;
    const PaintPlan plan =
        PaintPlan::forImage(width, height, document.artCount(), document.artCount());
    // Guards the test itself: with a single group or band the comparisons below would pass without
    // exercising any joining.
    ASSERT_GT(plan.groups, 1);
    ASSERT_GT(plan.bands, 1);

    auto grouped = renderImage(document, {width, height});
    ASSERT_TRUE(grouped.ok()) << grouped.error();
    // Only the rounding of the layers' 8-bit pixels differs: a few levels at most.
    const Difference difference = differenceFromOnePainter(document, grouped.value());
    EXPECT_LE(difference.worst, 4);
    // The mean catches what the worst pixel cannot: a small error of a few levels spread over the
    // whole picture.
    EXPECT_LT(difference.mean, 0.5);

    // One thread against seven. Here the bytes must be equal, with no tolerance, so the order in
    // which threads finish must not reach the pixels.
    auto one = renderPng(document, {width, height}, {}, 1);
    auto many = renderPng(document, {width, height}, {}, 7);
    ASSERT_TRUE(one.ok()) << one.error();
    ASSERT_TRUE(many.ok()) << many.error();
    EXPECT_EQ(one.value(), many.value());
}

TEST(RasterOutput, PixelSizesResolveFromThePage) {
    struct Case {
        PixelSize requested;
        int width, height;
    };
    // A zero side is worked out from the page's proportions: width 306 is half of 612, so the
    // height is 396. Two zeros give one pixel per point, and two given sides are taken as they
    // are, even when 100 x 100 distorts the page.
    const Case cases[] = {
        {{0, 0}, 612, 792},      {{1224, 1584}, 1224, 1584}, {{306, 0}, 306, 396},
        {{0, 1584}, 1224, 1584}, {{100, 100}, 100, 100},
    };
    for (const Case& c : cases) {
        auto size = resolvePixelSize(PageSize{612, 792}, c.requested);
        ASSERT_TRUE(size.ok()) << size.error();
        EXPECT_EQ(size.value().width, c.width);
        EXPECT_EQ(size.value().height, c.height);
    }
    EXPECT_FALSE(resolvePixelSize(PageSize{612, 792}, {-1, 0}).ok());
    auto huge = resolvePixelSize(PageSize{612, 792}, {40000, 0});
    ASSERT_FALSE(huge.ok());
    EXPECT_NE(huge.error().find("32767"), std::string::npos);
}

// (The PDF export's determinism is tested with its writer, pdf_writer_test.cpp.)
TEST(RasterOutput, PngFilesAreDeterministic) {
    Document document;
    buildDocument(document);
    test::TempDir dir;
    ASSERT_TRUE(writePngFile(dir.file("a.png"), document).ok());
    const RasterImage written = loadPng(dir.file("a.png"));
    // With no size requested, the 160 x 100 point page gives one pixel per point.
    EXPECT_EQ(written.width, 160);
    EXPECT_EQ(written.height, 100);
    EXPECT_EQ(split(written.at(2, 2)).r, 0);  // the marker, top-left

    auto first = renderPng(document);
    auto second = renderPng(document);
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(first.value(), second.value());
    // The file must hold exactly the bytes renderPng returns, so both routes have to encode alike.
    EXPECT_EQ(readWholeFile(dir.file("a.png"), test::kOwnFileCap).value(), first.value());

    // The folder "missing" was never made, so the write fails and must come back as a Status.
    const Status bad = writePngFile(dir.file("missing/a.png"), document);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace sl::host
