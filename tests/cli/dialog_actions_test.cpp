// The dialog actions, performed in the order given through the headless dialog, seen in the
// record the run leaves (--save-params) and in what it drew.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "support/case_name.h"
#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

// Runs the tool with a fixed seed and checks what a list of dialog actions leaves behind: the
// saved record, the summary line and the drawing. Most tests go through one helper, which adds the
// actions to a common command line, runs the tool in a scratch folder and reads the record back,
// so a test can compare two runs that differ only in their actions. The runs of one test usually
// share a folder, and each helper call overwrites the same art and record files. A test that needs
// earlier art must therefore read it before the next call. Runs that must fail, or that write
// under another name, call the tool directly.
struct Saved {
    ToolResult run;
    FilterParams record{};
};

Saved generate(const ScratchFolder& folder, std::vector<std::string> options) {
    std::vector<std::string> args{"generate", "--seed",        "3",        "-o",
                                  "art.svg",  "--save-params", "saved.bin"};
    // The options go last and keep their order, because the tool performs dialog actions in
    // command-line order and ActionOrder depends on it.
    args.insert(args.end(), options.begin(), options.end());
    Saved saved;
    saved.run = runTool(folder, args);
    // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value. After a failed run the code therefore still goes on to read saved.bin.
    EXPECT_EQ(saved.run.status, 0) << saved.run.err;
    saved.record = recordFrom(folder.read("saved.bin"));
    return saved;
}

