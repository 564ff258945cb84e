// The preview protocol: what the dialog leaves in the document after each change, and what
// accepting or cancelling does with it.
#include "dialog_session.h"

namespace stormlace::dialogtest {
namespace {

using A = ScriptAction;

class Preview : public DialogTest {};

TEST_F(Preview, EachChangeReplacesThePreviewOnce) {
    const DialogRun r = run({A::set(5, 10), A::press(80), A::set(5, 20), A::accept()});
    ASSERT_GE(r.steps.size(), 4u);
    const Step& opened = r.steps[0];
    const Step& ten = r.steps[1];
    const Step& shuffled = r.steps[2];
    const Step& twenty = r.steps[3];

    // The first refresh draws the first preview; every change after it redraws exactly once.
    EXPECT_EQ(opened.redraws, 1u);
    EXPECT_EQ(ten.redraws, 2u);
    EXPECT_EQ(shuffled.redraws, 3u);
    EXPECT_EQ(twenty.redraws, 4u);

    // Each preview replaces the last: the same record gives the same amount of art, none of
    // the earlier objects survive, and twice the line sets give twice the art.
    ASSERT_FALSE(ten.art.empty());
    EXPECT_EQ(opened.art.size(), ten.art.size() * 3);
    EXPECT_EQ(shuffled.art.size(), ten.art.size());
    EXPECT_TRUE(disjointArt(ten.art, shuffled.art));
    EXPECT_EQ(twenty.art.size(), ten.art.size() * 2);
    for (const Step* step : {&opened, &ten, &shuffled, &twenty}) {
        EXPECT_EQ(step->record.previewArtPresent, 1);
        EXPECT_EQ(step->record.finalRun, 0);
    }
}

TEST_F(Preview, SwitchingPreviewOffLeavesTheLastPreviewAndDrawsNothing) {
    const DialogRun r =
        run({A::set(5, 10), A::toggle(3), A::set(5, 20), A::press(80), A::toggle(3), A::cancel()});
    ASSERT_GE(r.steps.size(), 6u);
    const Step& ten = r.steps[1];
    for (size_t i : {2u, 3u, 4u}) {
        const Step& off = r.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_TRUE(sameArt(off.art, ten.art));
        EXPECT_EQ(off.redraws, ten.redraws);
        EXPECT_EQ(off.draws, ten.draws);
        EXPECT_EQ(off.record.previewArtPresent, 0);
        EXPECT_EQ(off.record.preview, 0);
    }
    EXPECT_EQ(r.steps[3].record.lineSets, 20);  // still read back while Preview is off

    // Switching it on again draws at once, with the values set meanwhile.
    const Step& on = r.steps[5];
    EXPECT_EQ(on.redraws, ten.redraws + 1);
    EXPECT_EQ(on.art.size(), ten.art.size() * 2);
    EXPECT_TRUE(disjointArt(ten.art, on.art));
    EXPECT_EQ(on.record.previewArtPresent, 1);
}

TEST_F(Preview, AcceptWithPreviewOnKeepsThePreviewedArtAndGoDrawsNothing) {
    const DialogRun r = run({A::set(5, 12), A::accept()});
    ASSERT_EQ(r.result.result(), 0);
    ASSERT_TRUE(r.result.wentOn);
    EXPECT_TRUE(sameArt(r.artAfter, r.steps[1].art));
    EXPECT_EQ(r.drawsAtGo, 0u);
    EXPECT_EQ(r.after.previewArtPresent, 0);  // taken over as the result
    EXPECT_EQ(r.after.finalRun, 1);
    EXPECT_EQ(r.after.lineSets, 12);
}

TEST_F(Preview, AcceptWithPreviewOffDrawsAtGoAndRemovesTheStalePreview) {
    const DialogRun r = run({A::set(5, 10), A::toggle(3), A::set(5, 20), A::accept()});
    ASSERT_EQ(r.result.result(), 0);
    const Step& stale = r.steps[3];
    ASSERT_FALSE(stale.art.empty());
    EXPECT_GT(r.drawsAtGo, 0u);
    EXPECT_EQ(r.artAfter.size(), stale.art.size() * 2);  // 20 sets, not 10 + 20
    EXPECT_TRUE(disjointArt(stale.art, r.artAfter));
    EXPECT_EQ(r.after.preview, 0);
    EXPECT_EQ(r.after.previewArtPresent, 0);
}

TEST_F(Preview, CancelRemovesAllPreviewArtAndRestoresTheRecordBitForBit) {
    // Art the user had before the filter ran stays; only the plug-in's changes go.
    sl::host::ArtNode existing;
    existing.type = SL_ART_PATH;
    existing.segments = {SLPathSegment{{10, 10}, {10, 10}, {10, 10}, 1},
                         SLPathSegment{{50, 60}, {50, 60}, {50, 60}, 1}};
    const SLArtHandle userArt = session().document().addArt(existing);
    ASSERT_NE(userArt, nullptr);

    FilterParams before = defaultRecord();
    before.dialogPage = 3;
    before.lineSets = 15;
    before.presetIndex = 4;
    before.viewZoom = 80.0f;
    before.reserved32 = 0x12345678;
    session().store(before);

    const DialogRun r = run({A::set(5, 40), A::chooseId(83, 12), A::press(81), A::press(91),
                             A::zoom(50), A::toggle(61), A::cancel()});
    EXPECT_EQ(r.result.getParameters, SL_ERR_CANCELLED);
    EXPECT_FALSE(r.result.wentOn);
    EXPECT_GT(r.last().art.size(), 1u);
    ASSERT_EQ(r.artAfter.size(), 1u);
    EXPECT_EQ(r.artAfter[0], userArt);
    EXPECT_TRUE(sameRecord(r.after, before));
    EXPECT_EQ(r.after.previewArtPresent, 0);
}

TEST_F(Preview, ShuffleWithPreviewOffOnlyRereadsTheItems) {
    const DialogRun r = run({A::toggle(3), A::press(80), A::press(80), A::accept()});
    ASSERT_GE(r.steps.size(), 4u);
    EXPECT_TRUE(sameArt(r.steps[3].art, r.steps[1].art));
    EXPECT_EQ(r.steps[3].draws, r.steps[1].draws);
    EXPECT_EQ(r.steps[3].redraws, r.steps[1].redraws);
}

TEST_F(Preview, ZoomFieldSetsTheFrontViewAndDrawsNothing) {
    const DialogRun r = run({A::zoom(50), A::accept()});
    ASSERT_GE(r.steps.size(), 2u);
    EXPECT_EQ(r.steps[1].record.viewZoom, 50.0f);
    EXPECT_FLOAT_EQ(session().document().views().at(0).zoom, 0.5f);
    EXPECT_TRUE(sameArt(r.steps[1].art, r.steps[0].art));
    EXPECT_EQ(r.steps[1].draws, r.steps[0].draws);
    EXPECT_EQ(r.after.viewZoom, 50.0f);
}

}  // namespace
}  // namespace stormlace::dialogtest
