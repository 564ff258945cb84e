// Every value item is read back into its own field by the general notify procedure, and the
// preview of a later opening is drawn afresh.
#include "dialog_session.h"

namespace stormlace::dialogtest {
namespace {

using A = ScriptAction;
using F = FilterParams;

struct ReadBackRow {
    ScriptAction action;
    RecordField field;
    double expected;
};

ReadBackRow real(int32_t item, double value, SLReal F::*field) {
    return {A::set(item, value), field, value};
}
ReadBackRow whole(ScriptAction action, int32_t F::*field, double value) {
    return {action, field, value};
}

class ReadBack : public DialogTest {};

TEST_F(ReadBack, EveryValueItemLandsInItsField) {
    // In an order that keeps each item enabled when it is acted on: the colour modes come
    // first (they enable the swatch and amount fields), 10 before 61 and 42 before 66.
    const std::vector<ReadBackRow> rows{
        whole(A::toggle(3), &F::preview, 0),
        whole(A::chooseId(41, 6), &F::lineColorMode, 6),
        whole(A::chooseId(40, 6), &F::shapeStrokeColorMode, 6),
        whole(A::chooseId(45, 6), &F::shapeFillColorMode, 6),
        real(7, 3.25, &F::widthMin),
        real(8, 44.5, &F::widthMax),
        real(9, -250.75, &F::stepX),
        real(10, 333.25, &F::stepY),
        real(11, 150.5, &F::distanceFactorX),
        real(12, 250.25, &F::distanceFactorY),
        real(6, 123.5, &F::lineAngle),
        real(13, -300.25, &F::curvatureX),
        real(14, 210.75, &F::curvatureY),
        real(17, 500.5, &F::shapeSizeMin),
        real(18, 900.25, &F::shapeSizeMax),
        real(30, -400.5, &F::rotateCenterX),
        real(31, 1900.75, &F::rotateCenterY),
        real(23, 50.25, &F::strokeMin),
        real(24, 75.5, &F::strokeMax),
        real(25, -99.25, &F::shapeJitterX),
        real(26, 88.5, &F::shapeJitterY),
        real(28, 359.75, &F::shapeAngle),
        real(29, 650.25, &F::shapeScale),
        real(27, -999.5, &F::radiusFactor),
        whole(A::set(5, 699), &F::lineSets, 699),
        whole(A::set(15, 3), &F::lineSwatchIndex, 3),
        whole(A::set(16, 999), &F::lineColorSpan, 999),
        whole(A::set(19, 4), &F::shapeStrokeSwatchIndex, 4),
        whole(A::set(20, 998), &F::shapeStrokeColorSpan, 998),
        whole(A::set(21, 5), &F::shapeFillSwatchIndex, 5),
        whole(A::set(22, 997), &F::shapeFillColorSpan, 997),
        whole(A::chooseId(46, 17), &F::stepMode, 17),
        whole(A::chooseId(47, 4), &F::patternMode, 4),
        whole(A::chooseId(44, 23), &F::shapeKind, 23),
        whole(A::chooseId(42, 19), &F::layoutMode, 19),
        whole(A::chooseId(43, 2), &F::rotateMode, 2),
        whole(A::toggle(60), &F::randomLineAngle, 1),
        whole(A::toggle(69), &F::randomOpacity, 1),
        whole(A::toggle(61), &F::linkStep, 1),
        whole(A::toggle(62), &F::linkWidth, 1),
        whole(A::toggle(63), &F::linkStroke, 1),
        whole(A::toggle(64), &F::linkShapeSize, 1),
        whole(A::toggle(66), &F::startAtRandom, 0),
        whole(A::toggle(67), &F::linesFillVisible, 1),
        whole(A::toggle(68), &F::deleteContinuousLine, 1),
        whole(A::toggle(65), &F::randomShapeAngle, 1),
    };
    std::vector<ScriptAction> actions;
    for (const ReadBackRow& row : rows) actions.push_back(row.action);
    actions.push_back(A::accept());
    const DialogRun r = run(actions);
    ASSERT_TRUE(r.scriptError.empty()) << r.scriptError;
    ASSERT_GE(r.steps.size(), rows.size() + 1);

    for (size_t i = 0; i < rows.size(); ++i) {
        const ReadBackRow& row = rows[i];
        SCOPED_TRACE(sl::host::describe(row.action));
        // The field holds the value right after its own action, and still at the end.
        for (const FilterParams* record : {&r.steps[i + 1].record, &r.after}) {
            if (row.field.isReal())
                EXPECT_EQ(row.field.get(*record), row.expected);
            else
                EXPECT_EQ(static_cast<int32_t>(row.field.get(*record)),
                          static_cast<int32_t>(row.expected));
        }
    }
}

TEST_F(ReadBack, PreviewOfALaterOpeningIsDrawnAfresh) {
    // An accepted run leaves finalRun set; the next opening must still preview.
    const DialogRun first = run({A::set(5, 10), A::accept()});
    ASSERT_EQ(first.after.finalRun, 1);
    const DialogRun second = run({A::set(5, 20), A::accept()});
    ASSERT_GE(second.steps.size(), 2u);
    EXPECT_EQ(second.steps[0].redraws, 1u);
    EXPECT_EQ(second.steps[1].redraws, 2u);
    EXPECT_EQ(second.steps[0].record.finalRun, 0);
    // The first run's ten sets stay; the second operation adds its own twenty.
    EXPECT_EQ(second.artAfter.size(), first.artAfter.size() * 3);
}

TEST_F(ReadBack, SelectedShapesCopyTheSelectionTakenAsTheDialogOpens) {
    // A seven-anchor path, selected: no generated shape has that many anchors of its own.
    sl::host::ArtNode node;
    node.userAttr = SL_ATTR_SELECTED;
    for (int i = 0; i < 7; ++i) {
        const SLRealPoint p{100.0f + 10.0f * static_cast<float>(i), 100.0f + (i % 2) * 15.0f};
        node.segments.push_back(SLPathSegment{p, p, p, 1});
    }
    ASSERT_NE(session().document().addArt(node), nullptr);

    const DialogRun r = run({A::set(5, 4), A::chooseId(44, 27), A::accept()});
    ASSERT_GE(r.steps.size(), 3u);
    size_t copies = 0;
    for (SLArtHandle h : r.steps[2].art) {
        const sl::host::ArtNode* art = session().document().find(h);
        if (art != nullptr && art->segments.size() == 7) ++copies;
    }
    EXPECT_GT(copies, 1u);  // the original and at least one copy
}

}  // namespace
}  // namespace stormlace::dialogtest
