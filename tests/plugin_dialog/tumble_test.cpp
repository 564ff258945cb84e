// The "Tumble" button with the host's scripted random source: which gates pass, what they
// draw and write, and how many numbers a tumble takes.
#include <cmath>
#include <functional>

#include "dialog_session.h"
#include "records.h"

namespace stormlace::dialogtest {
namespace {

using A = ScriptAction;

class Tumble : public DialogTest {
protected:
    // Opens the dialog on `start`, tumbles, then shuffles: with a constant random script the
    // shuffle's preview takes as many numbers as the tumble's own preview, so the difference
    // of the two presses is what the tumble itself drew.
    struct Outcome {
        FilterParams record;
        uint64_t tumbleDraws = 0;
        int32_t swatches = 0;
    };
    Outcome tumbleWith(const FilterParams& start, float constant) {
        session().store(start);
        session().scriptRandoms({constant});
        const DialogRun r = run({A::press(81), A::press(80), A::accept()});
        Outcome out;
        out.swatches = static_cast<int32_t>(session().document().swatches().size());
        EXPECT_GE(r.steps.size(), 3u);
        if (r.steps.size() < 3) return out;
        out.record = r.steps[1].record;
        const uint64_t withPreview = r.steps[1].draws - r.steps[0].draws;
        const uint64_t previewOnly = r.steps[2].draws - r.steps[1].draws;
        out.tumbleDraws = withPreview - previewOnly;
        EXPECT_TRUE(sameRecord(r.steps[2].record, out.record)) << "shuffle changed the record";
        return out;
    }
};

TEST_F(Tumble, NoGatePassingGivesTheBaseAfter28Draws) {
    const FilterParams start = farRecord();
    const Outcome out = tumbleWith(start, 0.0f);
    EXPECT_EQ(out.tumbleDraws, 28u);
    FilterParams expected = withTumbleBase(start);
    expected.previewArtPresent = 1;  // the refresh's preview
    expected.finalRun = 0;
    EXPECT_TRUE(sameRecord(out.record, expected));
}

TEST_F(Tumble, EveryGatePassingMakes60DrawsAndWritesEveryGatedField) {
    const FilterParams start = farRecord();
    const float r = 0.999f;
    const double d = static_cast<double>(r);
    const Outcome out = tumbleWith(start, r);
    EXPECT_EQ(out.tumbleDraws, 60u);

    const FilterParams& p = out.record;
    EXPECT_FLOAT_EQ(p.widthMin, static_cast<float>(20 * d));
    EXPECT_FLOAT_EQ(p.widthMax, static_cast<float>(30 * d));
    EXPECT_EQ(p.stepMode, 22);
    EXPECT_FLOAT_EQ(p.stepX, static_cast<float>(-200 + 400 * d));
    EXPECT_FLOAT_EQ(p.stepY, static_cast<float>(-200 + 400 * d));
    EXPECT_FLOAT_EQ(p.lineAngle, static_cast<float>(360 * d));
    EXPECT_EQ(p.layoutMode, 20);
    EXPECT_FLOAT_EQ(p.distanceFactorX, static_cast<float>(100 - d));
    EXPECT_FLOAT_EQ(p.distanceFactorY, static_cast<float>(100 + d));
    EXPECT_NEAR(static_cast<double>(p.curvatureX), 0.0, 1e-5);
    EXPECT_NEAR(static_cast<double>(p.curvatureY), 0.0, 1e-5);
    EXPECT_EQ(p.lineSets, 199);  // gate 9 overwrites gate 8's 69
    EXPECT_FLOAT_EQ(p.shapeSizeMin, static_cast<float>(20 * d));
    EXPECT_FLOAT_EQ(p.shapeSizeMax, static_cast<float>(70 * d));
    EXPECT_FLOAT_EQ(p.strokeMin, static_cast<float>(10 * d));
    EXPECT_FLOAT_EQ(p.strokeMax, static_cast<float>(25 * d));
    EXPECT_FLOAT_EQ(p.shapeJitterY, static_cast<float>(10 * d));
    EXPECT_FLOAT_EQ(p.shapeJitterX, static_cast<float>(10 * d));
    EXPECT_EQ(p.shapeKind, 27);
    EXPECT_EQ(p.lineColorMode, 14);  // never 15: NoColor is out of a tumble's reach
    EXPECT_EQ(p.shapeStrokeColorMode, 14);
    EXPECT_FLOAT_EQ(p.shapeAngle, static_cast<float>(360 * d));
    EXPECT_FLOAT_EQ(p.shapeScale, static_cast<float>(20 + 80 * d));
    EXPECT_EQ(p.randomLineAngle, 1);
    EXPECT_EQ(p.shapeFillColorMode, 14);
    EXPECT_NEAR(static_cast<double>(p.radiusFactor), 100.0, 1e-4);
    EXPECT_EQ(p.randomOpacity, 1);
    EXPECT_EQ(p.startAtRandom, 1);
    EXPECT_EQ(p.linesFillVisible, 1);
    EXPECT_EQ(p.deleteContinuousLine, 1);
    const int32_t swatch = static_cast<int32_t>(std::trunc(out.swatches * d));
    EXPECT_EQ(p.shapeStrokeSwatchIndex, swatch);
    EXPECT_EQ(p.lineSwatchIndex, swatch);
    EXPECT_EQ(p.shapeFillSwatchIndex, swatch);
}

TEST_F(Tumble, NeverWritesTheFieldsOutsideItsBaseAndGates) {
    const FilterParams start = farRecord();
    for (float constant : {0.0f, 0.999f}) {
        const Outcome out = tumbleWith(start, constant);
        const FilterParams& p = out.record;
        SCOPED_TRACE(constant);
        EXPECT_EQ(p.lineColorSpan, start.lineColorSpan);
        EXPECT_EQ(p.shapeStrokeColorSpan, start.shapeStrokeColorSpan);
        EXPECT_EQ(p.shapeFillColorSpan, start.shapeFillColorSpan);
        EXPECT_EQ(p.rotateMode, start.rotateMode);
        EXPECT_EQ(p.rotateCenterX, start.rotateCenterX);
        EXPECT_EQ(p.rotateCenterY, start.rotateCenterY);
        EXPECT_EQ(p.patternMode, start.patternMode);
        EXPECT_EQ(p.linkStep, start.linkStep);
        EXPECT_EQ(p.linkShapeSize, start.linkShapeSize);
        EXPECT_EQ(p.linkWidth, start.linkWidth);
        EXPECT_EQ(p.linkStroke, start.linkStroke);
        EXPECT_EQ(p.randomShapeAngle, start.randomShapeAngle);
        EXPECT_EQ(p.presetIndex, start.presetIndex);
        EXPECT_EQ(p.viewZoom, start.viewZoom);
        EXPECT_EQ(p.dialogPage, start.dialogPage);
    }
}

// One gate of a mixed sequence: its gate number, the numbers it draws (the gate draw first)
// and what the record must hold afterwards.
struct GateStep {
    int gate;
    std::vector<float> draws;
    std::function<void(const FilterParams&, int32_t swatches)> check;
};

TEST_F(Tumble, MixedSequenceIsCheckedGateByGate) {
    // Exact binary fractions keep every expected value exact. A gate passes only when its
    // draw x 100 is strictly above its threshold: 0.5 at a threshold of 50 fails.
    const std::vector<GateStep> steps{
        {1,
         {0.625f, 0.25f, 0.5f},
         [](const FilterParams& p, int32_t) {
             EXPECT_EQ(p.widthMin, 5.0f);
             EXPECT_EQ(p.widthMax, 15.0f);
         }},
        {2, {0.125f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.stepMode, 0); }},
        {3,
         {0.5f},
         [](const FilterParams& p, int32_t) {
             EXPECT_EQ(p.stepX, 70.0f);
             EXPECT_EQ(p.stepY, 70.0f);
         }},
        {4, {0.875f, 0.25f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.lineAngle, 90.0f); }},
        {5, {0.875f, 0.5f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.layoutMode, 10); }},
        {6,
         {0.96875f, 0.25f, 0.75f},
         [](const FilterParams& p, int32_t) {
             EXPECT_EQ(p.distanceFactorX, 99.75f);
             EXPECT_EQ(p.distanceFactorY, 100.75f);
         }},
        {7,
         {0.9375f, 0.5f, 0.25f, 0.125f, 0.75f},
         [](const FilterParams& p, int32_t) {
             EXPECT_EQ(p.curvatureX, 2.5f);
             EXPECT_EQ(p.curvatureY, -6.25f);
         }},
        // Gate 8 passes and draws; gate 9 overwrites its 35, and reads 0.375 only because
        // gate 8 took its own number first.
        {8, {0.75f, 0.5f}, [](const FilterParams& p, int32_t) { EXPECT_NE(p.lineSets, 35); }},
        {9, {0.9375f, 0.375f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.lineSets, 75); }},
        {10,
         {0.25f},
         [](const FilterParams& p, int32_t) {
             EXPECT_EQ(p.shapeSizeMin, 0.0f);
             EXPECT_EQ(p.shapeSizeMax, 0.0f);
         }},
        {11,
         {0.5f},
         [](const FilterParams& p, int32_t) {
             EXPECT_EQ(p.strokeMin, 12.0f);
             EXPECT_EQ(p.strokeMax, 12.0f);
         }},
        {12,
         {0.9375f, 0.25f},
         [](const FilterParams& p, int32_t) { EXPECT_EQ(p.shapeJitterY, 2.5f); }},
        {13, {0.875f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.shapeJitterX, 0.0f); }},
        {14, {0.75f, 0.5f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.shapeKind, 14); }},
        {15, {0.75f, 0.5f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.lineColorMode, 7); }},
        {16, {0.5f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.shapeStrokeColorMode, 0); }},
        {17, {0.75f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.shapeAngle, 0.0f); }},
        {18,
         {0.96875f, 0.5f},
         [](const FilterParams& p, int32_t) { EXPECT_EQ(p.shapeScale, 60.0f); }},
        {19, {0.984375f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.randomLineAngle, 1); }},
        {20,
         {0.625f, 0.875f},
         [](const FilterParams& p, int32_t) { EXPECT_EQ(p.shapeFillColorMode, 13); }},
        {21, {0.96875f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.radiusFactor, 100.0f); }},
        {22, {0.984375f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.randomOpacity, 1); }},
        {23, {0.984375f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.startAtRandom, 1); }},
        {24, {0.5f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.linesFillVisible, 0); }},
        {25,
         {0.984375f},
         [](const FilterParams& p, int32_t) { EXPECT_EQ(p.deleteContinuousLine, 1); }},
        {26,
         {0.96875f, 0.5f},
         [](const FilterParams& p, int32_t swatches) {
             EXPECT_EQ(p.shapeStrokeSwatchIndex, swatches / 2);
         }},
        {27, {0.9375f}, [](const FilterParams& p, int32_t) { EXPECT_EQ(p.lineSwatchIndex, 2); }},
        {28,
         {0.96875f, 0.75f},
         [](const FilterParams& p, int32_t swatches) {
             EXPECT_EQ(p.shapeFillSwatchIndex, static_cast<int32_t>(swatches * 0.75));
         }},
    };
    std::vector<float> script;
    for (const GateStep& step : steps)
        script.insert(script.end(), step.draws.begin(), step.draws.end());
    ASSERT_EQ(steps.size(), 28u);

    FilterParams start = farRecord();
    session().store(start);
    session().scriptRandoms(script);
    const DialogRun r = run({A::press(81), A::accept()});
    ASSERT_GE(r.steps.size(), 2u);
    const int32_t swatches = static_cast<int32_t>(session().document().swatches().size());
    for (const GateStep& step : steps) {
        SCOPED_TRACE("gate " + std::to_string(step.gate));
        step.check(r.steps[1].record, swatches);
    }
}