// Compares the raw bytes of the whole struct, so any field that differs counts, as does any
// padding. Floats are compared by bit pattern: 0.0 and -0.0 differ here.
bool sameRecord(const FilterParams& a, const FilterParams& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The summary line up to the seed; a run seed may follow when the dialog drew more previews.
std::string summary(const FilterParams& record, size_t objects) {
    // Twelve line sets and 36 objects give "art.svg: 12 line sets, 36 objects, colours rgb, seed
    // 3". The text has no line end, so callers match it as a prefix. The 3 must agree with the
    // seed that generate() passes.
    return "art.svg: " + std::to_string(record.lineSets) + " line sets, " +
           std::to_string(objects) + " objects, colours rgb, seed 3";
}

bool startsWith(const std::string& text, const std::string& start) {
    // With a start position of 0, rfind can match only at the very beginning, which makes it a
    // prefix test that does not search the rest of the text.
    return text.rfind(start, 0) == 0;
}

struct PresetCase {
    const char* name;  // as typed
    int id;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The quotes make
// the blanks in a name such as "  wavy " visible in a failure message.
void PrintTo(const PresetCase& c, std::ostream* out) { *out << '\'' << c.name << '\''; }

class PresetAction : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetAction, ByNameOrIdChoosesThePresetInTheDialog) {
    ScratchFolder folder;
    // The record without any action is the baseline: it shows that the preset really changed
    // something beyond what the run would have saved anyway.
    const FilterParams plain = generate(folder, {}).record;
    const Saved byName = generate(folder, {"--preset", GetParam().name});
    const FilterParams named = byName.record;
    EXPECT_EQ(named.presetIndex, GetParam().id);
    EXPECT_FALSE(sameRecord(named, plain));
    // The object count comes from the drawing itself, so the summary is checked against what was
    // drawn. This has to happen before the run by id below, which overwrites art.svg.
    EXPECT_TRUE(startsWith(byName.run.out, summary(named, svgPaths(folder.read("art.svg")).size())))
        << byName.run.out;
    const FilterParams byId = generate(folder, {"--preset", std::to_string(GetParam().id)}).record;
    EXPECT_TRUE(sameRecord(byId, named));
}

// The cases cover exact spelling, surrounding blanks, other letter case and a name of several
// words. Each id is what the name must resolve to, and the test also types that id as a number.
INSTANTIATE_TEST_SUITE_P(Presets, PresetAction,
                         ::testing::Values(PresetCase{"Wavy", 9}, PresetCase{"  wavy ", 9},
                                           PresetCase{"CONFETTI", 13}, PresetCase{"lines", 1},
                                           PresetCase{"Random distance center", 16}),
                         [](const auto& testInfo) {
                             // GoogleTest allows no blanks in the name of a parameterised case,
                             // and some of these presets have them, so the raw name cannot be used
                             // as it is.
                             return stormlace::test::caseNameFrom(testInfo.param.name);
                         });

TEST(TumbleAction, RewritesTheRecordFromTheRandomSourceReproducibly) {
    ScratchFolder folder;
    const FilterParams plain = generate(folder, {}).record;
    const FilterParams once = generate(folder, {"--tumble"}).record;
    const FilterParams again = generate(folder, {"--tumble"}).record;
    // The second tumble must differ from the first, which shows that it draws further values from
    // the random source instead of starting again from the seed.
    const FilterParams twice = generate(folder, {"--tumble", "--tumble"}).record;
    EXPECT_FALSE(sameRecord(once, plain));
    EXPECT_TRUE(sameRecord(once, again));
    EXPECT_FALSE(sameRecord(twice, once));
}

// Cancelling undoes everything the dialog did, --set included (it is typed into the dialog):
// the record is the one the dialog opened with, the document is written unchanged.
TEST(CancelAction, RestoresTheRecordAndWritesTheDocumentUnchanged) {
    ScratchFolder folder;
    folder.write("in.json", R"({"page": {"width": 300, "height": 300}, "art": [{"type": "path",
        "closed": true, "selected": false, "segments": [[10,10,10,10,10,10,1],
        [40,10,40,10,40,10,1], [40,30,40,30,40,30,1]]}]})");
    const Saved cancelled = generate(folder, {"--input", "in.json", "--set", "lineSets=50",
                                              "--preset", "Wavy", "--tumble", "--cancel"});
    // A cancelled run prints its own summary without line set or object counts, so the whole line
    // is compared here instead of a prefix from summary().
    EXPECT_EQ(cancelled.run.out, "art.svg: dialog cancelled, the document unchanged, seed 3\n");
    // These are the values from before the actions: 30 instead of the typed 50, no trace of preset
    // 9, and no preview marked as present.
    EXPECT_EQ(cancelled.record.lineSets, 30);
    EXPECT_EQ(cancelled.record.presetIndex, 0);
    EXPECT_EQ(cancelled.record.previewArtPresent, 0);
    // Kept in memory because every scripted run in the loop below writes art.svg again.
    const std::string unchanged = folder.read("art.svg");
    EXPECT_EQ(svgPaths(unchanged).size(), 1u);  // the input's triangle alone
    // A script's own "cancel", and pressing item 2 (Cancel), end the dialog the same way.
    folder.write("cancel.json", R"([{"set": "lineSets", "value": 9}, "cancel"])");
    folder.write("press2.json", R"([{"set": "lineSets", "value": 9}, {"press": 2}])");
    folder.write("pressCancel.json", R"([{"press": "Cancel"}])");
    for (const char* script : {"cancel.json", "press2.json", "pressCancel.json"}) {
        // Where a script sets 9, there are two edits to undo, the 50 from the command line and the
        // 9. All three scripts must still end with the record of the longer cancelled run above.
        const Saved scripted = generate(
            folder, {"--input", "in.json", "--set", "lineSets=50", "--dialog-script", script});
        EXPECT_TRUE(sameRecord(scripted.record, cancelled.record)) << script;
        EXPECT_EQ(scripted.run.out, cancelled.run.out) << script;
        EXPECT_EQ(folder.read("art.svg"), unchanged) << script;
    }
    // Nothing may follow the press that ended the dialog.
    const ToolResult after = runTool(
        folder, {"generate", "--dialog-script", "press2.json", "--shuffle", "-o", "late.svg"});
    // The helper is not used for this run because it expects status 0. The message must name both
    // the option that came too late and the press that ended the dialog, and no file may be
    // written.
    EXPECT_EQ(after.status, 1);
    EXPECT_NE(after.err.find("--shuffle comes after the dialog has ended (press item 2)"),
              std::string::npos)
        << after.err;
    EXPECT_FALSE(folder.exists("late.svg"));
}

