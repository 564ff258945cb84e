// The user's own presets (--save-preset, --preset NAME) in a versioned JSON file in the user's
// configuration folder, and the readable record that --params takes and --save-params writes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/param_fields.h"
#include "support/tool_process.h"
#include "support/web_skips.h"

namespace stormlace::cli_test {
namespace {

using nlohmann::json;

// Only builds the path; the file itself appears once a run has saved a preset or a test has
// written one there.
std::string presetsFile(const ScratchFolder& folder) {
    return folder.configFolder() + "/stormlace/presets.json";
}

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string, which json::parse then rejects with an exception, so a missing presets file fails
// the calling test.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs generate with a fixed seed and the given options last, then decodes the settings record
// that the run saved. Each call overwrites art.svg and saved.bin in the folder, so a test that
// reads art.svg afterwards sees the latest call's drawing.
FilterParams saved(const ScratchFolder& folder, const std::vector<std::string>& options) {
    std::vector<std::string> args{"generate", "--seed",        "3",        "-o",
                                  "art.svg",  "--save-params", "saved.bin"};
    args.insert(args.end(), options.begin(), options.end());
    const ToolResult run = runTool(folder, args);
    // This cannot be an ASSERT, because the function returns a value. After a failed run it still
    // goes on to read saved.bin, which may be left from an earlier call, so look at this failure
    // first.
    EXPECT_EQ(run.status, 0) << run.err;
    return recordFrom(folder.read("saved.bin"));
}

// The settings a preset carries, the same in both records (not the page shown, the zoom or the
// preset menu's choice, and not the plug-in's bookkeeping).
void expectSameSettings(const FilterParams& a, const FilterParams& b) {
    for (const auto& field : sl::host::paramFields()) {
        if (field.item == sl::host::kNoItem || field.name == "presetIndex" ||
            field.name == "viewZoom")
            continue;
        // Comparing the fields as text lets one loop cover integer, floating-point and boolean
        // fields alike, and a mismatch prints both values in readable form.
        EXPECT_EQ(sl::host::fieldText(a, field), sl::host::fieldText(b, field))
            << field.name;
    }
}

TEST(UserPresets, ASavedPresetIsChosenByNameLikeABuiltInOne) {
    ScratchFolder folder;
    // The same run saves the preset and the record, so made is the reference for what the preset
    // must bring back later.
    const FilterParams made =
        saved(folder, {"--preset", "Wavy", "--set", "lineSets=12", "--save-preset", "My Wavy"});
    const json file = json::parse(readAll(presetsFile(folder)));
    EXPECT_EQ(file["format"], "stormlace-presets");
    EXPECT_EQ(file["version"], 1);
    // The size is asserted before entry 0 is used, because indexing a const json array past its
    // end is undefined behaviour. The lineSets value of 12 comes from --set, so the preset holds
    // the settings after the options were applied, not those of the built-in it started from.
    ASSERT_EQ(file["presets"].size(), 1u);
    EXPECT_EQ(file["presets"][0]["name"], "My Wavy");
    EXPECT_EQ(file["presets"][0]["fields"]["lineSets"], 12);
    EXPECT_EQ(file["presets"][0]["fields"]["randomLineAngle"], true);

    // Chosen later, in any case, it fills the dialog with its settings at once.
    const FilterParams chosen = saved(folder, {"--preset", "my wavy"});
    expectSameSettings(chosen, made);
    // ... and composes with what follows it.
    EXPECT_EQ(saved(folder, {"--preset", "My Wavy", "--set", "lineSets=30"}).lineSets, 30);

    // Saving again under the name asks for --force, and then replaces it; another name adds
    // one.
    const ToolResult taken = runTool(folder, {"generate", "-o", "b.svg", "--save-preset", "my wavy"});
    EXPECT_EQ(taken.status, 1);
    // The message gives the name as typed and then as stored, which shows that names are matched
    // without regard to case.
    EXPECT_EQ(taken.err,
              "stormlace: --save-preset 'my wavy': you have a preset named 'My Wavy' already; "
              "--force replaces it\n");
    EXPECT_FALSE(folder.exists("b.svg"));
    saved(folder, {"--preset", "Bits", "--save-preset", "my wavy", "--force"});
    saved(folder, {"--save-preset", "Plain"});
    const json again = json::parse(readAll(presetsFile(folder)));
    // Two entries, not three, because 'my wavy' replaced 'My Wavy'. The replacement keeps its
    // place: entry 0 goes from 12 line sets to the 400 of Bits, and Plain is added after it.
    ASSERT_EQ(again["presets"].size(), 2u);
    EXPECT_EQ(again["presets"][0]["fields"]["lineSets"], 400);
    EXPECT_EQ(again["presets"][1]["name"], "Plain");
}

#if !defined(_WIN32)
// Saves run at once by separate processes (the tool, the studio, Inkscape's runs) are a
// read-modify-write each: under the file's lock every one of them lands.
TEST(UserPresets, TwelveSavesAtOnceKeepAllTwelve) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("the test starts threads of its own, and there are none");
    ScratchFolder folder;
    constexpr int kSaves = 12;
    // The shell starts the twelve tools at once and fails unless every one exits with 0.
    std::string script = "cd '" + folder.path() + "' || exit 9\nexport XDG_CONFIG_HOME='" +
                         folder.configFolder() + "'\npids=\n";
    // The number i goes into the seed, the output name, lineSets and the preset name, so an entry
    // can be checked against itself later. For i = 3 the line runs generate --seed 3 -o a3.svg
    // --set lineSets=3 --save-preset 'Saved 3' in the background and adds its process id to pids.
    for (int i = 1; i <= kSaves; ++i) {
        const std::string n = std::to_string(i);
        script += "'" STORMLACE_TOOL_PATH "' generate --seed " + n + " -o a" + n +
                  ".svg --set lineSets=" + n + " --save-preset 'Saved " + n +
                  "' >/dev/null 2>&1 &\npids=\"$pids $!\"\n";
    }
    // Each process is waited for by its id, because a bare wait returns 0 whatever the background
    // runs returned. One failure sets failed to 1, and the loop still waits for the rest, so no
    // tool is running when the file is read.
    script += "failed=0\nfor p in $pids; do wait $p || failed=1; done\nexit $failed\n";
    const std::string scriptFile = folder.configFolder() + "-saves.sh";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before sh opens it.
    std::ofstream(scriptFile) << script;
    const int status = std::system(("sh '" + scriptFile + "'").c_str());
    // Removed before the assertion, which would leave the test on failure and the script behind.
    std::filesystem::remove(scriptFile);
    ASSERT_EQ(status, 0);

