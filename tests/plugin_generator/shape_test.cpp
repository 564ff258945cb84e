// Shapes at the line ends, read from the document after a run of the loaded plug-in. Every
// set starts at the view centre (300, 400) and ends at (400, 400).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "support/plugin_session.h"

namespace stormlace::test {
namespace {

constexpr SLRealPoint kStart = {300.0f, 400.0f};
constexpr SLRealPoint kEnd = {400.0f, 400.0f};

enum class Outline { Oval, Rect, Polygon, Star };

// What the host's shape construction was asked for: ovals and rectangles (height a, width
// b), polygons (n sides, radius a), stars (n points, radii a then b).
struct Shape {
    Outline outline;
    float a;
    float b;
    int n;
};
constexpr Shape oval(float h, float w) { return {Outline::Oval, h, w, 0}; }
constexpr Shape rect(float h, float w) { return {Outline::Rect, h, w, 0}; }
constexpr Shape polygon(int n, float r) { return {Outline::Polygon, r, 0.0f, n}; }
constexpr Shape star(int n, float r1, float r2) { return {Outline::Star, r1, r2, n}; }

float distance(SLRealPoint a, SLRealPoint b) { return std::hypot(a.h - b.h, a.v - b.v); }

void expectShape(const ArtInfo& art, const Shape& shape, SLRealPoint centre) {
    EXPECT_TRUE(art.node.closed);
    switch (shape.outline) {
        case Outline::Oval:
            ASSERT_EQ(art.segmentCount(), 4u);
            EXPECT_TRUE(pointNear(art.anchor(0), {centre.h, centre.v + shape.a / 2.0f}));
            EXPECT_NEAR(art.height(), shape.a, 1e-3f);
            EXPECT_NEAR(art.width(), shape.b, 1e-3f);
            break;
        case Outline::Rect:
            ASSERT_EQ(art.segmentCount(), 4u);
            EXPECT_TRUE(
                pointNear(art.anchor(0), {centre.h - shape.b / 2.0f, centre.v + shape.a / 2.0f}));
            EXPECT_NEAR(art.height(), shape.a, 1e-3f);
            EXPECT_NEAR(art.width(), shape.b, 1e-3f);
            break;
        case Outline::Polygon:
            ASSERT_EQ(art.segmentCount(), static_cast<size_t>(shape.n));
            EXPECT_TRUE(pointNear(art.anchor(0), {centre.h, centre.v + shape.a}));
            EXPECT_NEAR(distance(art.anchor(1), centre), shape.a, 1e-3f);
            break;
        case Outline::Star:
            ASSERT_EQ(art.segmentCount(), static_cast<size_t>(2 * shape.n));
            EXPECT_TRUE(pointNear(art.anchor(0), {centre.h, centre.v + shape.a}));
            EXPECT_NEAR(distance(art.anchor(1), centre), shape.b, 1e-3f);
            break;
    }
}

FilterParams shapeRecord(int32_t kind) {
    FilterParams p = defaultRecord();
    p.lineSets = 1;
    p.startAtRandom = 0;
    p.shapeKind = kind;
    p.stepX = 100.0f;
    p.stepY = 0.0f;
    p.radiusFactor = 300.0f;  // end shapes three times their drawn size
    return p;
}

class ShapeTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        ASSERT_EQ(session().document().setViewCenter(0, kStart), 0);
    }
};