// Pressing item 1, the dialog manager's own accept button ("OK"), accepts like "accept".
TEST(AcceptAction, PressingTheManagersAcceptItemAcceptsTheDialog) {
    ScratchFolder folder;
    folder.write("accept.json", R"([{"set": "lineSets", "value": 9}, "accept"])");
    folder.write("press1.json", R"([{"set": "lineSets", "value": 9}, {"press": 1}])");
    folder.write("pressOk.json", R"([{"set": "lineSets", "value": 9}, {"press": "OK"}])");
    const Saved accepted = generate(folder, {"--dialog-script", "accept.json"});
    // Read before the loop, whose runs overwrite art.svg. The scripts differ only in their last
    // action, so any difference in record, output or art comes from the way the dialog was ended.
    const std::string art = folder.read("art.svg");
    // A cancelled dialog would have left 30 here, so the 9 shows that the edit was kept.
    EXPECT_EQ(accepted.record.lineSets, 9);
    for (const char* script : {"press1.json", "pressOk.json"}) {
        const Saved pressed = generate(folder, {"--dialog-script", script});
        EXPECT_TRUE(sameRecord(pressed.record, accepted.record)) << script;
        EXPECT_EQ(pressed.run.out, accepted.run.out) << script;
        EXPECT_EQ(folder.read("art.svg"), art) << script;
    }
}

TEST(ScriptAction, ActsOnItemsByFieldNameOrNumber) {
    ScratchFolder folder;
    // The script mixes field names with item numbers and has no closing "accept". Its edits are
    // kept all the same, as the checks on the saved record show.
    folder.write("script.json", R"([
        {"set": "lineSets", "value": 12},
        {"toggle": "linkStep"},
        {"choose": "shapeKind", "entry": " squares"},
        {"set": 8, "value": 5000},
        {"press": 92},
        {"zoom": 50}
    ])");
    const Saved saved = generate(folder, {"--dialog-script", "script.json"});
    EXPECT_EQ(saved.record.lineSets, 12);
    EXPECT_NE(saved.record.linkStep, 0);
    // The entry was typed as " squares" in lower case and still selects entry 1, ' Squares'.
    EXPECT_EQ(saved.record.shapeKind, 1);
    EXPECT_EQ(saved.record.widthMax, 100.0f);  // typed 5000, clamped by the spin field
    EXPECT_EQ(saved.record.dialogPage, 3);
    EXPECT_EQ(saved.record.viewZoom, 50.0f);
    // 36 objects are 12 line sets of three: a line and a shape at each of its ends.
    EXPECT_TRUE(startsWith(saved.run.out, summary(saved.record, 36))) << saved.run.out;
    // Squares are closed four-corner paths.
    const auto paths = svgPaths(folder.read("art.svg"));
    // An ASSERT, because the checks below index into the list. Path 0 is the line of the first
    // set, so path 1 is its first shape; a circle there would have four curves instead of none.
    ASSERT_EQ(paths.size(), 36u);
    EXPECT_TRUE(paths[1].closed);
    EXPECT_EQ(paths[1].curves, 0);
}