    const json file = json::parse(readAll(presetsFile(folder)));
    // A save that read the file before another one's write landed, and wrote after it, would drop
    // that entry and leave fewer than twelve.
    ASSERT_EQ(file["presets"].size(), static_cast<size_t>(kSaves));
    std::set<std::string> names;
    // The saves may land in any order, so each entry is checked against its own number rather than
    // its position. The set catches repeats: twelve entries with one name twice would give a set
    // of eleven.
    for (const json& preset : file["presets"]) {
        const std::string name = preset["name"];
        names.insert(name);
        EXPECT_EQ("Saved " + std::to_string(preset["fields"]["lineSets"].get<int>()), name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kSaves));
}
#endif

// A preset keeps the swatches of the document it was saved from, so its swatch colour modes
// draw the same colours later; a run that gives the document other swatches is warned.
TEST(UserPresets, KeepTheirSwatches) {
    ScratchFolder folder;
    folder.write("warm.gpl", "GIMP Palette\n200 40 10 Rust\n250 180 20 Amber\n120 20 60 Wine\n");
    folder.write("cold.gpl", "GIMP Palette\n10 40 200 Navy\n20 180 250 Sky\n");
    // Shared by the saving run alone; the later runs repeat its seed but take the colour mode from
    // the preset, so only the swatches can change the drawing.
    const std::vector<std::string> made{"generate", "--seed", "2", "--set", "lineColorMode=4",
                                        "--swatches", "warm.gpl"};
    std::vector<std::string> save = made;
    save.insert(save.end(), {"-o", "made.svg", "--save-preset", "Warm"});
    ASSERT_EQ(runTool(folder, save).status, 0);
    const json file = json::parse(readAll(presetsFile(folder)));
    ASSERT_EQ(file["presets"][0]["swatches"].size(), 5u);  // [None], [Registration], the three
    EXPECT_EQ(file["presets"][0]["swatches"][2]["name"], "Rust");

    // No --swatches here, so the colours can only come from the preset. The error output must be
    // empty too, since nothing has displaced the saved swatches.
    const ToolResult chosen =
        runTool(folder, {"generate", "--seed", "2", "--preset", "Warm", "-o", "chosen.svg"});
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(chosen.err, "");
    EXPECT_EQ(svgArt(folder.read("chosen.svg")), svgArt(folder.read("made.svg")));

    // Swatches given on the command line win over the preset's. That is a warning and not a
    // refusal: the status stays 0 and the file is written, with different art.
    const ToolResult other = runTool(folder, {"generate", "--seed", "2", "--preset", "Warm",
                                              "--swatches", "cold.gpl", "-o", "cold.svg"});
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(other.err,
              "stormlace: warning: --preset 'Warm': its swatch colour modes now use this "
              "document's swatches, not those it was saved with\n");
    EXPECT_NE(svgArt(folder.read("cold.svg")), svgArt(folder.read("made.svg")));
}

TEST(UserPresets, AreDeletedAndRenamed) {
    ScratchFolder folder;
    saved(folder, {"--save-preset", "First"});
    saved(folder, {"--set", "lineSets=9", "--save-preset", "Second"});
    // Reads the file afresh at every call, so it shows what the last run left there, in the file's
    // order.
    auto names = [&] {
        std::vector<std::string> out;
        const json file = json::parse(readAll(presetsFile(folder)));
        for (const json& preset : file["presets"]) out.push_back(preset["name"]);
        return out;
    };
    ToolResult run = runTool(folder, {"presets", "--rename", "first", "Prime"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "renamed your preset 'first' to 'Prime'\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"Prime", "Second"}));

    // The clash is found although the case differs, and the message shows the stored spelling.
    run = runTool(folder, {"presets", "--rename", "Prime", "second"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "stormlace: --rename 'Prime' 'second': you have a preset named 'Second' already\n");
    run = runTool(folder, {"presets", "--delete", "Secnod"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "stormlace: --delete 'Secnod': you have no preset named 'Secnod'; did you mean "
              "'Second'?\n");
    // One check covers both refusals above: neither the failed rename nor the failed delete
    // changed the list.
    EXPECT_EQ(names(), (std::vector<std::string>{"Prime", "Second"}));

    run = runTool(folder, {"presets", "--delete", "second"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "deleted your preset 'second'\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"Prime"}));
    // First was saved without options and Second with lineSets=9, so 30 shows that Prime kept
    // First's settings through the rename and the deletion.
    EXPECT_EQ(saved(folder, {"--preset", "Prime"}).lineSets, 30);
}

// One refused command line. The message is searched for within the error line, so a case may give
// just the part that matters to it.
struct BadPreset {
    const char* name;
    std::string presetsFile;        // written first when not empty
    std::vector<std::string> args;  // after "generate -o art.svg"
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadPreset; without it a failing case would be printed as raw bytes.
void PrintTo(const BadPreset& c, std::ostream* out) { *out << c.name; }

class PresetRefused : public ::testing::TestWithParam<BadPreset> {};

TEST_P(PresetRefused, WithOneLineAndNothingWritten) {
    ScratchFolder folder;
    const BadPreset& c = GetParam();
    if (!c.presetsFile.empty()) {
        // An ofstream does not create folders, and no tool run has come before to make this one.
        std::filesystem::create_directories(folder.configFolder() + "/stormlace");
        std::ofstream(presetsFile(folder)) << c.presetsFile;
    }
    std::vector<std::string> args{"generate", "-o", "art.svg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolResult run = runTool(folder, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(run.errLines().size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(folder.entries().empty());
    // The presets file is not among folder.entries(), so it needs a check of its own. Where the
    // case wrote the file itself, its existence would prove nothing.
    if (c.presetsFile.empty()) {
        EXPECT_FALSE(std::filesystem::exists(presetsFile(folder)));
    }
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Refusals, PresetRefused,
    ::testing::Values(
        BadPreset{"PathSeparator",
                  "",
                  {"--save-preset", "mine/wavy"},
                  "--save-preset 'mine/wavy': a preset name cannot hold a path separator"},
        BadPreset{"BackslashSeparator",
                  "",
                  {"--save-preset", "..\\wavy"},
                  "a preset name cannot hold a path separator"},
        BadPreset{"EmptyName", "", {"--save-preset", "  "}, "--save-preset: the name is empty"},
        BadPreset{"ABuiltInName",
                  "",
                  {"--save-preset", "confetti"},
                  "--save-preset 'confetti': a built-in preset has that name"},
        BadPreset{"UnknownPreset",
                  "",
                  {"--preset", "Plaid"},
                  "--preset: no preset 'Plaid'; the presets are: 0 ' Reset'"},
        BadPreset{"DamagedFile",
                  "{\"format\": \"stormlace-presets\", \"version\": 1,",
                  {"--preset", "Mine"},
                  "presets.json:1:"},
        BadPreset{"NewerFile",
                  R"({"format": "stormlace-presets", "version": 2, "presets": []})",
                  {"--preset", "Mine"},
                  "version 2 was written by a newer stormlace; this one reads up to version 1"},
        BadPreset{"UnknownField",
                  R"({"format": "stormlace-presets", "version": 1,
                      "presets": [{"name": "Mine", "fields": {"lineCount": 3}}]})",
                  {"--preset", "Mine"},
                  "presets[0]: unknown field 'lineCount'"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The readable record: --save-params FILE.json writes it, --params takes it (a part of it
// too, the rest from the plug-in's defaults), and the SVG keeps it beside the binary record.
TEST(ReadableRecord, IsWrittenAndReadAsTheBinaryRecordIs) {
    ScratchFolder folder;
    const std::vector<std::string> made{
        "generate", "--seed", "3", "--preset", "Abstract shape fill", "--set", "curvatureX=-17.5"};
    // The two runs differ only in their output names and in the extension of the record file,
    // which selects JSON or binary.
    std::vector<std::string> asJson = made, asBinary = made;
    asJson.insert(asJson.end(), {"-o", "a.svg", "--save-params", "r.json"});
    asBinary.insert(asBinary.end(), {"-o", "b.svg", "--save-params", "r.bin"});
    ASSERT_EQ(runTool(folder, asJson).status, 0);
    ASSERT_EQ(runTool(folder, asBinary).status, 0);
    const FilterParams binary = recordFrom(folder.read("r.bin"));
    const json text = json::parse(folder.read("r.json"));
    EXPECT_EQ(text["format"], "stormlace-params");
    EXPECT_EQ(text["version"], 1);
    EXPECT_EQ(text["fields"]["curvatureX"], -17.5);
    EXPECT_EQ(text["fields"]["shapeKind"], 26);
    EXPECT_FALSE(text["fields"].contains("finalRun"));  // bookkeeping, not a setting
    // The same record back from either file.
    const FilterParams fromJson = saved(folder, {"--params", "r.json", "--no-dialog"});
    expectSameSettings(fromJson, binary);

    folder.write("part.json",
                 R"({"format": "stormlace-params", "version": 1, "fields": {"lineSets": 9}})");
    const FilterParams part = saved(folder, {"--params", "part.json", "--no-dialog"});
    EXPECT_EQ(part.lineSets, 9);
    EXPECT_EQ(part.stepX, 70.0f);  // the plug-in's default

    // This is the drawing of the latest saved() call, the one with part.json, hence 9 line sets.
    // The search starts at the settings element, and the comma in the pattern keeps a value such
    // as 90 from matching.
    const std::string svg = folder.read("art.svg");
    const size_t settings = svg.find("<stormlace:settings>");
    ASSERT_NE(settings, std::string::npos);
    EXPECT_NE(svg.find("\"lineSets\": 9,", settings), std::string::npos);
}

TEST(ReadableRecord, BadFilesAreRefusedNamingTheField) {
    ScratchFolder folder;
    struct Case {
        std::string text, message;
    };
    // The first three fail on a field (a fraction for an integer, a bookkeeping field, 900 above
    // the limit of 700), the last two on the header (another format's name, no version).
    const Case cases[] = {
        {R"({"format": "stormlace-params", "version": 1, "fields": {"lineSets": 2.5}})",
         "p.json: lineSets is an integer: give a whole number"},
        {R"({"format": "stormlace-params", "version": 1, "fields": {"finalRun": true}})",
         "p.json: finalRun is the plug-in's own bookkeeping, not a setting"},
        {R"({"format": "stormlace-params", "version": 1, "fields": {"lineSets": 900}})",
         "p.json: field lineSets holds 900, outside its range 1 .. 700"},
        {R"({"format": "stormlace-presets", "version": 1, "fields": {}})",
         "p.json: not a stormlace-params file"},
        {R"({"format": "stormlace-params", "fields": {}})",
         "p.json: \"version\" must be a whole number"},
    };
    // The same p.json is rewritten for each case, and EXPECT rather than ASSERT lets the remaining
    // cases run after a failure.
    for (const Case& c : cases) {
        folder.write("p.json", c.text);
        const ToolResult run = runTool(folder, {"generate", "--params", "p.json", "-o", "a.svg"});
        EXPECT_EQ(run.status, 1) << c.text;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(folder.exists("a.svg"));
    }
}

}  // namespace
}  // namespace stormlace::cli_test
