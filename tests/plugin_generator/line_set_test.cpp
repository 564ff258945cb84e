// One line set through the loaded plug-in: which random goes where, in which order, and what
// the run leaves in the document.
#include <cmath>

#include "support/plugin_session.h"

namespace stormlace::test {
namespace {

using LineSetTest = PluginTest;

// Defaults, one set, jittered shapes: every draw has a visible destination.
TEST_F(LineSetTest, DefaultSetTakesItsRandomsInOrder) {
    FilterParams p = defaultRecord();
    p.lineSets = 1;
    p.shapeJitterX = 10.0f;
    p.shapeJitterY = 20.0f;
    const std::vector<float> randoms = {
        0.1f, 0.2f,                      // gridCount, burstRadius
        0.3f, 0.25f, 0.75f,              // r0, r1, r2: start (150, 600)
        0.5f, 0.1f,                      // shape sizes 25 and 13
        0.9f, 0.2f,  0.5f,  0.4f, 0.3f,  // start shape: signY -, signX +, jy -10, jx 4, width 5
        0.1f, 0.8f,  0.25f, 0.5f, 0.7f,  // end shape: signY +, signX -, jy 5, jx -5, width 9
        0.6f,                            // line width 8
    };
    const std::vector<ArtInfo> art = goAndCollect(p, randoms);
    EXPECT_EQ(session().drawsOfLastGo(), randoms.size());
    ASSERT_EQ(art.size(), 3u);

    const ArtInfo& line = art[0];
    ASSERT_EQ(line.segmentCount(), 2u);
    EXPECT_TRUE(pointNear(line.anchor(0), {150.0f, 600.0f}));
    EXPECT_TRUE(pointNear(line.anchor(1), {220.0f, 670.0f}));
    EXPECT_FALSE(line.node.closed);
    EXPECT_NEAR(line.node.style.stroke.width, 8.0f, 1e-4f);
    EXPECT_EQ(line.node.style.fillPaint, 0);  // lines are not filled unless asked for
    EXPECT_NE(line.node.style.strokePaint, 0);

    struct Expected {
        SLRealPoint centre;
        float size;
        float strokeWidth;
    };
    const Expected shapes[2] = {{{154.0f, 590.0f}, 25.0f, 5.0f}, {{215.0f, 675.0f}, 13.0f, 9.0f}};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n == 0 ? "start shape" : "end shape");
        const ArtInfo& shape = art[1 + n];
        EXPECT_EQ(shape.segmentCount(), 4u);
        EXPECT_TRUE(shape.node.closed);
        EXPECT_TRUE(pointNear(shape.centre(), shapes[n].centre));
        EXPECT_NEAR(shape.width(), shapes[n].size, 1e-3f);
        EXPECT_NEAR(shape.height(), shapes[n].size, 1e-3f);
        EXPECT_NEAR(shape.node.style.stroke.width, shapes[n].strokeWidth, 1e-4f);
        EXPECT_NE(shape.node.style.fillPaint, 0);  // shapes keep the template fill
    }
}

