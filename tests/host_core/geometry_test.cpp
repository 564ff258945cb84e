// Bounds over Bezier curves, transforms of art, and shape construction.
#include <cmath>
#include <limits>
#include <numbers>

#include "core/geometry.h"
#include "core_fixture.h"

namespace sl::host::test {
namespace {

using Geometry = CoreHost;

// Arguments run anchor, in handle, out handle. The last field is 0 here, where the fixture's
// corner() sets 1 and puts both handles on the anchor.
SLPathSegment seg(SLReal x, SLReal y, SLReal ix, SLReal iy, SLReal ox, SLReal oy) {
    return SLPathSegment{{x, y}, {ix, iy}, {ox, oy}, 0};
}

// A point in double precision, so that the reference calculations add no float rounding of their
// own.
struct Pt {
    double x, y;
};

// Point at u of the cubic from segment a to segment z.
Pt cubicAt(const SLPathSegment& a, const SLPathSegment& z, double u) {
    // Coordinates are widened before any arithmetic, so the products and sums below are all done
    // in double.
    auto d = [](SLReal f) { return static_cast<double>(f); };
    const double v = 1 - u;
    // The cubic's four control points are a's anchor, a's out handle, z's in handle and z's
    // anchor. The in handle of a and the out handle of z belong to the neighbouring curves and
    // play no part.
    return {v * v * v * d(a.p.h) + 3 * v * v * u * d(a.out.h) + 3 * v * u * u * d(z.in.h) +
                u * u * u * d(z.p.h),
            v * v * v * d(a.p.v) + 3 * v * v * u * d(a.out.v) + 3 * v * u * u * d(z.in.v) +
                u * u * u * d(z.p.v)};
}

// Brute-force extent of the drawn curves, for comparison with the analytic bounds.
SLRealRect sampledExtent(const std::vector<SLPathSegment>& s, bool closed) {
    // Seeding from the first anchor requires a non-empty path. It also makes an open path of one
    // anchor, which has no curve to sample, come out as that point.
    double l = static_cast<double>(s[0].p.h), r = l, b = static_cast<double>(s[0].p.v), t = b;
    auto cubic = [&](const SLPathSegment& a, const SLPathSegment& z) {
        // Both ends are included, so anchors are hit exactly. An extreme between two samples is
        // missed by at most half a step of 1/20000, which for these curves costs far less than the
        // 1e-3 the bounds are compared with.
        for (int i = 0; i <= 20000; ++i) {
            const Pt q = cubicAt(a, z, i / 20000.0);
            const double x = q.x, y = q.y;
            l = std::min(l, x), r = std::max(r, x), b = std::min(b, y), t = std::max(t, y);
        }
    };
    for (size_t i = 1; i < s.size(); ++i) cubic(s[i - 1], s[i]);
    // Closing adds one more curve, shaped by the last segment's out handle and the first segment's
    // in handle.
    if (closed) cubic(s.back(), s.front());
    // The order is left, top, right, bottom, and y points up, so top takes the largest y and
    // bottom the smallest.
    return SLRealRect{static_cast<SLReal>(l), static_cast<SLReal>(t), static_cast<SLReal>(r),
                      static_cast<SLReal>(b)};
}

TEST_F(Geometry, BoundsFollowTheCurveNotItsHandles) {
    struct Case {
        const char* what;
        std::vector<SLPathSegment> segs;
        bool closed;
    };
    // In the overshooting case x has control values 0, 200, -190 and 10. It reaches about 58.6
    // near u = 0.2 and about -48.6 near u = 0.8, so anchors alone would give too small a box and
    // handles far too large a one.
    const Case cases[] = {
        {"straight line", {seg(10, 20, 10, 20, 10, 20), seg(-5, 40, -5, 40, -5, 40)}, false},
        {"arch", {seg(0, 0, 0, 0, 0, 100), seg(100, 0, 100, 100, 100, 0)}, false},
        {"s-curve", {seg(0, 0, -30, -30, 30, 60), seg(50, 10, 20, -50, 80, 70)}, false},
        {"closed loop", {seg(0, 0, -40, 10, 40, -10), seg(30, 30, 60, 20, 0, 40)}, true},
        {"overshooting handles", {seg(0, 0, 0, 0, 200, 0), seg(10, 0, -190, 0, 10, 0)}, false},
        // One handle inside the anchors' box, the other out of it in x only, then in y only.
        {"one handle out in x", {seg(0, 0, 0, 0, 50, 10), seg(100, 20, 130, 10, 100, 20)}, false},
        {"one handle out in y", {seg(0, 0, 0, 0, 50, -25), seg(100, 20, 60, 10, 100, 20)}, false},
        {"handles inside the box", {seg(0, 0, 0, 0, 90, 2), seg(100, 20, 10, 18, 100, 20)}, false},
        {"single anchor", {seg(7, 8, 50, 50, -50, -50)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SLArtHandle h = nullptr;
        ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &h), 0);
        ASSERT_EQ(path->SetPathSegments(h, 0, static_cast<int32_t>(c.segs.size()), c.segs.data()),
                  0);
        // The flag is set for each case, since in the closed loop the curve from the last anchor
        // back to the first also counts towards the bounds.
        ASSERT_EQ(path->SetPathClosed(h, c.closed), 0);
        SLRealRect got{};
        ASSERT_EQ(art->GetArtBounds(h, &got), 0);
        // A lone anchor draws nothing, so its handles at 50 and -50 must not widen the box beyond
        // the point (7, 8).
        const SLRealRect want =
            c.segs.size() == 1 ? SLRealRect{7, 8, 7, 8} : sampledExtent(c.segs, c.closed);
        EXPECT_NEAR(got.left, want.left, 1e-3);
        EXPECT_NEAR(got.top, want.top, 1e-3);
        EXPECT_NEAR(got.right, want.right, 1e-3);
        EXPECT_NEAR(got.bottom, want.bottom, 1e-3);
        EXPECT_GE(got.top, got.bottom);
    }
    // The arch peaks at 3/4 of its handles' height.
    SLArtHandle arch = doc.topLevel()[1];
    SLRealRect r{};
    // Each case was placed above all earlier art and topLevel() lists from the bottom up, so index
    // 1 is the second case.
    ASSERT_EQ(art->GetArtBounds(arch, &r), 0);
    // With y control values 0, 100, 100 and 0 the height is 300u(1 - u), which is 75 at u = 1/2.
    EXPECT_NEAR(r.top, 75.0f, 1e-4);
}

TEST_F(Geometry, GroupBoundsUniteTheChildrenAndEmptyArtIsZero) {
    SLArtHandle g = nullptr, a = nullptr, b = nullptr, empty = nullptr;
    ASSERT_EQ(art->NewArt(SL_ART_GROUP, SL_PLACE_ABOVE_ALL, nullptr, &g), 0);
    // Starting from ones shows that the zeros are really written for an empty group, not left over
    // from initialisation.
    SLRealRect r{1, 1, 1, 1};
    ASSERT_EQ(art->GetArtBounds(g, &r), 0);
    EXPECT_EQ(r.left, 0.0f);
    EXPECT_EQ(r.top, 0.0f);
    EXPECT_EQ(r.right, 0.0f);
    EXPECT_EQ(r.bottom, 0.0f);
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, g, &a), 0);
    // This path never receives segments, so the group's bounds have to be formed with an empty
    // child between two drawn ones.
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, g, &empty), 0);
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, g, &b), 0);
    SLPathSegment sa[2] = {corner(-10, 5), corner(0, 15)};
    SLPathSegment sb[2] = {corner(20, -30), corner(25, -20)};
    ASSERT_EQ(path->SetPathSegments(a, 0, 2, sa), 0);
    ASSERT_EQ(path->SetPathSegments(b, 0, 2, sb), 0);
    // The group's bounds were already asked for while it was empty, so this also checks that
    // changes to children reach what the document keeps for their parent. Left -10 and top 15 come
    // from a, right 25 and bottom -30 from b.
    ASSERT_EQ(art->GetArtBounds(g, &r), 0);
    EXPECT_EQ(r.left, -10.0f);
    EXPECT_EQ(r.top, 15.0f);
    EXPECT_EQ(r.right, 25.0f);
    EXPECT_EQ(r.bottom, -30.0f);
}

