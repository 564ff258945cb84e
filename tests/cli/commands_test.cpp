// `stormlace fields`, `about` and `info`: what they read from the live plug-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "core/param_fields.h"
#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

// The field lines before the push buttons: name -> the rest of its line.
std::map<std::string, std::string> fieldLines(const ToolResult& run) {
    // The first empty line ends the field list, so nothing from the push button part gets into the
    // map. If a field name came twice, the later line would replace the earlier one.
    std::map<std::string, std::string> lines;
    for (const std::string& line : run.outLines()) {
        if (line.empty()) break;
        if (line[0] == ' ') continue;  // the field's note (fieldNotes)
        // The name runs up to the first blank and the rest keeps its leading blanks: "stepX   item
        // 9" gives the key "stepX" and the value "   item 9". A line without a blank would make
        // the second substr throw std::out_of_range.
        const size_t blank = line.find(' ');
        lines[line.substr(0, blank)] = line.substr(blank);
    }
    return lines;
}

// Each field's note, the indented line below it: its default, unit and meaning.
std::map<std::string, std::string> fieldNotes(const ToolResult& run) {
    std::map<std::string, std::string> notes;
    // Remembers the name from the last unindented line, since a note is printed below its field
    // and doesn't repeat the name.
    std::string field;
    for (const std::string& line : run.outLines()) {
        if (line.empty()) break;
        if (line[0] != ' ') {
            field = line.substr(0, line.find(' '));
        } else {
            // A field is expected to have one indented line; a second one would overwrite the
            // first here.
            notes[field] = line.substr(line.find_first_not_of(' '));
        }
    }
    return notes;
}

// The lines after "push buttons:", blanks squeezed.
std::vector<std::string> buttonLines(const ToolResult& run);

// A leading run shrinks to one blank and is not removed, which is why the expected field lines
// below start with a blank.
std::string squeeze(const std::string& text) {  // runs of blanks as one
    return std::regex_replace(text, std::regex(" +"), " ");
}

std::vector<std::string> buttonLines(const ToolResult& run) {
    std::vector<std::string> buttons;
    bool after = false;
    for (const std::string& line : run.outLines()) {
        // Tested before the flag is updated, so the heading "push buttons:" itself is not
        // collected. Once set, the flag stays set and the rest of the output is taken, empty lines
        // included.
        if (after) buttons.push_back(squeeze(line));
        after = after || line == "push buttons:";
    }
    return buttons;
}

// The text is compared for equality after squeezing, so a change of wording, range or page in the
// tool's output fails the row.
struct FieldRow {
    const char* name;
    const char* line;  // item, page and what it holds, blanks squeezed
};

