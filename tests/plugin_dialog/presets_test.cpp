// The presets menu: every preset's record against the preset base and its own changes.
#include <functional>

#include "dialog_session.h"
#include "records.h"

namespace stormlace::dialogtest {
namespace {

using A = ScriptAction;

// Describes each preset as a function that edits a record, then checks the plug-in against it. A
// test stores a starting record, picks the preset from popup 83 by its text, and builds the
// expected record from that same start: first the preset base, then the preset's own changes, then
// the fields the dialog's refresh sets. Because the two are compared as whole records, a field the
// plug-in touches without being listed here fails the test just as a missed one does.
struct PresetCase {
    int32_t id;
    const char* name;
    std::function<void(FilterParams&)> changes;
};

// GoogleTest finds this overload by argument type and uses it to name the failing preset.
void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.id << " '" << c.name << "'"; }

// Shared by presets 9, 10 and 11; a change here alters what all three expect.
void wavy(FilterParams& p) {
    p.lineSets = 70;
    p.stepX = 200.0f;
    p.stepY = 200.0f;
    p.lineAngle = 360.0f;
    p.randomLineAngle = 1;
    p.curvatureX = -120.0f;
    p.curvatureY = 120.0f;
}
// Shared by presets 12 and 13, which differ only in lineColorMode.
void bits(FilterParams& p) {
    p.shapeSizeMin = 0.0f;
    p.shapeSizeMax = 0.0f;
    p.stepX = 12.0f;
    p.stepY = 12.0f;
    p.stepMode = 1;
    p.widthMax = 40.0f;
    p.lineSets = 400;
}
void colourfulCenter(FilterParams& p) {
    p.lineAngle = 360.0f;
    p.stepX = 300.0f;
    p.stepY = 300.0f;
    p.startAtRandom = 0;
    p.randomLineAngle = 1;
    p.shapeFillColorMode = 3;
    p.lineSets = 70;
}

// The id serves twice, as the expected presetIndex and as the active popup entry. The name must
// match the popup text exactly, leading space included, since the entry is chosen by it. Reset has
// no changes, so it checks the base alone.
const std::vector<PresetCase> kPresets{
    {0, " Reset", [](FilterParams&) {}},
    {1, " Lines",
     [](FilterParams& p) {
         p.lineSets = 200;
         p.shapeSizeMin = 0.0f;
         p.shapeSizeMax = 0.0f;
     }},
    {2, " Hatch",
     [](FilterParams& p) {
         p.lineSets = 200;
         p.shapeSizeMin = 0.0f;
         p.shapeSizeMax = 0.0f;
         p.stepMode = 8;
     }},
    {3, " Color Tile",
     [](FilterParams& p) {
         p.lineSets = 70;
         p.shapeFillColorMode = 3;
         p.patternMode = 1;
     }},
    {4, " Squares",
     [](FilterParams& p) {
         p.lineSets = 46;
         p.shapeKind = 1;
     }},
    {5, " Thin",
     [](FilterParams& p) {
         p.widthMin = 2.0f;
         p.widthMax = 2.0f;
         p.strokeMin = 2.0f;
         p.strokeMax = 2.0f;
     }},
    {6, " Up-down",
     [](FilterParams& p) {
         p.lineSets = 60;
         p.stepX = 0.0f;
         p.stepY = 100.0f;
     }},
    {7, " Frame",
     [](FilterParams& p) {
         p.layoutMode = 8;
         p.lineSets = 100;
     }},
    {8, " WavyFrame",
     [](FilterParams& p) {
         p.layoutMode = 8;
         p.lineSets = 100;
         p.curvatureX = -120.0f;
         p.curvatureY = 120.0f;
     }},
    {9, " Wavy", wavy},
    {10, " Abstract fill",
     [](FilterParams& p) {
         wavy(p);
         p.shapeFillColorMode = 3;
     }},
    {11, " Abstract shape fill",
     [](FilterParams& p) {
         wavy(p);
         p.shapeFillColorMode = 3;
         p.shapeKind = 26;
     }},
    {12, " Bits", bits},
    {13, " Confetti",
     [](FilterParams& p) {
         bits(p);
         p.lineColorMode = 3;
     }},
    {14, " Center",
     [](FilterParams& p) {
         p.lineAngle = 360.0f;
         p.stepX = 200.0f;
         p.stepY = 200.0f;
         p.startAtRandom = 0;
         p.randomLineAngle = 1;
     }},
    {15, " Colorful center", colourfulCenter},
    {16, " Random distance center",
     [](FilterParams& p) {
         // Adds to the shared changes without overriding them: 70 line sets and steps of 300
         // remain, while shapeSizeMax and stepMode are new.
         colourfulCenter(p);
         p.shapeSizeMax = 70.0f;
         p.stepMode = 1;
     }},
};

class Presets : public DialogTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Presets, WriteTheBaseAndTheirChangesAndNothingElse) {
    const PresetCase& c = GetParam();
    const FilterParams start = farRecord();
    session().store(start);
    const DialogRun r = run({A::chooseText(83, c.name), A::accept()});
    ASSERT_TRUE(r.scriptError.empty()) << r.scriptError;
    ASSERT_GE(r.steps.size(), 2u);

    FilterParams expected = withPresetBase(start);
    // Must come after the base, which would otherwise overwrite the preset's own values.
    c.changes(expected);
    expected.presetIndex = c.id;
    // The refresh that follows regenerates the preview: Preview is on.
    expected.previewArtPresent = 1;
    // Art drawn while the dialog is open is a preview, not the final run.
    expected.finalRun = 0;
    EXPECT_TRUE(sameRecord(r.steps[1].record, expected));
    EXPECT_EQ(itemOf(r.steps[1].dialog, 83).activeEntry, c.id);
    EXPECT_GT(r.steps[1].redraws, r.steps[0].redraws);
}

INSTANTIATE_TEST_SUITE_P(EveryPreset, Presets, ::testing::ValuesIn(kPresets));

// Runs once without a preset case, so GetParam has no value to give here.
TEST_F(Presets, ChoosingAgainDiscardsChangesMadeSince) {
    // Between the two choices the script sets 5 line sets, switches Preview off and opens page 2.
    const DialogRun r = run({A::chooseId(83, 1), A::set(5, 5), A::toggle(3), A::press(91),
                             A::chooseId(83, 1), A::accept()});
    ASSERT_GE(r.steps.size(), 5u);
    const FilterParams& again = r.steps[5].record;
    // Back to the 200 of " Lines" rather than the 5 typed in between, and Preview is on again
    // although it had been switched off.
    EXPECT_EQ(again.lineSets, 200);
    EXPECT_EQ(again.preview, 1);
    EXPECT_EQ(again.dialogPage, 2);  // the page shown stays
    // Item 41 confirms on the dialog itself that page 2 is still showing, not just in the record.
    EXPECT_TRUE(itemOf(r.steps[5].dialog, 41).visible);
    EXPECT_EQ(r.after.presetIndex, 1);
}

}  // namespace
}  // namespace stormlace::dialogtest