// Every draw 0.5: sizes 25 (start) and 3 x 25 (end), signs +, kind random k = 0.5 (random
// polygon 11 sides, random star 6 points), kind 26 picks kind 12.
TEST_F(ShapeTest, EachKindBuildsItsShapes) {
    struct Case {
        int32_t kind;
        Shape start;
        Shape end;
        unsigned drawsPerShape;  // besides the four position draws and the width
    };
    const Case cases[] = {
        {0, oval(25, 25), oval(75, 75), 0},
        {1, rect(25, 25), rect(75, 75), 0},
        {2, rect(50, 25), rect(150, 75), 0},
        {3, rect(25, 50), rect(75, 150), 0},
        {4, oval(50, 25), oval(150, 75), 0},
        {5, oval(25, 50), oval(75, 150), 0},
        {6, polygon(5, 25), polygon(5, 75), 0},
        {7, polygon(6, 25), polygon(6, 75), 0},
        {8, polygon(7, 25), polygon(7, 75), 0},
        {9, polygon(8, 25), polygon(8, 75), 0},
        {10, polygon(12, 25), polygon(12, 75), 0},
        {11, star(4, 12.5f, 25), star(4, 37.5f, 75), 0},
        {12, star(5, 12.5f, 25), star(5, 37.5f, 75), 0},
        {13, star(10, 12.5f, 25), star(10, 37.5f, 75), 0},
        {14, star(4, 5, 25), star(4, 15, 75), 0},
        {15, star(5, 5, 25), star(5, 15, 75), 0},
        {16, star(10, 5, 25), star(10, 15, 75), 0},
        {17, polygon(11, 25), polygon(11, 75), 1},
        {18, star(6, 12.5f, 25), star(6, 37.5f, 75), 1},
        {19, oval(12.5f, 25), oval(37.5f, 75), 1},
        {20, oval(25, 12.5f), oval(75, 37.5f), 1},
        {21, rect(12.5f, 25), rect(37.5f, 75), 1},
        {22, rect(25, 12.5f), rect(75, 37.5f), 1},
        {23, oval(25, 25), rect(75, 75), 0},
        {24, oval(50, 50), oval(75, 75), 0},
        {25, rect(50, 50), rect(75, 75), 0},
        {26, star(5, 12.5f, 25), star(5, 37.5f, 75), 1},
        {27, oval(25, 25), oval(75, 75), 0},  // " Selected" without a selection
        {28, oval(25, 25), oval(75, 75), 0},  // outside the list: circles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        session().clearArt();
        const std::vector<ArtInfo> art = goAndCollect(shapeRecord(c.kind), {0.5f});
        EXPECT_EQ(session().drawsOfLastGo(), 2u + 3u + 2u * (5u + c.drawsPerShape) + 1u);
        ASSERT_EQ(art.size(), 3u);
        {
            SCOPED_TRACE("start shape");
            expectShape(art[1], c.start, kStart);
        }
        {
            SCOPED_TRACE("end shape");
            expectShape(art[2], c.end, kEnd);
        }
    }
}

