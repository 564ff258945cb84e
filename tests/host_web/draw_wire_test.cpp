// The art the page paints: paint order, geometry, styles and groups as the numbers say them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/document.h"
#include "web/draw_wire.h"

namespace sl::web {
namespace {

// Each test builds a small document in memory, passes it through drawWire and compares the
// complete op list with numbers written out by hand, so an extra, missing or reordered op fails.
// The styles arrive separately as JSON text, and a path's ops name its style by index into that
// list, which is why two tests check both halves. Points made here have both handles on the
// anchor, so pieces between them come out as line ops.
SLPathSegment corner(float x, float y) { return SLPathSegment{{x, y}, {x, y}, {x, y}, 1}; }

TEST(DrawWire, PathsInPaintOrderWithTheirGeometryAndSharedStyles) {
    host::Document document;
    const SLPathSegment triangle[] = {corner(0, 0), corner(10, 0), corner(5, 8)};
    SLPathSegment curve[] = {corner(0, 0), corner(20, 0)};
    // Moving the leaving handle of the first point and the arriving handle of the second off their
    // anchors makes this piece a kCurveTo: (5, 10), (15, 10), then the end anchor (20, 0).
    curve[0].out = {5, 10};
    curve[1].in = {15, 10};
    SLArtHandle first = nullptr, second = nullptr, third = nullptr;
    ASSERT_EQ(document.newPath(triangle, 3, true, &first), 0);
    ASSERT_EQ(document.newPath(curve, 2, false, &second), 0);
    // The same triangle as the first, but open: its ops differ only in lacking kClose before
    // kPaint.
    ASSERT_EQ(document.newPath(triangle, 3, false, &third), 0);

    const DrawWire wire = drawWire(document);
    const std::vector<float> expected = {
        kBeginPath, 0, 1, kMoveTo, 0, 0, kLineTo, 10, 0, kLineTo, 5, 8, kClose, kPaint,
        kBeginPath, 0, 1, kMoveTo, 0, 0, kCurveTo, 5, 10, 15, 10, 20, 0, kPaint,
        kBeginPath, 0, 1, kMoveTo, 0, 0, kLineTo, 10, 0, kLineTo, 5, 8, kPaint,
    };
    EXPECT_EQ(wire.ops, expected);
    // The new document's style: white fill, black stroke of 1 point, once for all three.
    const auto styles = nlohmann::json::parse(wire.styles);
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0]["fill"], "#ffffff");
    EXPECT_EQ(styles[0]["stroke"], "#000000");
    EXPECT_EQ(styles[0]["width"], 1.0);
    EXPECT_EQ(styles[0]["cap"], "butt");
    EXPECT_EQ(styles[0]["join"], "miter");
}

TEST(DrawWire, UnpaintedSidesAreNullAndEachStyleIsWrittenOnce) {
    host::Document document;
    const SLPathSegment line[] = {corner(0, 0), corner(10, 10)};
    SLPathStyle style = document.currentStyle();
    style.fillPaint = 0;
    style.stroke.width = 3;
    style.stroke.cap = SL_CAP_ROUND;
    style.stroke.dash.count = 2;
    style.stroke.dash.array[0] = 4;
    style.stroke.dash.array[1] = 2;
    document.setCurrentStyle(style);
    SLArtHandle art = nullptr;
    ASSERT_EQ(document.newPath(line, 2, false, &art), 0);
    // The first path exists by now, so it must keep the style that was current when it was made.
    // The next two share the changed one, which gives two entries for three paths.
    style.strokePaint = 0;
    style.fillPaint = 1;
    document.setCurrentStyle(style);
    ASSERT_EQ(document.newPath(line, 2, true, &art), 0);
    ASSERT_EQ(document.newPath(line, 2, true, &art), 0);

    const DrawWire wire = drawWire(document);
    const auto styles = nlohmann::json::parse(wire.styles);
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_TRUE(styles[0]["fill"].is_null());
    EXPECT_EQ(styles[0]["width"], 3.0);
    EXPECT_EQ(styles[0]["cap"], "round");
    EXPECT_EQ(styles[0]["dash"], nlohmann::json::array({4.0, 2.0}));
    EXPECT_TRUE(styles[1]["stroke"].is_null());
    // The three paths name styles 0, 1, 1.
    const std::vector<float> expected = {
        kBeginPath, 0, 1, kMoveTo, 0, 0, kLineTo, 10, 10, kPaint,
        kBeginPath, 1, 1, kMoveTo, 0, 0, kLineTo, 10, 10, kClose, kPaint,
        kBeginPath, 1, 1, kMoveTo, 0, 0, kLineTo, 10, 10, kClose, kPaint,
    };
    EXPECT_EQ(wire.ops, expected);
}

TEST(DrawWire, GroupsCarryTheirOpacityAroundTheirChildren) {
    host::Document document;
    SLArtHandle group = nullptr, path = nullptr;
    ASSERT_EQ(document.newArt(SL_ART_GROUP, SL_PLACE_ABOVE_ALL, nullptr, &group), 0);
    host::ArtNode node;
    node.type = SL_ART_PATH;
    node.segments = {corner(1, 1), corner(2, 2)};
    node.style = document.currentStyle();
    node.opacity = 0.5f;
    path = document.addArt(node, group);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(document.setOpacity(group, 0.25f), 0);

    const DrawWire wire = drawWire(document);
    // Opacities are not multiplied: the path still says 0.5, not 0.125, and the group's 0.25
    // stands once after kBeginGroup, in force until kEndGroup.
    const std::vector<float> expected = {
        kBeginGroup, 0.25f, kBeginPath, 0, 0.5f, kMoveTo, 1, 1, kLineTo, 2, 2, kPaint, kEndGroup,
    };
    EXPECT_EQ(wire.ops, expected);
}

}  // namespace
}  // namespace sl::web