// Every optional draw switched on: line angle, colours, opacities, own angles, a drawing
// step mode. Distinct values show each one's destination. The template is gray, so that
// each random colour is one draw.
TEST_F(LineSetTest, OptionalDrawsInterleaveInOrder) {
    SLPathStyle grayTemplate = session().document().currentStyle();
    grayTemplate.fill.colour = SLColour{SL_COLOUR_GRAY, {0.0f, 0.0f, 0.0f, 0.0f}, 0};
    grayTemplate.stroke.colour = SLColour{SL_COLOUR_GRAY, {1.0f, 0.0f, 0.0f, 0.0f}, 0};
    session().document().setCurrentStyle(grayTemplate);
    FilterParams p = defaultRecord();
    p.lineSets = 1;
    p.randomLineAngle = 1;
    p.lineAngle = 90.0f;
    p.randomOpacity = 1;
    p.randomShapeAngle = 1;
    p.shapeAngle = 90.0f;
    p.stepMode = 1;       // " Randomized distance"
    p.lineColorMode = 3;  // random colors
    p.lineColorSpan = 5;
    p.shapeFillColorMode = 3;  // random colors
    p.shapeFillColorSpan = 5;
    const std::vector<float> randoms = {
        0.1f,  0.2f,                // gridCount, burstRadius
        0.5f,                       // line angle factor: 45 degrees
        0.3f,  0.25f, 0.75f,        // r0, r1, r2: start (150, 600)
        0.5f,  0.2f,                // shape sizes 25 and 16
        0.1f,  0.1f,  0.1f,  0.1f,  // start shape position
        0.35f, 0.4f,  0.45f, 0.5f,  // its fill gray, stroke width 6, opacity, angle factor
        0.5f,  0.25f,               // step: a, b -> (35, 17.5)
        0.1f,  0.1f,  0.1f,  0.1f,  // end shape position
        0.55f, 0.6f,  0.65f, 0.5f,  // its fill gray, stroke width 8, opacity, angle factor
        0.7f,  0.8f,  0.9f,         // line opacity, stroke gray, width 11
    };
    const std::vector<ArtInfo> art = goAndCollect(p, randoms);
    EXPECT_EQ(session().drawsOfLastGo(), randoms.size());
    ASSERT_EQ(art.size(), 3u);

    const ArtInfo& line = art[0];
    ASSERT_EQ(line.segmentCount(), 2u);
    const float c = std::cos(0.78539816f);
    EXPECT_TRUE(pointNear(line.anchor(0), {150.0f, 600.0f}));
    EXPECT_TRUE(pointNear(line.anchor(1), {150.0f + (35.0f - 17.5f) * c, 600.0f + 52.5f * c}));
    EXPECT_NEAR(line.node.opacity, 0.7f, 1e-6f);
    EXPECT_EQ(line.node.style.stroke.colour.kind, SL_COLOUR_GRAY);
    EXPECT_NEAR(line.node.style.stroke.colour.values[0], 0.8f, 1e-6f);
    EXPECT_NEAR(line.node.style.stroke.width, 11.0f, 1e-4f);

    const ArtInfo& start = art[1];
    EXPECT_TRUE(pointNear(start.centre(), {150.0f, 600.0f}, 1e-2f));
    EXPECT_NEAR(start.node.style.fill.colour.values[0], 0.35f, 1e-6f);
    EXPECT_NEAR(start.node.style.stroke.width, 6.0f, 1e-4f);
    EXPECT_NEAR(start.node.opacity, 0.45f, 1e-6f);

    const ArtInfo& end = art[2];
    EXPECT_TRUE(pointNear(end.centre(), line.anchor(1), 1e-2f));
    EXPECT_NEAR(end.node.style.fill.colour.values[0], 0.55f, 1e-6f);
    EXPECT_NEAR(end.node.style.stroke.width, 8.0f, 1e-4f);
    EXPECT_NEAR(end.node.opacity, 0.65f, 1e-6f);
}

// Objects of later sets go above those of earlier ones: line, start shape, end shape, then
// the next set's line. The steps grow by the distance factors after every set (0 stops them).
TEST_F(LineSetTest, SetsStackInDrawingOrder) {
    FilterParams p = defaultRecord();
    p.lineSets = 3;
    p.startAtRandom = 0;  // every set starts at the view centre
    ASSERT_EQ(session().document().setViewCenter(0, {300.0f, 400.0f}), 0);
    p.distanceFactorX = 50.0f;  // steps 70, 35, 17.5 in x
    p.distanceFactorY = 0.0f;   // steps 70, 0, 0 in y
    const std::vector<ArtInfo> art = goAndCollect(p, {0.5f});
    ASSERT_EQ(art.size(), 9u);
    const float stepX[3] = {70.0f, 35.0f, 17.5f};
    const float stepY[3] = {70.0f, 0.0f, 0.0f};
    for (int set = 0; set < 3; ++set) {
        SCOPED_TRACE(set);
        const ArtInfo& line = art[3 * set];
        ASSERT_EQ(line.segmentCount(), 2u);
        EXPECT_TRUE(pointNear(line.anchor(0), {300.0f, 400.0f}));
        EXPECT_TRUE(pointNear(line.anchor(1), {300.0f + stepX[set], 400.0f + stepY[set]}));
        EXPECT_TRUE(pointNear(art[3 * set + 1].centre(), {300.0f, 400.0f}));
        EXPECT_TRUE(pointNear(art[3 * set + 2].centre(), line.anchor(1)));
    }
}