// The jitter draws: signY, signX, [size random of kinds 19-22], jy, jx, [count random of
// kinds 17 and 18]. Jitter 10 in x, 20 in y; the start shape is checked.
TEST_F(ShapeTest, PositionJitterDrawsInOrder) {
    struct Case {
        int32_t kind;
        std::vector<float> draws;  // of the start shape, before its width
        SLRealPoint offset;
        Shape shape;
    };
    const Case cases[] = {
        {0, {0.9f, 0.9f, 0.25f, 0.75f}, {-7.5f, -5.0f}, oval(25, 25)},
        {0, {0.1f, 0.5f, 0.5f, 0.2f}, {2.0f, 10.0f}, oval(25, 25)},
        {19, {0.9f, 0.1f, 0.5f, 0.25f, 0.75f}, {7.5f, -5.0f}, oval(12.5f, 25)},
        {22, {0.1f, 0.9f, 0.2f, 0.25f, 0.75f}, {-7.5f, 5.0f}, rect(25, 5)},
        {17, {0.1f, 0.9f, 0.25f, 0.75f, 0.3f}, {-7.5f, 5.0f}, polygon(7, 25)},
        {18, {0.9f, 0.1f, 0.25f, 0.75f, 0.3f}, {7.5f, -5.0f}, star(4, 12.5f, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        session().clearArt();
        FilterParams p = shapeRecord(c.kind);
        p.shapeJitterX = 10.0f;
        p.shapeJitterY = 20.0f;
        std::vector<float> script = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};  // set-up, r0, sizes 25
        script.insert(script.end(), c.draws.begin(), c.draws.end());
        script.push_back(0.5f);  // the start shape's width; the rest wraps
        const std::vector<ArtInfo> art = goAndCollect(p, script);
        ASSERT_EQ(art.size(), 3u);
        expectShape(art[1], c.shape, {kStart.h + c.offset.h, kStart.v + c.offset.v});
    }
}

// Kind 26 draws the kind before anything else, separately for each end.
TEST_F(ShapeTest, RandomPickDrawsEachEndsKindFirst) {
    const std::vector<float> script = {
        0.5f,  0.5f, 0.5f, 0.5f, 0.5f,  // set-up, r0, sizes 25 (end 75)
        0.25f, 0.5f, 0.5f, 0.5f, 0.5f,  // start: kind 6 (pentagon), position
        0.5f,                           // its width
        0.99f, 0.5f, 0.5f, 0.5f, 0.5f,  // end: kind 24 (circle of the end size), position
        0.5f,  0.5f,                    // its width, the line width
    };
    const std::vector<ArtInfo> art = goAndCollect(shapeRecord(26), script);
    EXPECT_EQ(session().drawsOfLastGo(), script.size());
    ASSERT_EQ(art.size(), 3u);
    expectShape(art[1], polygon(5, 25), kStart);
    expectShape(art[2], oval(75, 75), kEnd);
}

// The size rules: shapes off for a 0..0 range (or a linked minimum of 0), the end size
// factor only after a start block ran, and " Selected" without a selection falling back to a
// circle of 20 at the end only.
TEST_F(ShapeTest, SizeRulesDecideWhichEndsGetShapes) {
    struct Case {
        const char* what;
        int32_t kind;
        float sizeMin;
        float sizeMax;
        SLFlag link;
        float radiusFactor;
        std::vector<float> endSizes;  // sizes of the shapes drawn, start then end
    };
    const Case cases[] = {
        {"range 0..0", 0, 0.0f, 0.0f, 0, 100.0f, {}},
        {"linked minimum 0", 0, 0.0f, 40.0f, 1, 100.0f, {}},
        {"linked minimum 30", 0, 30.0f, 10.0f, 1, 100.0f, {30.0f, 30.0f}},
        {"swapped range", 0, 40.0f, 10.0f, 0, 100.0f, {25.0f, 25.0f}},
        {"half end size", 0, 10.0f, 40.0f, 0, 50.0f, {25.0f, 12.5f}},
        {"selected without selection", 27, 0.0f, 0.0f, 0, 300.0f, {20.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session().clearArt();
        FilterParams p = shapeRecord(c.kind);
        p.shapeSizeMin = c.sizeMin;
        p.shapeSizeMax = c.sizeMax;
        p.linkShapeSize = c.link;
        p.radiusFactor = c.radiusFactor;
        const std::vector<ArtInfo> art = goAndCollect(p, {0.5f});
        ASSERT_EQ(art.size(), 1u + c.endSizes.size());
        for (size_t n = 0; n < c.endSizes.size(); ++n) {
            const bool atEnd = c.endSizes.size() == 1 || n == 1;
            expectShape(art[1 + n], oval(c.endSizes[n], c.endSizes[n]), atEnd ? kEnd : kStart);
        }
    }
}

// A start size drawn as 0 becomes 1 (the block ran, so the shape is drawn).
TEST_F(ShapeTest, ZeroStartSizeBecomesOne) {
    FilterParams p = shapeRecord(1);
    p.shapeSizeMin = 0.0f;
    p.shapeSizeMax = 40.0f;
    const std::vector<ArtInfo> art = goAndCollect(p, {0.5f, 0.5f, 0.5f, 0.0f, 0.5f});
    ASSERT_EQ(art.size(), 3u);
    expectShape(art[1], rect(1, 1), kStart);
    expectShape(art[2], rect(60, 60), kEnd);
}

// Own angle and scale turn and grow a square about its own centre, after the set's rotation.
TEST_F(ShapeTest, OwnAngleAndScale) {
    struct Case {
        float angle;
        float scale;
        float extent;  // bounds width of the 25-point square
    };
    const Case cases[] = {
        {0.0f, 100.0f, 25.0f}, {45.0f, 100.0f, 25.0f * std::sqrt(2.0f)},
        {0.0f, 200.0f, 50.0f}, {45.0f, 200.0f, 50.0f * std::sqrt(2.0f)},
        {0.0f, 0.0f, 25.0f},  // a scale of 0 is not applied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle << " degrees, " << c.scale << "%");
        session().clearArt();
        FilterParams p = shapeRecord(1);
        p.radiusFactor = 100.0f;
        p.shapeAngle = c.angle;
        p.shapeScale = c.scale;
        const std::vector<ArtInfo> art = goAndCollect(p, {0.5f});
        ASSERT_EQ(art.size(), 3u);
        EXPECT_NEAR(art[1].width(), c.extent, 1e-2f);
        EXPECT_NEAR(art[1].height(), c.extent, 1e-2f);
        EXPECT_TRUE(pointNear(art[1].centre(), kStart, 1e-2f));
        EXPECT_TRUE(pointNear(art[2].centre(), kEnd, 1e-2f));
    }
}

// Shape stroke widths come from their own range, linked to its minimum on request.
TEST_F(ShapeTest, StrokeWidthRange) {
    struct Case {
        float lo, hi;
        SLFlag link;
        float width;  // for the draw 0.5
    };
    const Case cases[] = {{2, 12, 0, 7}, {12, 2, 0, 7}, {3, 12, 1, 3}, {-8, -2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lo << ".." << c.hi << " link " << c.link);
        session().clearArt();
        FilterParams p = shapeRecord(0);
        p.strokeMin = c.lo;
        p.strokeMax = c.hi;
        p.linkStroke = c.link;
        const std::vector<ArtInfo> art = goAndCollect(p, {0.5f});
        ASSERT_EQ(art.size(), 3u);
        EXPECT_NEAR(art[1].node.style.stroke.width, c.width, 1e-4f);
        EXPECT_NEAR(art[2].node.style.stroke.width, c.width, 1e-4f);
    }
}

// A shape turns with its line set about the set's centre first, then about its own bounds
// centre by its own angle, and is scaled last about the centre of its bounds after that turn.
// A five-point star's bounds are not centred on the star, so each order gives other anchors.
TEST_F(ShapeTest, SetTurnThenOwnTurnThenScale) {
    struct Case {
        int32_t rotateMode;
        SLRealPoint centre;  // the set's rotation centre
        float lineAngle, shapeAngle, shapeScale;
    };
    const Case cases[] = {
        {3, {100.0f, 50.0f}, 60.0f, 30.0f, 200.0f},
        {1, {300.0f, 400.0f}, 90.0f, 45.0f, 50.0f},
        {2, {0.0f, 0.0f}, 20.0f, 0.0f, 100.0f},
    };
    using Points = std::vector<std::pair<double, double>>;
    auto boxCentre = [](const Points& pts) {
        double l = pts[0].first, r = l, b = pts[0].second, t = b;
        for (const auto& [x, y] : pts) {
            l = std::min(l, x);
            r = std::max(r, x);
            b = std::min(b, y);
            t = std::max(t, y);
        }
        return std::pair<double, double>{(l + r) / 2.0, (b + t) / 2.0};
    };
    auto turn = [](Points pts, std::pair<double, double> c, double degrees) {
        const double a = degrees * std::acos(-1.0) / 180.0;
        for (auto& [x, y] : pts) {
            const double dx = x - c.first, dy = y - c.second;
            x = c.first + dx * std::cos(a) - dy * std::sin(a);
            y = c.second + dx * std::sin(a) + dy * std::cos(a);
        }
        return pts;
    };
    auto grow = [](Points pts, std::pair<double, double> c, double f) {
        for (auto& [x, y] : pts) {
            x = c.first + (x - c.first) * f;
            y = c.second + (y - c.second) * f;
        }
        return pts;
    };
    // Five points, radii s/2 (the first, straight up) and s, clockwise.
    auto star = [](SLRealPoint at, double s) {
        Points pts;
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 == 0 ? s / 2.0 : s;
            const double phi = std::acos(-1.0) / 5.0 * k;
            pts.emplace_back(static_cast<double>(at.h) + r * std::sin(phi),
                             static_cast<double>(at.v) + r * std::cos(phi));
        }
        return pts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rotate mode " << c.rotateMode);
        session().clearArt();
        FilterParams p = shapeRecord(12);
        p.rotateMode = c.rotateMode;
        p.rotateCenterX = 100.0f;
        p.rotateCenterY = 50.0f;
        p.lineAngle = c.lineAngle;
        p.shapeAngle = c.shapeAngle;
        p.shapeScale = c.shapeScale;
        const std::vector<ArtInfo> art = goAndCollect(p, {0.5f});
        ASSERT_EQ(art.size(), 3u);
        const std::pair<SLRealPoint, double> ends[2] = {{kStart, 25.0}, {kEnd, 75.0}};
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE(n == 0 ? "start shape" : "end shape");
            Points pts = turn(star(ends[n].first, ends[n].second), {c.centre.h, c.centre.v},
                              static_cast<double>(c.lineAngle));
            if (c.shapeAngle > 0.0f)
                pts = turn(pts, boxCentre(pts), static_cast<double>(c.shapeAngle));
            pts = grow(pts, boxCentre(pts), static_cast<double>(c.shapeScale) / 100.0);
            const ArtInfo& shape = art[1 + n];
            ASSERT_EQ(shape.segmentCount(), pts.size());
            for (size_t j = 0; j < pts.size(); ++j) {
                SCOPED_TRACE(::testing::Message() << "anchor " << j);
                EXPECT_TRUE(pointNear(
                    shape.anchor(j),
                    {static_cast<float>(pts[j].first), static_cast<float>(pts[j].second)}, 2e-2f));
            }
        }
    }
}

}  // namespace
}  // namespace stormlace::test
