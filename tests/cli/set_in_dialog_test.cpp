// --set while the dialog runs: typed into the field as a user would, in command-line order with
// the other dialog actions, with the dialog's enabling rules and preview; refused for a
// disabled item (naming the rule) and for a field no item edits.
#include <gtest/gtest.h>

#include <cstring>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

struct Saved {
    ToolResult run;
    FilterParams record{};
};

Saved generate(const ScratchFolder& folder, const std::vector<std::string>& options,
               const std::string& output = "art.svg") {
    std::vector<std::string> args{"generate", "--seed",        "3",        "-o",
                                  output,     "--save-params", "saved.bin"};
    args.insert(args.end(), options.begin(), options.end());
    Saved saved;
    saved.run = runTool(folder, args);
    EXPECT_EQ(saved.run.status, 0) << saved.run.err;
    if (saved.run.status == 0) saved.record = recordFrom(folder.read("saved.bin"));
    return saved;
}

TEST(SetInTheDialog, ComposesWithAPresetInCommandLineOrder) {
    ScratchFolder folder;
    const Saved after = generate(folder, {"--preset", "Color Tile", "--set", "lineSets=5"});
    EXPECT_EQ(after.record.lineSets, 5);
    EXPECT_EQ(after.record.presetIndex, 3);
    EXPECT_EQ(after.record.shapeFillColorMode, 3);  // the rest of the preset stays
    EXPECT_EQ(after.record.patternMode, 1);
    EXPECT_NE(after.run.out.find(": 5 line sets, "), std::string::npos) << after.run.out;
    // A preset after the --set resets it, as choosing the preset in the dialog would.
    const Saved before = generate(folder, {"--set", "lineSets=5", "--preset", "Color Tile"});
    EXPECT_EQ(before.record.lineSets, 70);
}

TEST(SetInTheDialog, ComposesWithTumble) {
    ScratchFolder folder;
    const FilterParams tumbled = generate(folder, {"--tumble"}).record;
    FilterParams typed = generate(folder, {"--tumble", "--set", "widthMin=7"}).record;
    EXPECT_EQ(typed.widthMin, 7.0f);
    typed.widthMin = tumbled.widthMin;
    EXPECT_EQ(std::memcmp(&typed, &tumbled, sizeof typed), 0)
        << "the tumble's other settings stay as it left them";
}

// A typed value is a user's change: with Preview on the dialog draws the art again, from the
// next run seed, exactly as when the record had the value from the start and Shuffle drew
// the next preview.
TEST(SetInTheDialog, ATypedValueDrawsANewPreview) {
    ScratchFolder folder;
    const Saved typed = generate(folder, {"--set", "lineSets=5"}, "typed.svg");
    folder.write("five.bin", folder.read("saved.bin"));
    const Saved shuffled = generate(folder, {"--params", "five.bin", "--shuffle"}, "shuffled.svg");
    EXPECT_EQ(std::memcmp(&typed.record, &shuffled.record, sizeof typed.record), 0);
    EXPECT_EQ(svgArt(folder.read("typed.svg")), svgArt(folder.read("shuffled.svg")));
    EXPECT_EQ(svgPaths(folder.read("typed.svg")).size(), 15u);
    EXPECT_NE(typed.run.out.find("seed 3, run seed 3984711379"), std::string::npos)
        << typed.run.out;
}

// Check boxes take their state, popups their entry, dialogPage presses the page's button.
TEST(SetInTheDialog, EachKindOfItemTakesItsValueAsAUserGivesIt) {
    ScratchFolder folder;
    const FilterParams record =
        generate(folder, {"--set", "linkStep=on", "--set", "shapeKind=Squares", "--set",
                          "dialogPage=3", "--set", "viewZoom=50"})
            .record;
    EXPECT_EQ(record.linkStep, 1);
    EXPECT_EQ(record.shapeKind, 1);
    EXPECT_EQ(record.dialogPage, 3);
    EXPECT_EQ(record.viewZoom, 50.0f);
}

struct Refusal {
    const char* name;
    std::vector<std::string> options;
    std::string message;  // the whole line
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class SetRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(SetRefused, WithOneLineNamingTheItemAndTheRuleAndNoOutput) {
    ScratchFolder folder;
    std::vector<std::string> args{"generate", "--seed", "3", "-o", "art.svg"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    expectRefused(runTool(folder, args), folder, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SetRefused,
    ::testing::Values(
        Refusal{"DisabledByACheckBox",
                {"--set", "linkStep=1", "--set", "stepY=5"},
                "--set stepY=5: item 10 (stepY) is disabled, enabled only when linkStep is off"},
        Refusal{"DisabledByAPopup",
                {"--set", "lineSwatchIndex=4"},
                "--set lineSwatchIndex=4: item 15 (lineSwatchIndex) is disabled, enabled only "
                "when lineColorMode is 6 ' To swatch' or 11 ' Alternate swatch'"},
        Refusal{"DisabledByAPreset",
                {"--preset", "Center", "--set", "layoutMode=3"},
                "--set layoutMode=3: item 42 (layoutMode) is disabled, enabled only when "
                "startAtRandom is on"},
        Refusal{"NoItemWhileTheDialogRuns",
                {"--set", "dialogBounds=10,10,600,400"},
                "--set dialogBounds: no dialog item edits this field, so it cannot be entered "
                "while the dialog runs (with --no-dialog it changes the record before Go)"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Enabled again by an earlier action, the item takes the value.
TEST(SetInTheDialog, AnItemEnabledByAnEarlierSetTakesItsValue) {
    ScratchFolder folder;
    const FilterParams record =
        generate(folder, {"--set", "lineColorMode=6", "--set", "lineSwatchIndex=4"}).record;
    EXPECT_EQ(record.lineColorMode, 6);
    EXPECT_EQ(record.lineSwatchIndex, 4);
}

// Without the dialog the record changes before Go, enabling rules or not.
TEST(SetInTheDialog, WithoutTheDialogTheRecordChangesBeforeGo) {
    ScratchFolder folder;
    const FilterParams record = generate(folder, {"--no-dialog", "--set", "linkStep=1", "--set",
                                                  "stepY=5", "--set", "dialogBounds=10,10,600,400"})
                                    .record;
    EXPECT_EQ(record.stepY, 5.0f);
    EXPECT_EQ(record.dialogBoundsRight, 600);
}

}  // namespace
}  // namespace stormlace::cli_test