// A gate draw given in decimals, as a script file gives it: the 32-bit draw times 100 must
// be above the threshold. 0.8, 0.85 and 0.97 become exactly 80, 85 and 97 and fail; the
// next binary fraction above passes. The number after the gate draw is its first further
// draw when it passes, else the next gate's draw (which then fails).
struct GateEdge {
    int gate;
    float draw;
    bool passes;
    std::function<bool(const FilterParams&)> written;  // the gate's effect is in the record
};

void PrintTo(const GateEdge& e, std::ostream* os) {
    *os << "gate " << e.gate << " drawing " << e.draw;
}

class TumbleGateEdge : public DialogTest, public ::testing::WithParamInterface<GateEdge> {};

TEST_P(TumbleGateEdge, PassesOnlyAboveItsThresholdIn32BitArithmetic) {
    const GateEdge e = GetParam();
    std::vector<float> script(static_cast<size_t>(e.gate - 1), 0.0f);
    script.push_back(e.draw);
    script.push_back(0.5f);
    script.resize(80, 0.0f);
    session().store(farRecord());
    session().scriptRandoms(script);
    const DialogRun r = run({A::press(81), A::accept()});
    ASSERT_GE(r.steps.size(), 2u);
    EXPECT_EQ(e.written(r.steps[1].record), e.passes);
}