// An entry typed with a line end left on it (a script written on Windows) is the entry, in
// the check of the script and in the running dialog alike; a name that matches no entry is
// refused before anything is drawn, in one line naming the entries.
TEST(ScriptAction, ChoosesAnEntryByOneRuleBeforeAndWhileTheDialogRuns) {
    ScratchFolder folder;
    folder.write("plain.json", R"([{"choose": "shapeKind", "entry": "Squares"}])");
    const Saved plain = generate(folder, {"--dialog-script", "plain.json"});
    ASSERT_EQ(plain.record.shapeKind, 1);
    const std::string art = folder.read("art.svg");
    // In these raw strings the backslashes reach the file unchanged. It is the JSON parser that
    // turns \r, \t and \n into the real control characters.
    for (const char* typed : {R"(squares\r)", R"(\tSQUARES\r\n)", R"( Squares)"}) {
        SCOPED_TRACE(typed);
        folder.write("typed.json",
                     std::string(R"([{"choose": "shapeKind", "entry": ")") + typed + "\"}]");
        const Saved saved = generate(folder, {"--dialog-script", "typed.json"});
        EXPECT_EQ(saved.run.err, "");
        EXPECT_TRUE(sameRecord(saved.record, plain.record));
        EXPECT_EQ(folder.read("art.svg"), art);
    }
    // A vertical tab is not dropped the way the line ends and tab above are, and the message shows
    // it in escaped form. A blank inside a name counts as well, so "squa res" is not "squares".
    const struct {
        const char* typed;  // as the script's JSON gives it
        const char* said;   // as the message shows it
    } unknown[] = {{R"(squares\u000b)", R"(squares\x0b)"}, {"squa res", "squa res"}};
    for (const auto& u : unknown) {
        SCOPED_TRACE(u.typed);
        // A folder of its own, since the outer one already holds art.svg from the earlier runs and
        // the check that nothing was drawn would fail there.
        ScratchFolder empty;
        empty.write("typed.json",
                    std::string(R"([{"choose": "shapeKind", "entry": ")") + u.typed + "\"}]");
        const ToolResult run =
            runTool(empty, {"generate", "--dialog-script", "typed.json", "-o", "art.svg"});
        EXPECT_EQ(run.status, 1);
        ASSERT_EQ(run.errLines().size(), 1u) << run.err;
        // The message gives the item number, 44, although the script used the field name. Only the
        // beginning is compared, up to the second entry, so the rest of the popup's list is left
        // open.
        const std::string says = "stormlace: typed.json: action 1: cannot choose in item 44 the "
                                 "entry \"" +
                                 std::string(u.said) +
                                 "\": the popup has no such entry; its entries are: 0 ' Circles', "
                                 "1 ' Squares', ";
        EXPECT_EQ(run.err.substr(0, says.size()), says);
        EXPECT_FALSE(empty.exists("art.svg"));
    }
}

// A fill puts several values in at once, popups by entry id, items by number or field name;
// the dialog is notified once, so the run draws the record the fill made.
TEST(ScriptAction, FillsSeveralItemsByNumberOrFieldName) {
    ScratchFolder folder;
    // The two scripts must stay in step: items 5, 46 and 8 are lineSets, stepMode and widthMax.
    // The final comparison of whole records relies on that.
    folder.write("numbers.json", R"([{"fill": [[5, 12], [46, 8], [8, 5000]]}])");
    folder.write("names.json",
                 R"([{"fill": [["lineSets", 12], ["stepMode", 8], ["widthMax", 5000]]}])");
    const Saved byNumber = generate(folder, {"--dialog-script", "numbers.json"});
    EXPECT_EQ(byNumber.record.lineSets, 12);
    EXPECT_EQ(byNumber.record.stepMode, 8);
    EXPECT_EQ(byNumber.record.widthMax, 100.0f);  // clamped by the spin field
    EXPECT_TRUE(startsWith(byNumber.run.out, summary(byNumber.record, 36))) << byNumber.run.out;
    const Saved byName = generate(folder, {"--dialog-script", "names.json"});
    EXPECT_TRUE(sameRecord(byName.record, byNumber.record));
}

TEST(ScriptAction, DragsAdjustTheirFieldOnlyWhileTheButtonIsHeld) {
    ScratchFolder folder;
    const FilterParams plain = generate(folder, {}).record;
    // Both scripts drag the same item to the same point and differ only in the button, so a change
    // in stepX can come only from its being held.
    folder.write("held.json", R"([{"drag": 162, "to": [500, 300]}])");
    folder.write("hover.json", R"([{"drag": 162, "to": [500, 300], "button": false}])");
    const FilterParams held = generate(folder, {"--dialog-script", "held.json"}).record;
    const FilterParams hover = generate(folder, {"--dialog-script", "hover.json"}).record;
    EXPECT_NE(held.stepX, plain.stepX);
    EXPECT_EQ(hover.stepX, plain.stepX);
}