TEST(FieldsCommand, ListsEveryDialogFieldWithItemPageAndRangeOrList) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"fields"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = fieldLines(run);
    // Every record field a dialog item edits appears once, and nothing else but dialogPage.
    size_t withItem = 0;
    // The expected names and item numbers come from the field table in core, so a field added
    // there with a dialog item must also appear in the tool's output.
    for (const auto& field : sl::host::paramFields()) {
        if (field.item == sl::host::kNoItem) continue;
        ++withItem;
        // Stops the test here if the name is missing, because the lines.at call that follows would
        // throw.
        ASSERT_TRUE(lines.count(std::string(field.name))) << field.name;
        // The blank after the number keeps item 6 from matching "item 61".
        EXPECT_NE(
            lines.at(std::string(field.name)).find("item " + std::to_string(field.item) + " "),
            std::string::npos)
            << field.name;
    }
    // With each field that has an item already found, an equal count rules out extra lines; the
    // one added is dialogPage.
    EXPECT_EQ(lines.size(), withItem + 1);

    const FieldRow rows[] = {
        {"lineSets", " item 5 page 1 Lines integer 1 .. 700"},
        {"stepX", " item 9 page 1 Lines real -1000 .. 1000"},
        {"linkStep", " item 61 page 1 Lines check box \"[L] Step distance (xy)\""},
        {"viewZoom", " item 4 all pages real 1 .. 500"},
        {"preview", " item 3 all pages check box \"Preview\""},
        {"rotateCenterX", " item 30 page 2 Apply real -500 .. 2000"},
        {"lineSwatchIndex", " item 15 page 2 Apply integer 0 .. 25"},
        {"shapeScale", " item 29 page 3 Shapes real 1 .. 700"},
        {"randomOpacity", " item 69 page 4 Settings check box \"Opacity [R]\""},
        {"dialogPage", " page buttons 90 91 92 93, integer 1 .. 4"},
    };
    for (const FieldRow& row : rows) EXPECT_EQ(squeeze(lines.at(row.name)), row.line) << row.name;
    // The list is too long for a row of the table, so its start, its last entry and its length are
    // checked separately.
    const std::string layout = squeeze(lines.at("layoutMode"));
    EXPECT_NE(layout.find("page 2 Apply list: 0 ' Density - document', 1 ' Bottom left corner ', "),
              std::string::npos);
    EXPECT_NE(layout.find(", 20 ' Starburst'"), std::string::npos);
    // Each entry's text stands between two quotes, so 42 quotes make 21 entries, numbered 0 to 20.
    EXPECT_EQ(std::count(lines.at("layoutMode").begin(), lines.at("layoutMode").end(), '\'') / 2,
              21);
}

// Every push button, with its item number and what it does; what a drag-adjust button sets
// is what a drag in the live dialog changed.
// Each field says its default (the plug-in's own), its unit and in a line what it means; the
// plug-in's bookkeeping is not listed at all.
TEST(FieldsCommand, SaysEachFieldsDefaultUnitAndMeaning) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"fields"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto notes = fieldNotes(run);
    // Both maps are built from the same output, so equal sizes mean no field was left without a
    // note.
    EXPECT_EQ(notes.size(), fieldLines(run).size());  // every field has one
    const std::pair<const char*, const char*> expected[] = {
        {"stepX", "default 70 (points): x step from a line's start to its end"},
        {"lineSets", "default 30 (count): line sets drawn in a run"},
        {"lineAngle", "default 0 (degrees): rotation of each line set about the rotateMode centre"},
        {"distanceFactorX", "default 100 (percent): the x step is multiplied by this after every "
                            "line set"},
        {"startAtRandom", "default on: each line set starts where layoutMode puts it (off: the "
                          "view centre)"},
        {"shapeKind", "default 0 'Circles': the shape drawn at the ends of the lines"},
        {"dialogPage", "default 1 (page): the page the dialog opens on"},
    };
    for (const auto& [field, note] : expected) {
        ASSERT_TRUE(notes.count(field)) << field;
        EXPECT_EQ(notes.at(field), note);
    }
    // Searches the whole output, so these names may not turn up in a note or a button line either.
    for (const char* internal : {"finalRun", "previewArtPresent", "reserved32", "dialogBounds"})
        EXPECT_EQ(run.out.find(internal), std::string::npos) << internal;
}

TEST(FieldsCommand, ListsThePushButtonsWithTheirItemsAndWhatTheyDo) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"fields"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> buttons = buttonLines(run);
    const std::vector<std::string> expected = {
        "Shuffle item 80 all pages draws the preview again with new random numbers (--shuffle)",
        "Tumble item 81 all pages random settings to start from (--tumble)",
        "Cancel item 2 all pages cancels the dialog, like --cancel",
        "page 2 item 91 all pages shows page 2 Apply (dialogPage=2)",
        "drag stepX item 162 page 1 Lines drag over the document to set stepX (item 9)",
        "drag lineSets item 160 page 1 Lines drag over the document to set lineSets (item 5)",
        "drag rotateCenterY item 176 page 2 Apply drag over the document to set rotateCenterY "
        "(item 31)",
        "drag shapeAngle item 174 page 3 Shapes drag over the document to set shapeAngle (item 28)",
        "OK item 1 all pages the dialog manager's accept button: ends the dialog like \"accept\""};
    // The order of the buttons is left open; the count below catches any extra or repeated line.
    for (const std::string& line : expected)
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), line), buttons.end()) << line;
    // 16 drag-adjust buttons, 4 page buttons, Shuffle, Tumble, Cancel and the accept button.
    EXPECT_EQ(buttons.size(), 24u) << run.out;
}