INSTANTIATE_TEST_SUITE_P(
    DecimalDraws, TumbleGateEdge,
    ::testing::Values(
        GateEdge{4, 0.8f, false, [](const FilterParams& p) { return p.lineAngle == 180.0f; }},
        GateEdge{4, 0.8125f, true, [](const FilterParams& p) { return p.lineAngle == 180.0f; }},
        GateEdge{5, 0.85f, false, [](const FilterParams& p) { return p.layoutMode == 10; }},
        GateEdge{5, 0.875f, true, [](const FilterParams& p) { return p.layoutMode == 10; }},
        GateEdge{19, 0.97f, false, [](const FilterParams& p) { return p.randomLineAngle == 1; }},
        GateEdge{19, 0.984375f, true, [](const FilterParams& p) { return p.randomLineAngle == 1; }},
        GateEdge{22, 0.97f, false, [](const FilterParams& p) { return p.randomOpacity == 1; }},
        GateEdge{1, 0.5f, false, [](const FilterParams& p) { return p.widthMin == 10.0f; }},
        GateEdge{1, 0.5078125f, true, [](const FilterParams& p) { return p.widthMin == 10.0f; }}));

// Whole numbers from decimal draws: trunc(70 x 0.7) is 49 and trunc(200 x 0.01) is 2, as
// the numbers read; the 32-bit draws lie a hair below 0.7 and 0.01.
struct WholeCase {
    int gate;
    float draw;  // the gate's one further draw
    int32_t lineSets;
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << "gate " << c.gate << " with r1 " << c.draw;
}

class TumbleWholeNumbers : public DialogTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(TumbleWholeNumbers, LineSetsAreCutFromTheProductAsTheDrawReads) {
    const WholeCase c = GetParam();
    std::vector<float> script(static_cast<size_t>(c.gate - 1), 0.0f);
    script.push_back(0.9375f);  // passes gate 8 and gate 9
    script.push_back(c.draw);
    script.resize(80, 0.0f);
    session().store(farRecord());
    session().scriptRandoms(script);
    const DialogRun r = run({A::press(81), A::accept()});
    ASSERT_GE(r.steps.size(), 2u);
    EXPECT_EQ(r.steps[1].record.lineSets, c.lineSets);
}

INSTANTIATE_TEST_SUITE_P(DecimalDraws, TumbleWholeNumbers,
                         ::testing::Values(WholeCase{8, 0.7f, 49}, WholeCase{8, 0.9f, 63},
                                           WholeCase{8, 0.5f, 35}, WholeCase{9, 0.01f, 2},
                                           WholeCase{9, 0.06f, 12}, WholeCase{9, 0.5f, 100}));

}  // namespace
}  // namespace stormlace::dialogtest