// The curve handles: in-handle = anchor - curvature, out-handle = anchor + curvature, at both
// anchors; a linked step uses the x step for y.
TEST_F(LineSetTest, SegmentsCarryTheCurvatureHandles) {
    FilterParams p = defaultRecord();
    p.lineSets = 1;
    p.curvatureX = 50.0f;
    p.curvatureY = -20.0f;
    p.linkStep = 1;
    p.stepX = 40.0f;
    p.stepY = 10.0f;
    p.deleteContinuousLine = 0;
    p.shapeSizeMin = 0.0f;
    p.shapeSizeMax = 0.0f;  // no shapes
    const std::vector<ArtInfo> art = goAndCollect(p, {0.1f, 0.2f, 0.3f, 0.25f, 0.75f});
    ASSERT_EQ(art.size(), 1u);
    ASSERT_EQ(art[0].segmentCount(), 2u);
    const SLRealPoint anchors[2] = {{150.0f, 600.0f}, {190.0f, 640.0f}};
    for (int n = 0; n < 2; ++n) {
        const SLPathSegment& s = art[0].node.segments[n];
        EXPECT_TRUE(pointNear(s.p, anchors[n]));
        EXPECT_TRUE(pointNear(s.in, {anchors[n].h - 50.0f, anchors[n].v + 20.0f}));
        EXPECT_TRUE(pointNear(s.out, {anchors[n].h + 50.0f, anchors[n].v - 20.0f}));
        EXPECT_EQ(s.corner, 0);
    }
}

// The line's finishing options: fill visibility, deletion, rotation centres.
TEST_F(LineSetTest, LineFinishingOptions) {
    FilterParams p = defaultRecord();
    p.lineSets = 1;
    p.linesFillVisible = 1;
    std::vector<ArtInfo> art = goAndCollect(p, {0.5f});
    ASSERT_EQ(art.size(), 3u);
    EXPECT_NE(art[0].node.style.fillPaint, 0);

    session().clearArt();
    p.linesFillVisible = 0;
    p.deleteContinuousLine = 1;
    art = goAndCollect(p, {0.5f});
    ASSERT_EQ(art.size(), 2u);  // only the shapes remain
    EXPECT_EQ(art[0].segmentCount(), 4u);
    EXPECT_EQ(art[1].segmentCount(), 4u);
}

// Line widths come from their range, ordered, linked to its minimum on request.
TEST_F(LineSetTest, LineWidthRange) {
    struct Case {
        float lo, hi;
        SLFlag link;
        float width;  // for the draw 0.25
    };
    const Case cases[] = {{2, 12, 0, 4.5f}, {12, 2, 0, 4.5f}, {5, 12, 1, 5}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lo << ".." << c.hi << " link " << c.link);
        session().clearArt();
        FilterParams p = defaultRecord();
        p.lineSets = 1;
        p.widthMin = c.lo;
        p.widthMax = c.hi;
        p.linkWidth = c.link;
        const std::vector<ArtInfo> art = goAndCollect(p, {0.25f});
        ASSERT_EQ(art.size(), 3u);
        EXPECT_NEAR(art[0].node.style.stroke.width, c.width, 1e-4f);
    }
}

// The four rotation centres, each turning the line by 90 degrees counter-clockwise: the start
// point (100, 200) moves to where that centre sends it, and the shapes go with the line.
TEST_F(LineSetTest, RotationCentres) {
    struct Case {
        int32_t rotateMode;
        SLRealPoint start;  // after the turn
    };
    const Case cases[] = {
        {0, {100.0f, 200.0f}},   // about the start point itself
        {1, {500.0f, 200.0f}},   // about the page centre (300, 400)
        {2, {-200.0f, 100.0f}},  // about the origin
        {3, {400.0f, 200.0f}},   // about (rotateCenterX, rotateCenterY) = (250, 350)
        {9, {100.0f, 200.0f}},   // a value outside the list reads as the first entry
    };
    ASSERT_EQ(session().document().setViewCenter(0, {100.0f, 200.0f}), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotateMode);
        session().clearArt();
        FilterParams p = defaultRecord();
        p.lineSets = 1;
        p.startAtRandom = 0;
        p.lineAngle = 90.0f;
        p.rotateMode = c.rotateMode;
        p.rotateCenterX = 250.0f;
        p.rotateCenterY = 350.0f;
        const std::vector<ArtInfo> art = goAndCollect(p, {0.5f});
        ASSERT_EQ(art.size(), 3u);
        EXPECT_TRUE(pointNear(art[0].anchor(0), c.start, 1e-2f));
        // The step (70, 70) turned by 90 degrees is (-70, 70).
        EXPECT_TRUE(pointNear(art[0].anchor(1), {c.start.h - 70.0f, c.start.v + 70.0f}, 1e-2f));
        EXPECT_TRUE(pointNear(art[1].centre(), art[0].anchor(0), 1e-2f));
        EXPECT_TRUE(pointNear(art[2].centre(), art[0].anchor(1), 1e-2f));
    }
}

}  // namespace
}  // namespace stormlace::test