TEST(FieldsCommand, SwatchRangesFollowTheDocumentTheDialogOpensOn) {
    ScratchFolder folder;
    // With these three colours the swatch range ends at 5, while the default document in the first
    // test gives 0 .. 25 for lineSwatchIndex.
    folder.write("p.gpl", "GIMP Palette\n255 0 0 Red\n0 255 0 Green\n0 0 255 Blue\n");
    const ToolResult run = runTool(folder, {"fields", "--swatches", "p.gpl"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = fieldLines(run);
    for (const char* name : {"lineSwatchIndex", "shapeFillSwatchIndex", "shapeStrokeSwatchIndex"})
        EXPECT_NE(lines.at(name).find("integer 0 .. 5"), std::string::npos) << lines.at(name);
    // ... and so does what --set accepts.
    auto withSwatch = [&](const std::string& index) {
        // Each call is a fresh run with the same palette, so only the index differs between the
        // refused and the accepted one.
        return runTool(folder, {"generate", "--swatches", "p.gpl", "--set", "lineColorMode=6",
                                "--set", "lineSwatchIndex=" + index});
    };
    // Tests both sides of the upper bound: 6 is refused with the range named in the message, and 5
    // still runs.
    const ToolResult refused = withSwatch("6");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("0 .. 5"), std::string::npos) << refused.err;
    EXPECT_EQ(withSwatch("5").status, 0);
}

TEST(AboutCommand, PrintsTheAboutBoxTitleAndTexts) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"about"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = run.outLines();
    // Must hold before lines[0] is read.
    ASSERT_EQ(lines.size(), 9u) << run.out;  // the title and eight texts
    EXPECT_EQ(lines[0], "Stormlace Plug-in About");
    // The accept button's label and empty texts must not be printed among the about box's lines.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.empty() || l == "&OK"; }));
    EXPECT_EQ(run.err, "");
}

TEST(InfoCommand, PrintsPropertyListFilterMenuItemAndTheSuitesOfStartup) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"info", "--ledger"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& out = run.out;
    // Where an entry ends in a newline, the value must end there too, so "32" can't match a longer
    // number.
    for (const char* expected :
         {"'ADBE' 'kind' id 0: 'SPEA'\n", "'ADBE' 'ivrs' id 0: 2\n",
          "'ADBE' 'wx86' id 0: \"PluginMain\"\n",
          "declares: kind 'SPEA', interface version 2, entry PluginMain\n",
          "filter: \"Stormlace\", options 0\n",
          "menu item: \"Nimbo <Create>\" > \"Stormlace...\"\n",
          "suites acquired by the last message (SP Interface / Startup): 32\n", "  AI Art Suite ",
          "  ADM Tracker Suite ", "ledger:\n"})
        EXPECT_NE(out.find(expected), std::string::npos) << "missing: " << expected << "\n" << out;
    const size_t suites = out.find("Startup): 32\n");
    const size_t ledger = out.find("ledger:\n");
    // If the suites heading is missing, find returns npos, which is never less than another
    // position, so the test stops before substr could throw.
    ASSERT_LT(suites, ledger);
    const std::string suiteList = out.substr(suites, ledger - suites);
    // The cut starts inside the heading line, so its newline counts as well: 1 for the heading
    // plus 32 for one line per suite makes 33.
    EXPECT_EQ(std::count(suiteList.begin(), suiteList.end(), '\n'), 33);
    // Looks only from the ledger heading on, so the word appearing earlier in the output would not
    // satisfy it.
    EXPECT_NE(out.substr(ledger).find("Shutdown"), std::string::npos);
}

}  // namespace
}  // namespace stormlace::cli_test
