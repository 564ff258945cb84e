// Start-point layouts, read from the start anchors of the lines the loaded plug-in draws on a
// 600 x 800 page. Shapes are off, so a set draws r0, r1, r2, two shape sizes and the width.
#include <array>
#include <vector>

#include "support/plugin_session.h"

namespace stormlace::test {
namespace {

constexpr int kSets = 4;  // enough for the layouts that depend on the set index mod 4

struct LayoutDraws {
    float r0, r1, r2;
};

// gridCount 2 + 20 x 0.25 = 7, burstRadius (600 + 800) x 0.5 x 0.5 = 350, then the same
// r0, r1, r2 for every set.
std::vector<float> layoutScript(LayoutDraws d) {
    std::vector<float> s = {0.25f, 0.5f};
    for (int i = 0; i < kSets; ++i) s.insert(s.end(), {d.r0, d.r1, d.r2, 0.5f, 0.5f, 0.5f});
    return s;
}

FilterParams layoutRecord(int32_t layout) {
    FilterParams p = defaultRecord();
    p.lineSets = kSets;
    p.layoutMode = layout;
    p.shapeSizeMin = 0.0f;
    p.shapeSizeMax = 0.0f;
    return p;
}

struct LayoutCase {
    int32_t layout;
    std::array<SLRealPoint, kSets> starts;  // sets 0..3
};

constexpr std::array<SLRealPoint, kSets> all(float x, float y) {
    return {{{x, y}, {x, y}, {x, y}, {x, y}}};
}
constexpr std::array<SLRealPoint, kSets> evenOdd(SLRealPoint even, SLRealPoint odd) {
    return {{even, odd, even, odd}};
}

class LayoutTest : public PluginTest {
protected:
    void expectStarts(const LayoutCase& c, LayoutDraws draws) {
        SCOPED_TRACE(::testing::Message() << "layout " << c.layout);
        session().clearArt();
        const std::vector<ArtInfo> art = goAndCollect(layoutRecord(c.layout), layoutScript(draws));
        EXPECT_EQ(session().drawsOfLastGo(), 2u + 6u * kSets);
        ASSERT_EQ(art.size(), static_cast<size_t>(kSets));
        for (int i = 0; i < kSets; ++i) {
            SCOPED_TRACE(::testing::Message() << "set " << i);
            ASSERT_EQ(art[i].segmentCount(), 2u);
            EXPECT_TRUE(pointNear(art[i].anchor(0), c.starts[i], 2e-3f));
        }
    }
};

// r0 = 0.375, r1 = 0.25, r2 = 0.5 in every set.
TEST_F(LayoutTest, EachLayoutPlacesTheStart) {
    const LayoutCase cases[] = {
        {0, all(150.0f, 400.0f)},
        {1, all(75.0f, 200.0f)},
        {2, all(375.0f, 600.0f)},
        {3, all(330.0f, 400.0f)},
        {4, all(555.0f, 400.0f)},
        {5, all(15.0f, 400.0f)},
        {6, all(150.0f, 760.0f)},
        {7, all(150.0f, 40.0f)},
        {8, {{{555.0f, 400.0f}, {15.0f, 400.0f}, {150.0f, 760.0f}, {150.0f, 40.0f}}}},
        {9, evenOdd({600.0f * (0.5f + 0.25f / 7.0f), 400.0f},
                    {150.0f, 800.0f * (0.5f + 0.5f / 7.0f)})},
        {10, {{{577.5f, 400.0f}, {7.5f, 400.0f}, {150.0f, 780.0f}, {150.0f, 20.0f}}}},
        {11, {{{510.0f, 400.0f}, {30.0f, 400.0f}, {150.0f, 720.0f}, {150.0f, 80.0f}}}},
        {12, all(150.0f, 200.0f)},
        {13, evenOdd({150.0f, 200.0f}, {450.0f, 200.0f})},
        {14, all(150.0f, 300.0f)},                          // f = 5 x 0.375
        {15, evenOdd({150.0f, 360.0f}, {270.0f, 400.0f})},  // f = 6 x 0.375
        {16,
         evenOdd({150.0f, 800.0f * 3.0f / 7.0f}, {600.0f * 3.0f / 7.0f, 400.0f})},  // f = 8 x r0
        {17, all(56.25f, 200.0f)},                                                  // f = 7.5
        {18, all(225.25f, 200.0f)},
        {19, all(225.25f, 200.0f)},  // f = 7 x 0.375, over G = 7
        // Spoke 2 of 7 (trunc 2.625) at 720/7 degrees, 0.25 x 350 out from the origin.
        {20, all(-19.470582f, 85.306192f)},
        {21, all(150.0f, 400.0f)},  // outside the list: the first layout
        {-1, all(150.0f, 400.0f)},
    };
    for (const LayoutCase& c : cases) expectStarts(c, {0.375f, 0.25f, 0.5f});
}

// The bucket layouts keep n x r0 continuous but pull the value n itself back to n - 1.
TEST_F(LayoutTest, BucketValueAtItsCountBecomesCountMinusOne) {
    const LayoutCase cases[] = {
        {14, all(150.0f, 640.0f)},                          // f = 4, not 5
        {15, evenOdd({150.0f, 800.0f}, {600.0f, 400.0f})},  // f = 5, not 6
        {16, evenOdd({150.0f, 800.0f}, {600.0f, 400.0f})},  // f = 7 (n = G + 1 = 8)
        {17, all(142.5f, 200.0f)},                          // f = 19
        {18, all(570.25f, 200.0f)},
        {19, all(600.0f * 6.0f / 7.0f + 0.25f, 200.0f)},  // f = 6 (n = G = 7)
    };
    for (const LayoutCase& c : cases) expectStarts(c, {1.0f, 0.25f, 0.5f});
}

// Without startAtRandom every set starts at the view centre, whatever the layout, and draws
// only r0 (no r1, r2).
TEST_F(LayoutTest, ViewCentreWhenNotStartingAtRandom) {
    ASSERT_EQ(session().document().setViewCenter(0, {123.0f, 456.0f}), 0);
    for (int32_t layout : {0, 8, 20}) {
        SCOPED_TRACE(layout);
        session().clearArt();
        FilterParams p = layoutRecord(layout);
        p.startAtRandom = 0;
        const std::vector<ArtInfo> art = goAndCollect(p, {0.3f});
        EXPECT_EQ(session().drawsOfLastGo(), 2u + 4u * kSets);
        ASSERT_EQ(art.size(), static_cast<size_t>(kSets));
        for (const ArtInfo& line : art) EXPECT_TRUE(pointNear(line.anchor(0), {123.0f, 456.0f}));
    }
}

}  // namespace
}  // namespace stormlace::test
