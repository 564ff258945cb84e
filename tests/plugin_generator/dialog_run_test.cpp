// Runs inside a filter operation with the dialog: the previews the dialog asks for, the Go
// that follows, and the selected objects that the shape kind " Selected" copies.
#include <vector>

#include "support/plugin_session.h"

namespace stormlace::test {
namespace {

using sl::host::ScriptAction;
using DialogRunTest = PluginTest;

constexpr int32_t kLineSetsItem = 5;
constexpr int32_t kPreviewItem = 3;

// The dialog's preview draws the art and asks for a redraw; the Go after it keeps that art
// without a draw of its own.
TEST_F(DialogRunTest, GoKeepsThePreviewsArt) {
    FilterParams p = defaultRecord();
    p.lineSets = 5;
    const PluginSession::DialogOutcome out = session().runWithDialog(p, {}, {0.5f});
    EXPECT_EQ(out.scriptError, "");
    EXPECT_EQ(out.getParameters, 0);
    EXPECT_EQ(out.go, 0);
    EXPECT_GT(out.previewDraws, 0u);
    EXPECT_GE(out.redraws, 1u);
    EXPECT_EQ(out.drawsAtGo, 0u);
    EXPECT_EQ(session().art().size(), 15u);
    EXPECT_EQ(session().stored().previewArtPresent, 0);
}

// A changed setting replaces the last preview's art instead of adding to it.
TEST_F(DialogRunTest, EachPreviewReplacesTheLast) {
    FilterParams p = defaultRecord();
    p.lineSets = 5;
    const PluginSession::DialogOutcome out =
        session().runWithDialog(p, {ScriptAction::set(kLineSetsItem, 2)}, {0.5f});
    EXPECT_EQ(out.scriptError, "");
    EXPECT_GE(out.redraws, 2u);
    EXPECT_EQ(out.drawsAtGo, 0u);
    EXPECT_EQ(session().art().size(), 6u);
}

// With the preview switched off the Go draws afresh, once.
TEST_F(DialogRunTest, GoDrawsWhenNoPreviewIsPresent) {
    FilterParams p = defaultRecord();
    p.lineSets = 5;
    const PluginSession::DialogOutcome out =
        session().runWithDialog(p, {ScriptAction::toggleTo(kPreviewItem, false)}, {0.5f});
    EXPECT_EQ(out.scriptError, "");
    EXPECT_GT(out.drawsAtGo, 0u);
    EXPECT_EQ(session().art().size(), 15u);
}

class SelectedShapeTest : public DialogRunTest {
protected:
    void SetUp() override {
        DialogRunTest::SetUp();
        addSelection();
    }

    // Three selected objects, bottom to top: a triangle (the first), a square, a pentagon.
    void addSelection() {
        session().addPath({{10, 10}, {40, 10}, {25, 40}}, true);
        session().addPath({{100, 100}, {120, 100}, {120, 120}, {100, 120}}, true);
        session().addPath({{200, 200}, {220, 200}, {225, 215}, {210, 225}, {195, 215}}, true);
    }
};

// Every line end gets a copy of the first selected object, its bounds centre on the end
// point plus the jitter (drawn after the copy is made), also with a size range of 0 to 0.
TEST_F(SelectedShapeTest, CopiesOfTheFirstSelectedObjectAtBothEnds) {
    for (float sizeMax : {40.0f, 0.0f}) {
        SCOPED_TRACE(::testing::Message() << "sizes up to " << sizeMax);
        session().clearArt();
        addSelection();
        FilterParams p = defaultRecord();
        p.lineSets = 2;
        p.shapeKind = 27;
        p.shapeSizeMin = 0.0f;
        p.shapeSizeMax = sizeMax;
        p.shapeJitterX = 10.0f;
        p.shapeJitterY = 20.0f;
        const PluginSession::DialogOutcome out = session().runWithDialog(p, {}, {0.5f});
        EXPECT_EQ(out.scriptError, "");
        const std::vector<ArtInfo> art = session().art();
        ASSERT_EQ(art.size(), 3u + 2u * 3u);
        EXPECT_EQ(art[0].segmentCount(), 3u);  // the originals stay where they were
        EXPECT_EQ(art[1].segmentCount(), 4u);
        EXPECT_EQ(art[2].segmentCount(), 5u);
        EXPECT_TRUE(pointNear(art[0].centre(), {25.0f, 25.0f}));
        for (int set = 0; set < 2; ++set) {
            SCOPED_TRACE(set);
            const ArtInfo& line = art[3 + 3 * set];
            ASSERT_EQ(line.segmentCount(), 2u);
            EXPECT_TRUE(pointNear(line.anchor(0), {300.0f, 400.0f}));
            for (int end = 0; end < 2; ++end) {
                const ArtInfo& copy = art[4 + 3 * set + end];
                EXPECT_EQ(copy.segmentCount(), 3u);
                EXPECT_TRUE(pointNear(copy.centre(),
                                      {line.anchor(end).h + 5.0f, line.anchor(end).v + 10.0f}));
                EXPECT_NEAR(copy.width(), 30.0f, 1e-3f);  // the size plays no part
            }
        }
    }
}

// A run that fails gives the selection back: the next preview of the same dialog has none,
// so " Selected" draws circles.
TEST_F(SelectedShapeTest, FailedRunReleasesTheSelection) {
    FilterParams p = defaultRecord();
    p.lineSets = 2;
    p.shapeKind = 27;
    session().document().setLayerLocked(true);  // the first preview cannot create its path
    const PluginSession::DialogOutcome out = session().runWithDialog(
        p, {ScriptAction::set(kLineSetsItem, 1)}, {0.5f}, [this](size_t step) {
            if (step == 0) session().document().setLayerLocked(false);
        });
    EXPECT_EQ(out.scriptError, "");
    const std::vector<ArtInfo> art = session().art();
    ASSERT_EQ(art.size(), 3u + 3u);
    EXPECT_EQ(art[3].segmentCount(), 2u);  // the line
    EXPECT_EQ(art[4].segmentCount(), 4u);  // circles, not copies of the triangle
    EXPECT_EQ(art[5].segmentCount(), 4u);
    EXPECT_NEAR(art[4].width(), 25.0f, 1e-3f);
}

}  // namespace
}  // namespace stormlace::test
