// How the export divides a page image among threads: the plan depends on the image and the
// document only (the pictures it makes are compared in raster_compare_test.cpp).
#include "render/paint_plan.h"

#include <gtest/gtest.h>

namespace sl::host {
namespace {

TEST(PaintPlan, BandsAndGroupsFollowTheImageAndTheDocument) {
    struct Case {
        int width, height;
        size_t objects, items;
        int bands, groups;
    };
    const Case cases[] = {
        {612, 792, 90, 90, 12, 1},        // the default record: bands of 64 rows or more
        {1224, 1584, 90, 90, 16, 1},      // at most 16 bands
        {100, 50, 90, 90, 1, 1},          // a small image: one band
        {612, 792, 2999, 2999, 12, 1},    // under two groups' worth of objects
        {612, 792, 3000, 3000, 3, 2},     // two groups: 3 bands of 1 MB or less
        {612, 792, 8300, 8300, 3, 5},     // the heavy record: at most 5 groups
        {1224, 1584, 8300, 8300, 8, 5},   // 7.8 MB: 8 bands of 1 MB or less
        {612, 792, 8300, 3, 3, 3},        // no more groups than items (one group each)
        {612, 100, 8300, 8300, 1, 1},     // one band already: no band to spare
        {2550, 3300, 8300, 8300, 16, 1},  // 300 dpi: layers would need more bands, not fewer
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

}  // namespace
}  // namespace sl::host
