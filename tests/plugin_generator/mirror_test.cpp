// Mirrored tiles: three reflected copies of every finished line and shape.
#include <vector>

#include "support/plugin_session.h"

namespace stormlace::test {
namespace {

using MirrorTest = PluginTest;

// Copy geometry: every segment (anchor and both handles) reflected across x = P.h when
// flipX, across y = P.v when flipY.
void expectReflection(const ArtInfo& source, const ArtInfo& copy, SLRealPoint p, bool flipX,
                      bool flipY) {
    ASSERT_EQ(copy.segmentCount(), source.segmentCount());
    auto reflect = [&](SLRealPoint q) {
        return SLRealPoint{flipX ? 2.0f * p.h - q.h : q.h, flipY ? 2.0f * p.v - q.v : q.v};
    };
    for (size_t j = 0; j < source.segmentCount(); ++j) {
        SCOPED_TRACE(::testing::Message() << "segment " << j);
        const SLPathSegment& s = source.node.segments[j];
        const SLPathSegment& c = copy.node.segments[j];
        EXPECT_TRUE(pointNear(c.p, reflect(s.p), 2e-2f));
        EXPECT_TRUE(pointNear(c.in, reflect(s.in), 2e-2f));
        EXPECT_TRUE(pointNear(c.out, reflect(s.out), 2e-2f));
    }
    EXPECT_EQ(copy.node.closed, source.node.closed);
    EXPECT_EQ(copy.node.style.stroke.width, source.node.style.stroke.width);
}

// The page's centre pattern on 600 x 800 with circles at (100, 100) and (170, 170).
TEST_F(MirrorTest, PageCentrePatternOfTheExample) {
    ASSERT_EQ(session().document().setViewCenter(0, {100.0f, 100.0f}), 0);
    FilterParams p = defaultRecord();
    p.lineSets = 1;
    p.startAtRandom = 0;
    p.patternMode = 1;
    p.deleteContinuousLine = 1;
    p.shapeSizeMin = 20.0f;
    p.linkShapeSize = 1;
    const std::vector<ArtInfo> art = goAndCollect(p, {0.5f});
    const SLRealPoint centres[] = {{100, 100}, {500, 100}, {500, 700}, {100, 700},
                                   {170, 170}, {430, 170}, {430, 630}, {170, 630}};
    ASSERT_EQ(art.size(), 8u);
    for (size_t n = 0; n < art.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(pointNear(art[n].centre(), centres[n], 1e-2f));
        EXPECT_NEAR(art[n].width(), 20.0f, 1e-3f);
    }
}

// Every pattern centre, with a tilted star (own angle 30) at each end and a curved line: each
// copy is the exact reflection of its source. Lines' copies go to the bottom, shapes' copies
// right above their shape.
TEST_F(MirrorTest, EachPatternCentreReflectsExactly) {
    struct Case {
        int32_t patternMode;
        SLRealPoint centre;
    };
    const Case cases[] = {
        {1, {300.0f, 400.0f}},  // page centre
        {2, {0.0f, 0.0f}},      // origin
        {3, {150.0f, 400.0f}},  // first start point
        {4, {250.0f, 120.0f}},  // user centre
        {5, {100.0f, 100.0f}},  // view centre
    };
    ASSERT_EQ(session().document().setViewCenter(0, {100.0f, 100.0f}), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pattern " << c.patternMode);
        session().clearArt();
        FilterParams p = defaultRecord();
        p.lineSets = 1;
        p.patternMode = c.patternMode;
        p.rotateCenterX = 250.0f;
        p.rotateCenterY = 120.0f;
        p.shapeKind = 12;  // five-point stars
        p.shapeAngle = 30.0f;
        p.curvatureX = 30.0f;
        p.curvatureY = 10.0f;
        // Set-up, r0, then r1 0.25 and r2 0.5: the line starts at (150, 400).
        const std::vector<ArtInfo> art = goAndCollect(p, {0.25f, 0.5f, 0.375f, 0.25f, 0.5f});
        ASSERT_EQ(art.size(), 12u);
        // Bottom to top: line copies 3, 2, 1, line, start shape and its copies 1-3, end shape
        // and its copies 1-3.
        const ArtInfo& line = art[3];
        ASSERT_EQ(line.segmentCount(), 2u);
        EXPECT_TRUE(pointNear(line.anchor(0), {150.0f, 400.0f}));
        {
            SCOPED_TRACE("line");
            expectReflection(line, art[2], c.centre, true, false);
            expectReflection(line, art[1], c.centre, true, true);
            expectReflection(line, art[0], c.centre, false, true);
        }
        for (size_t shape : {4u, 8u}) {
            SCOPED_TRACE(shape == 4u ? "start shape" : "end shape");
            ASSERT_EQ(art[shape].segmentCount(), 10u);
            expectReflection(art[shape], art[shape + 1], c.centre, true, false);
            expectReflection(art[shape], art[shape + 2], c.centre, true, true);
            expectReflection(art[shape], art[shape + 3], c.centre, false, true);
        }
    }
}

// No pattern, and a value outside the list, make no copies.
TEST_F(MirrorTest, NoPatternNoCopies) {
    for (int32_t mode : {0, 6, -2}) {
        SCOPED_TRACE(mode);
        session().clearArt();
        FilterParams p = defaultRecord();
        p.lineSets = 2;
        p.patternMode = mode;
        EXPECT_EQ(goAndCollect(p, {0.5f}).size(), 6u);
    }
}

}  // namespace
}  // namespace stormlace::test
