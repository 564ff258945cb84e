// The drag-adjust buttons: the pointer's place over the page sets the field beside each one.
// The page is 600 x 800 points and view 0 is centred on it at zoom 1, so whole artwork
// points map to whole view pixels and back without loss.
#include <cmath>

#include "dialog_session.h"

namespace stormlace::dialogtest {
namespace {

using A = ScriptAction;

struct DragCase {
    int32_t button;
    SLRealPoint to;
    RecordField field;  // the field written
    double expected;    // what the record holds after the refresh
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << "button " << c.button << " at (" << c.to.h << ", " << c.to.v << ")";
}

DragCase dragCase(int32_t button, SLReal x, SLReal y, RecordField field, double value) {
    return {button, {x, y}, field, value};
}

class DragAdjust : public DialogTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragAdjust, PointerPositionSetsTheField) {
    const DragCase& c = GetParam();
    const DialogRun r = run({A::drag(c.button, c.to), A::accept()});
    ASSERT_TRUE(r.scriptError.empty()) << r.scriptError;
    ASSERT_GE(r.steps.size(), 2u);
    const FilterParams& record = r.steps[1].record;
    if (!c.field.isReal()) {
        EXPECT_EQ(static_cast<int32_t>(c.field.get(record)), static_cast<int32_t>(c.expected));
    } else {
        EXPECT_NEAR(c.field.get(record), c.expected, 1e-3);
    }
    // The refresh regenerated the preview.
    EXPECT_GT(r.steps[1].redraws, r.steps[0].redraws);
}

using F = FilterParams;

INSTANTIATE_TEST_SUITE_P(
    Rows, DragAdjust,
    ::testing::Values(
        // Interpolation rows: t = x / 600 or y / 800; t = 0 gives A, t = 1 gives B.
        dragCase(160, 0, 400, &F::lineSets, 200), dragCase(160, 600, 400, &F::lineSets, 1),
        dragCase(160, 300, 400, &F::lineSets, 100),  // 100.5 cut toward zero
        dragCase(160, 450, 0, &F::lineSets, 50),     // 50.75
        dragCase(162, 0, 123, &F::stepX, 400), dragCase(162, 600, 123, &F::stepX, -400),
        dragCase(162, 300, 123, &F::stepX, 0), dragCase(162, 150, 777, &F::stepX, 200),
        dragCase(162, -300, 400, &F::stepX, 800),    // beyond the left edge: t = -0.5
        dragCase(162, 1200, 400, &F::stepX, -1000),  // -1200, held by the field's range
        dragCase(163, 599, 0, &F::stepY, 400), dragCase(163, 1, 800, &F::stepY, -400),
        dragCase(163, 300, 200, &F::stepY, 200), dragCase(164, 300, 10, &F::widthMin, 25.5),
        dragCase(165, 600, 10, &F::widthMax, 1), dragCase(167, 0, 10, &F::distanceFactorX, 101),
        dragCase(167, 300, 10, &F::distanceFactorX, 100),
        dragCase(168, 10, 800, &F::distanceFactorY, 99),
        dragCase(168, 600, 400, &F::distanceFactorY, 100),
        dragCase(169, 150, 10, &F::shapeSizeMin, 112.5),
        dragCase(170, 600, 10, &F::shapeSizeMax, 0), dragCase(171, 300, 10, &F::strokeMin, 25.5),
        dragCase(172, 0, 10, &F::strokeMax, 50), dragCase(173, 600, 10, &F::radiusFactor, 99),
        dragCase(175, 0, 10, &F::rotateCenterX, 1000),
        dragCase(175, 450, 10, &F::rotateCenterX, -500),
        dragCase(175, 600, 10, &F::rotateCenterX, -500),  // -1000, held at the minimum
        dragCase(176, 10, 200, &F::rotateCenterY, 500),
        dragCase(176, 10, 0, &F::rotateCenterY, 1000),
        // Angle rows: direction of the pointer seen from the view centre (300, 400).
        dragCase(166, 400, 500, &F::lineAngle, 45), dragCase(166, 300, 500, &F::lineAngle, 90),
        dragCase(166, 200, 500, &F::lineAngle, 135), dragCase(166, 100, 400, &F::lineAngle, 180),
        dragCase(166, 300, 300, &F::lineAngle, 0),  // -90, held by the field's range
        dragCase(174, 310, 410, &F::shapeAngle, 45), dragCase(174, 300, 700, &F::shapeAngle, 90)));

TEST_F(DragAdjust, WithoutTheButtonBitNothingChanges) {
    FilterParams before = defaultRecord();
    session().store(before);
    std::vector<ScriptAction> actions;
    for (int32_t button :
         {160, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176})
        actions.push_back(A::drag(button, {17, 23}, false));
    actions.push_back(A::accept());
    const DialogRun r = run(actions);
    ASSERT_GE(r.steps.size(), 17u);
    for (size_t i = 1; i <= 16; ++i) {
        EXPECT_TRUE(sameRecord(r.steps[i].record, r.steps[0].record)) << "drag " << i;
        EXPECT_TRUE(sameArt(r.steps[i].art, r.steps[0].art));
        EXPECT_EQ(r.steps[i].draws, r.steps[0].draws);
        EXPECT_EQ(r.steps[i].redraws, r.steps[0].redraws);
    }
}

TEST_F(DragAdjust, VerticalButtonsIgnoreTheHorizontalPositionAndTheOthersTheVertical) {
    const DialogRun r = run({A::drag(163, {0, 200}), A::drag(163, {600, 200}),
                             A::drag(164, {300, 0}), A::drag(164, {300, 800}), A::accept()});
    ASSERT_GE(r.steps.size(), 5u);
    EXPECT_EQ(r.steps[1].record.stepY, r.steps[2].record.stepY);
    EXPECT_EQ(r.steps[3].record.widthMin, r.steps[4].record.widthMin);
    EXPECT_EQ(r.steps[1].record.stepX, 70.0f);  // the other field of the pair is untouched
}

}  // namespace
}  // namespace stormlace::dialogtest