// The transform is applied to the group but checked on its child, so it has to reach the art below
// the handle it is given.
TEST_F(Geometry, TransformMovesEveryPointAndScalesStrokes) {
    SLArtHandle g = nullptr, c = nullptr;
    ASSERT_EQ(art->NewArt(SL_ART_GROUP, SL_PLACE_ABOVE_ALL, nullptr, &g), 0);
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, g, &c), 0);
    SLPathSegment s[2] = {seg(1, 0, 1, -1, 1, 1), seg(0, 2, 1, 2, -1, 2)};
    ASSERT_EQ(path->SetPathSegments(c, 0, 2, s), 0);

    // Turn by +90 degrees about (1, 1): counter-clockwise in y-up coordinates.
    SLMatrix m{};
    // Each Concat step acts after those before it: move the centre to the origin, turn, move back.
    // The anchor (1, 0) becomes (0, -1), then (1, 0), then (2, 1).
    ASSERT_EQ(math->MatrixSetTranslate(&m, -1, -1), 0);
    ASSERT_EQ(math->MatrixConcatRotate(&m, math->DegreeToRadian(90)), 0);
    ASSERT_EQ(math->MatrixConcatTranslate(&m, 1, 1), 0);
    // The line scale is an argument separate from the matrix, and this rotation leaves lengths
    // alone, so any change in stroke width has to come from the 2.
    ASSERT_EQ(xform->TransformArt(g, &m, 2.0f, SL_TRANSFORM_OBJECTS), 0);
    SLPathSegment got[2];
    ASSERT_EQ(path->GetPathSegments(c, 0, 2, got), 0);
    // (x, y) -> (1 - (y - 1), 1 + (x - 1))
    const float want[2][6] = {{2, 1, 3, 1, 1, 1}, {0, 0, 0, 1, 0, -1}};
    for (int i = 0; i < 2; ++i) {
        // Reads the segment as six consecutive floats in the order anchor, in, out, which is the
        // order of each row of want.
        const float* g6 = reinterpret_cast<const float*>(&got[i]);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(g6[k], want[i][k], 1e-5) << i << "," << k;
    }
    SLPathStyle st{};
    ASSERT_EQ(style->GetPathStyle(c, &st), 0);
    EXPECT_EQ(st.stroke.width, 2.0f);
    // A reflection with line scale -1 keeps the width positive.
    SLMatrix flip{-1, 0, 0, 1, 0, 0};
    ASSERT_EQ(xform->TransformArt(c, &flip, -1.0f, SL_TRANSFORM_OBJECTS), 0);
    ASSERT_EQ(style->GetPathStyle(c, &st), 0);
    EXPECT_EQ(st.stroke.width, 2.0f);
}

