// Step modes, read from the lines the loaded plug-in draws: every set starts at the view
// centre (300, 400) with steps sx = 70, sy = 30 and shape sizes s1 = 20, s2 = 40.
#include <array>
#include <vector>

#include "support/plugin_session.h"

namespace stormlace::test {
namespace {

constexpr int kSets = 3;
constexpr SLRealPoint kStart = {300.0f, 400.0f};

struct StepCase {
    int32_t mode;
    std::vector<float> modeDraws;          // the mode's own randoms, per set
    std::array<SLRealPoint, kSets> steps;  // (dx, dy) of sets 0, 1, 2
};

constexpr std::array<SLRealPoint, kSets> every(float dx, float dy) {
    return {{{dx, dy}, {dx, dy}, {dx, dy}}};
}

// Per set: r0, the sizes 0.2 and 0.4 of a 0..100 range, five draws of the start shape (signs
// +, jitter 0, width), the mode's draws, five of the end shape, the line width.
std::vector<float> stepScript(const std::vector<float>& modeDraws) {
    std::vector<float> s = {0.5f, 0.5f};
    for (int i = 0; i < kSets; ++i) {
        s.insert(s.end(), {0.5f, 0.2f, 0.4f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
        s.insert(s.end(), modeDraws.begin(), modeDraws.end());
        s.insert(s.end(), {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    }
    return s;
}

class StepModeTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        ASSERT_EQ(session().document().setViewCenter(0, kStart), 0);
    }

    void expectSteps(const StepCase& c, bool linkStep) {
        SCOPED_TRACE(::testing::Message() << "step mode " << c.mode << (linkStep ? " linked" : ""));
        session().clearArt();
        FilterParams p = defaultRecord();
        p.lineSets = kSets;
        p.startAtRandom = 0;
        p.stepMode = c.mode;
        p.stepX = 70.0f;
        p.stepY = 30.0f;
        p.linkStep = linkStep ? 1 : 0;
        p.shapeSizeMin = 0.0f;
        p.shapeSizeMax = 100.0f;
        const std::vector<ArtInfo> art = goAndCollect(p, stepScript(c.modeDraws));
        EXPECT_EQ(session().drawsOfLastGo(), 2u + kSets * (14u + c.modeDraws.size()));
        ASSERT_EQ(art.size(), 3u * kSets);
        for (int i = 0; i < kSets; ++i) {
            SCOPED_TRACE(::testing::Message() << "set " << i);
            const ArtInfo& line = art[3 * i];
            ASSERT_EQ(line.segmentCount(), 2u);
            EXPECT_TRUE(pointNear(line.anchor(0), kStart));
            EXPECT_TRUE(
                pointNear(line.anchor(1), {kStart.h + c.steps[i].h, kStart.v + c.steps[i].v}));
            // The end shape sits on the end point.
            EXPECT_TRUE(pointNear(art[3 * i + 2].centre(), line.anchor(1)));
        }
    }
};

TEST_F(StepModeTest, EachModeStepsFromTheStart) {
    const StepCase cases[] = {
        {0, {}, every(70.0f, 30.0f)},
        {1, {0.5f, 0.25f}, every(35.0f, 7.5f)},
        {2, {0.5f}, every(35.0f, 30.0f)},
        {3, {0.5f}, every(70.0f, 15.0f)},
        {4, {0.9f, 0.5f, 0.1f, 0.25f}, every(-35.0f, 7.5f)},  // signs -, +
        {5, {0.9f, 0.5f}, every(-35.0f, 30.0f)},
        {6, {0.9f, 0.5f}, every(70.0f, -15.0f)},
        {7, {}, {{{70.0f, 30.0f}, {140.0f, 60.0f}, {70.0f, 30.0f}}}},
        {8, {}, {{{70.0f, 30.0f}, {-70.0f, 30.0f}, {70.0f, 30.0f}}}},
        {9, {}, {{{70.0f, 30.0f}, {210.0f, 90.0f}, {70.0f, 30.0f}}}},
        {10, {}, {{{70.0f, 30.0f}, {71.0f, 31.0f}, {72.0f, 32.0f}}}},
        {11, {}, {{{70.0f, 30.0f}, {71.0f, 30.0f}, {72.0f, 30.0f}}}},
        {12, {}, {{{70.0f, 30.0f}, {70.0f, 31.0f}, {70.0f, 32.0f}}}},
        {13, {}, {{{70.0f, 30.0f}, {69.0f, 29.0f}, {68.0f, 28.0f}}}},
        {14, {}, {{{70.0f, 30.0f}, {69.0f, 30.0f}, {68.0f, 30.0f}}}},
        {15, {}, {{{70.0f, 30.0f}, {70.0f, 29.0f}, {70.0f, 28.0f}}}},
        {16, {}, every(20.0f, 40.0f)},
        {17, {}, every(20.0f, 30.0f)},
        {18, {}, every(70.0f, 40.0f)},
        {19, {}, every(90.0f, 70.0f)},
        {20, {0.5f, 0.25f}, every(55.0f, 47.5f)},
        {21, {}, every(30.0f, 70.0f)},
        {22, {}, {{{30.0f, 70.0f}, {70.0f, 30.0f}, {30.0f, 70.0f}}}},
        {23, {}, every(70.0f, 30.0f)},  // outside the list: the first mode
    };
    for (const StepCase& c : cases) expectSteps(c, false);
}

// Linked steps: y starts from the x step and dy repeats dx, but every draw is still made.
TEST_F(StepModeTest, LinkedStepRepeatsDxAndKeepsTheDraws) {
    const StepCase cases[] = {
        {0, {}, every(70.0f, 70.0f)},
        {1, {0.5f, 0.25f}, every(35.0f, 35.0f)},
        {4, {0.9f, 0.5f, 0.1f, 0.25f}, every(-35.0f, -35.0f)},
        {6, {0.9f, 0.5f}, every(70.0f, 70.0f)},
        {16, {}, every(20.0f, 20.0f)},
        {21, {}, every(70.0f, 70.0f)},
    };
    for (const StepCase& c : cases) expectSteps(c, true);
}

}  // namespace
}  // namespace stormlace::test
