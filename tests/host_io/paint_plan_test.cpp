// How the export divides a page image among threads: the plan depends on the image and the
// document only, and the grouped painting of a document of many objects makes one painter's
// picture, the same for any number of threads.
#include "io/paint_plan.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include "io/cairo_painter.h"
#include "io/cairo_render.h"
#include "raster_compare.h"
#include "sample_document.h"

namespace sl::host::io {
namespace {

using test::distance;

TEST(PaintPlan, BandsAndGroupsFollowTheImageAndTheDocument) {
    struct Case {
        int width, height;
        size_t objects, items;
        int bands, groups;
    };
    const Case cases[] = {
        {612, 792, 90, 90, 12, 1},       // the default record: bands of 64 rows or more
        {1224, 1584, 90, 90, 16, 1},     // at most 16 bands
        {100, 50, 90, 90, 1, 1},         // a small image: one band
        {612, 792, 2999, 2999, 12, 1},   // under two groups' worth of objects
        {612, 792, 3000, 3000, 3, 2},    // two groups: 3 bands of 1 MB or less
        {612, 792, 8300, 8300, 3, 5},    // the heavy record: at most 5 groups
        {1224, 1584, 8300, 8300, 8, 5},  // 7.8 MB: 8 bands of 1 MB or less
        {612, 792, 8300, 3, 3, 3},       // no more groups than items (one group each)
        {612, 100, 8300, 8300, 1, 5},    // too short for more than one band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.objects
                                        << " objects in " << c.items << " items");
        const PaintPlan plan = PaintPlan::forImage(c.width, c.height, c.objects, c.items);
        EXPECT_EQ(plan.bands, c.bands);
        EXPECT_EQ(plan.groups, c.groups);
        EXPECT_GE(plan.rowsPerBand * plan.bands, c.height);        // the bands cover every row
        EXPECT_LT(plan.rowsPerBand * (plan.bands - 1), c.height);  // and none is empty
    }
}

// Thousands of translucent, overlapping lines and rectangles across the whole page, so that
// every band holds layers of every group.
void buildCrowdedDocument(Document& document) {
    ASSERT_EQ(document.setPage(200.0f, 300.0f), SL_ERR_NONE);
    uint32_t state = 12345;
    auto next = [&state](float range) {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) % 10000) / 10000.0f * range;
    };
    for (int i = 0; i < 4000; ++i) {
        const SLColor color = test::rgb(next(1), next(1), next(1));
        ArtNode art =
            i % 2 == 0
                ? test::polygon({{next(200), next(300)}, {next(200), next(300)}}, false,
                                test::paintStyle(false, color, true, color, next(4)))
                : [&] {
                      const float x = next(190), y = next(290);
                      return test::rectangle(x, y, x + 10, y + 10,
                                             test::paintStyle(true, color, true, test::gray(0), 1));
                  }();
        art.opacity = 0.2f + next(0.8f);
        document.addArt(art);
    }
}

TEST(PaintPlan, GroupedPaintingMakesOnePaintersPictureOnAnyNumberOfThreads) {
    Document document;
    buildCrowdedDocument(document);
    constexpr int width = 400, height = 600;
    const PaintPlan plan =
        PaintPlan::forImage(width, height, document.artCount(), document.artCount());
    ASSERT_GT(plan.groups, 1);
    ASSERT_GT(plan.bands, 1);

    auto grouped = renderImage(document, {width, height});
    ASSERT_TRUE(grouped.ok()) << grouped.error();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, width / 200.0, 0, 0, -height / 300.0, 0, height);
    cairo_set_matrix(cr, &matrix);
    drawArt(cr, document);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int worst = 0;
    double total = 0.0;
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const int d = distance(row[x] & 0x00FFFFFFu, grouped.value().at(x, y));
            worst = std::max(worst, d);
            total += d;
        }
    }
    cairo_surface_destroy(surface);
    // Only the rounding of the layers' 8-bit pixels differs: a few levels at most.
    EXPECT_LE(worst, 4);
    EXPECT_LT(total / (width * height), 0.5);

    auto one = renderPng(document, {width, height}, {}, 1);
    auto many = renderPng(document, {width, height}, {}, 7);
    ASSERT_TRUE(one.ok()) << one.error();
    ASSERT_TRUE(many.ok()) << many.error();
    EXPECT_EQ(one.value(), many.value());
}

}  // namespace
}  // namespace sl::host::io