TEST(ActionOrder, ActionsRunInTheOrderOfTheCommandLine) {
    ScratchFolder folder;
    folder.write("sets.json", R"([{"set": "lineSets", "value": 12}])");
    const FilterParams preset = generate(folder, {"--preset", "Confetti"}).record;
    // If the preset itself had 12 line sets, the checks below could not tell which action came
    // last.
    ASSERT_NE(preset.lineSets, 12);
    const FilterParams presetThenScript =
        generate(folder, {"--preset", "Confetti", "--dialog-script", "sets.json"}).record;
    const FilterParams scriptThenPreset =
        generate(folder, {"--dialog-script", "sets.json", "--preset", "Confetti"}).record;
    // With the script last, its 12 replaces the preset's value while presetIndex stays 13. With
    // the preset last, the record equals that of the preset alone, so nothing of the script is
    // left.
    EXPECT_EQ(presetThenScript.lineSets, 12);
    EXPECT_EQ(presetThenScript.presetIndex, 13);
    EXPECT_TRUE(sameRecord(scriptThenPreset, preset));
}

TEST(ShuffleAction, DrawsAnotherPreviewWithTheSameRecord) {
    ScratchFolder folder;
    const Saved plain = generate(folder, {});
    const std::string plainArt = svgArt(folder.read("art.svg"));
    const Saved shuffled = generate(folder, {"--shuffle"});
    // The record must be identical while the art differs: a shuffle changes the random draw, not
    // the settings.
    EXPECT_TRUE(sameRecord(shuffled.record, plain.record));
    EXPECT_NE(svgArt(folder.read("art.svg")), plainArt);
}

TEST(NoDialog, GoesWithTheStoredRecordAndDrawsWhatTheDialogWouldPreview) {
    ScratchFolder folder;
    const Saved preset = generate(folder, {"--preset", "Wavy"});
    // Copied under another name because the next generate() call overwrites saved.bin with its own
    // record.
    folder.write("wavy.bin", folder.read("saved.bin"));
    // The dialog's first preview and a Go without the dialog draw the same record from the
    // same seed.
    const Saved dialog = generate(folder, {"--params", "wavy.bin"});
    const ToolResult go = runTool(
        folder, {"generate", "--seed", "3", "-o", "go.svg", "--params", "wavy.bin", "--no-dialog"});
    ASSERT_EQ(go.status, 0) << go.err;
    // Dropping "art.svg: " and putting "go.svg: " in its place leaves the rest of the two summary
    // lines to match exactly, seed part and line end included.
    EXPECT_EQ(go.out, "go.svg: " + dialog.run.out.substr(std::strlen("art.svg: ")));
    EXPECT_EQ(dialog.record.lineSets, preset.record.lineSets);
    EXPECT_EQ(svgArt(folder.read("go.svg")), svgArt(folder.read("art.svg")));
}

TEST(NoDialog, AStoredPreviewFlagDoesNotStopTheFreshDocumentFromBeingDrawn) {
    ScratchFolder folder;
    FilterParams record = generate(folder, {}).record;
    // Set by hand to stand for a record saved while a preview was on the page. The full 30 line
    // sets must still be drawn.
    record.previewArtPresent = 1;
    folder.write("flagged.bin", recordBytes(record));
    const ToolResult go = runTool(folder, {"generate", "--seed", "3", "-o", "go.svg", "--params",
                                           "flagged.bin", "--no-dialog"});
    ASSERT_EQ(go.status, 0) << go.err;
    EXPECT_EQ(go.out, "go.svg: 30 line sets, 90 objects, colours rgb, seed 3\n");
}

}  // namespace
}  // namespace stormlace::cli_test