// A refusal has to be complete: an error code, identical art and no trace in the undo journal. The
// cases run once outside an operation and once inside one.
TEST_F(Geometry, SingularOrNonFiniteTransformsAreRefusedAndChangeNothing) {
    SLArtHandle h = line(1, 2, 3, 4);
    const auto before = snapshot(doc);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    struct Case {
        SLMatrix m;
        SLReal lineScale;
    };
    // The second matrix is singular because 1 * 4 - 2 * 2 is 0. In the last one each entry is
    // finite, and only multiplying a coordinate such as 2 by the largest float overflows, so the
    // resulting points have to be checked as well as the matrix.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 1},   {{1, 2, 2, 4, 0, 0}, 1},     {{1, 0, 0, 1, nan, 0}, 1},
        {{1, 0, 0, 1, 0, 0}, nan}, {{big, 0, 0, big, 0, 0}, 1},  // overflows the points
    };
    for (const Case& c : cases)
        EXPECT_EQ(xform->TransformArt(h, &c.m, c.lineScale, SL_TRANSFORM_OBJECTS),
                  SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(xform->TransformArt(h, nullptr, 1, SL_TRANSFORM_OBJECTS), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(snapshot(doc), before);
    // Inside an operation a refused transform journals nothing either.
    doc.beginOperation();
    for (const Case& c : cases)
        EXPECT_EQ(xform->TransformArt(h, &c.m, c.lineScale, SL_TRANSFORM_OBJECTS),
                  SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(doc.pendingChanges(), 0u);
    doc.endOperation();
    // An operation that recorded no change leaves no undo step when it ends.
    EXPECT_EQ(doc.undoDepth(), 0u);
    EXPECT_EQ(snapshot(doc), before);
}

// ---- shape construction -------------------------------------------------------------------

std::vector<SLPathSegment> segmentsOf(const Document& d, SLArtHandle h) {
    // Returns a copy, unaffected by later edits to the document. The handle must be live, as the
    // result of find() is used without a null check.
    return d.find(h)->segments;
}

TEST_F(Geometry, RectangleStartsTopLeftAndGoesRound) {
    // Existing art gives "on top" something to be measured against; it must still be at the bottom
    // after both rectangles.
    SLArtHandle under = line(0, 0, 1, 1);
    for (SLBool reversed : {0, 1}) {
        SLArtHandle h = nullptr;
        // Height comes before width: centre (10, 20), height 4 and width 8 give x from 6 to 14 and
        // y from 18 to 22.
        ASSERT_EQ(shapes->NewCenteredRect(10, 20, 4, 8, reversed, &h), 0);
        const auto s = segmentsOf(doc, h);
        ASSERT_EQ(s.size(), 4u);
        const float cw[4][2] = {{6, 22}, {14, 22}, {14, 18}, {6, 18}};
        // Reversing keeps the same first corner (6, 22) and changes only the direction, going down
        // first instead of right.
        const float ccw[4][2] = {{6, 22}, {6, 18}, {14, 18}, {14, 22}};
        for (int i = 0; i < 4; ++i) {
            const float* w = reversed ? ccw[i] : cw[i];
            EXPECT_EQ(s[static_cast<size_t>(i)].p.h, w[0]);
            EXPECT_EQ(s[static_cast<size_t>(i)].p.v, w[1]);
            EXPECT_EQ(s[static_cast<size_t>(i)].in.h, w[0]);  // corners
            EXPECT_EQ(s[static_cast<size_t>(i)].out.v, w[1]);
        }
        EXPECT_TRUE(doc.find(h)->closed);
        EXPECT_EQ(doc.topLevel().back(), h);  // on top
    }
    EXPECT_EQ(doc.topLevel().front(), under);
}

TEST_F(Geometry, OvalIsFourCubicsHuggingTheEllipse) {
    // Named in the order of the call below, height before width, so the half axes are 40 across
    // and 15 up.
    const double cx = 50, cy = -20, h = 30, w = 80;
    SLArtHandle o = nullptr;
    ASSERT_EQ(shapes->NewCenteredOval(50, -20, 30, 80, 0, &o), 0);
    const auto s = segmentsOf(doc, o);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(doc.find(o)->closed);
    EXPECT_EQ(s[0].p.h, cx);  // straight above the centre
    EXPECT_EQ(s[0].p.v, cy + h / 2);
    // Every point of every cubic lies on the ellipse within 0.03 per cent of the radius.
    for (size_t i = 0; i < 4; ++i) {
        const SLPathSegment& a = s[i];
        // The modulo pairs the last segment with the first, so the closing quarter is checked too.
        const SLPathSegment& z = s[(i + 1) % 4];
        for (int k = 0; k <= 100; ++k) {
            const double u = k / 100.0;
            const Pt q = cubicAt(a, z, u);
            // Dividing each offset by its half axis maps the ellipse to the unit circle, so one
            // tolerance serves both axes. It cannot be zero, because a cubic only approximates an
            // elliptical arc.
            const double e = std::hypot((q.x - cx) / (w / 2), (q.y - cy) / (h / 2));
            EXPECT_NEAR(e, 1.0, 3e-4) << i << "@" << u;
        }
    }
    SLRealRect r{};
    ASSERT_EQ(art->GetArtBounds(o, &r), 0);
    EXPECT_NEAR(r.left, cx - w / 2, 1e-4);
    EXPECT_NEAR(r.right, cx + w / 2, 1e-4);
    EXPECT_NEAR(r.top, cy + h / 2, 1e-4);
    EXPECT_NEAR(r.bottom, cy - h / 2, 1e-4);
    // Not reversed runs clockwise (top, right, ...), reversed the other way.
    EXPECT_GT(s[1].p.h, cx);
    SLArtHandle rev = nullptr;
    ASSERT_EQ(shapes->NewCenteredOval(50, -20, 30, 80, 1, &rev), 0);
    EXPECT_LT(segmentsOf(doc, rev)[1].p.h, cx);
}

TEST_F(Geometry, PolygonsAndStarsStartStraightAboveTheCentre) {
    struct Case {
        bool star;
        int32_t n;
        SLReal r1, r2;
    };
    // The last star has a second radius larger than its first. The first vertex must still use r1,
    // so the starting point follows argument order and not which radius is the outer one.
    const Case cases[] = {{false, 3, 10, 0}, {false, 5, 7, 0},  {false, 12, 30, 0},
                          {true, 3, 10, 4},  {true, 5, 20, 10}, {true, 10, 5, 12}};
    const float cx = 100, cy = 200;
    for (const Case& c : cases) {
        // The trace shows stars as negative numbers: -5 is the five-pointed star, 5 the pentagon.
        SCOPED_TRACE(c.n * (c.star ? -1 : 1));
        SLArtHandle h = nullptr;
        if (c.star)
            ASSERT_EQ(shapes->NewStar(c.n, cx, cy, c.r1, c.r2, 0, &h), 0);
        else
            ASSERT_EQ(shapes->NewRegularPolygon(c.n, cx, cy, c.r1, 0, &h), 0);
        const auto s = segmentsOf(doc, h);
        // A star has two vertices per point, alternating between the radii: even indices lie at
        // r1, odd ones at r2.
        const size_t count = static_cast<size_t>(c.star ? 2 * c.n : c.n);
        ASSERT_EQ(s.size(), count);
        EXPECT_TRUE(doc.find(h)->closed);
        EXPECT_EQ(s[0].p.h, cx);
        EXPECT_EQ(s[0].p.v, cy + c.r1);
        for (size_t k = 0; k < count; ++k) {
            const double r = (c.star && k % 2) ? c.r2 : c.r1;
            const double dx = static_cast<double>(s[k].p.h - cx),
                         dy = static_cast<double>(s[k].p.v - cy);
            // Passing dx before dy swaps the usual axes, which puts zero at straight up and makes
            // angles grow clockwise.
            const double angle = std::atan2(dx, dy);  // from straight up, clockwise
            const double want =
                2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(count);
            EXPECT_NEAR(std::hypot(dx, dy), r, 1e-4);
            // atan2 answers between -pi and pi while want runs up to a full turn. For the
            // pentagon's last vertex that is -72 against 288 degrees, and remainder() removes the
            // whole turn between them.
            EXPECT_NEAR(std::remainder(angle - want, 2 * std::numbers::pi), 0.0, 1e-5);
            EXPECT_EQ(s[k].in.h, s[k].p.h);
        }
    }
}

TEST_F(Geometry, TooFewSidesOrPointsMakeNoArt) {
    const size_t before = doc.artCount();
    // 2 is the largest count refused; the test above builds both shapes with 3.
    for (int32_t n : {-1, 0, 1, 2}) {
        // A non-null dummy that is never dereferenced, so the null found afterwards must have been
        // written by the refused call.
        SLArtHandle h = reinterpret_cast<SLArtHandle>(uintptr_t{4});
        EXPECT_EQ(shapes->NewRegularPolygon(n, 0, 0, 10, 0, &h), SL_ERR_OUT_OF_RANGE);
        EXPECT_EQ(h, nullptr);
        h = reinterpret_cast<SLArtHandle>(uintptr_t{4});
        EXPECT_EQ(shapes->NewStar(n, 0, 0, 10, 5, 0, &h), SL_ERR_OUT_OF_RANGE);
        EXPECT_EQ(h, nullptr);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SLArtHandle h = nullptr;
    // NaN is tried in a different role each time: as a centre coordinate, a height and a radius.
    EXPECT_EQ(shapes->NewCenteredOval(nan, 0, 1, 1, 0, &h), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(shapes->NewCenteredRect(0, 0, nan, 1, 0, &h), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(shapes->NewRegularPolygon(5, 0, 0, nan, 0, &h), SL_ERR_BAD_PARAMETER);
    // Locked only after the other refusals, and followed by valid arguments, so the lock alone can
    // explain the last error.
    doc.setLayerLocked(true);
    EXPECT_EQ(shapes->NewCenteredOval(0, 0, 1, 1, 0, &h), SL_ERR_LAYER_LOCKED);
    EXPECT_EQ(doc.artCount(), before);
}

TEST_F(Geometry, ShapesGetTheCurrentStyle) {
    SLPathStyle s = defaultPathStyle();
    // Two fields are moved away from the default, so a shape that merely took the default style
    // would fail the comparison.
    s.fillPaint = 0;
    s.stroke.width = 9.0f;
    ASSERT_EQ(style->SetCurrentPathStyle(&s), 0);
    SLArtHandle h = nullptr;
    ASSERT_EQ(shapes->NewStar(5, 0, 0, 10, 5, 0, &h), 0);
    SLPathStyle got{};
    ASSERT_EQ(style->GetPathStyle(h, &got), 0);
    // Compared byte for byte, so the whole style has to be carried over, not just the two changed
    // fields.
    EXPECT_EQ(std::memcmp(&got, &s, sizeof s), 0);
}

}  // namespace
}  // namespace sl::host::test
