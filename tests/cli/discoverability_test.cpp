// What a new user finds out from the tool itself: the help pages and the dialog-script
// format with a working example, the presets it knows, and standard input and output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/tool_process.h"
#include "support/web_skips.h"

namespace stormlace::cli_test {
namespace {

// The example of `stormlace help dialog-script`, run as it stands, does what it says.
TEST(Help, TheDialogScriptPageHasAnExampleThatRuns) {
    ScratchFolder folder;
    const ToolResult page = runTool(folder, {"help", "dialog-script"});
    ASSERT_EQ(page.status, 0) << page.err;
    for (const char* words : {"\"set\"", "\"toggle\"", "\"choose\"", "\"press\"", "\"drag\"",
                              "\"zoom\"", "\"fill\"", "\"accept\"", "pressing item 2"})
        EXPECT_NE(page.out.find(words), std::string::npos) << words;
    // The example is cut out of the page's text: from the first '[' after "Example:" up to and
    // including the closing "accept"].
    const size_t example = page.out.find("Example:");
    ASSERT_NE(example, std::string::npos);
    const size_t begin = page.out.find('[', example);
    const size_t end = page.out.find("\"accept\"]", begin);
    // This covers a missing '[' too: begin would then be npos, and a search that starts there
    // finds nothing.
    ASSERT_NE(end, std::string::npos);
    // The 9 is the length of the text "accept"] with its quotes and bracket, so the file ends with
    // the bracket that closes the JSON array.
    folder.write("wavy.json", page.out.substr(begin, end + 9 - begin));
    const ToolResult run =
        runTool(folder, {"generate", "--seed", "3", "--dialog-script", "wavy.json", "-o",
                         "wavy.svg", "--save-params", "wavy.bin"});
    ASSERT_EQ(run.status, 0) << run.err;
    const FilterParams record = recordFrom(folder.read("wavy.bin"));
    // These values repeat what the example on the help page sets, so a change to that example
    // needs a change here.
    EXPECT_EQ(record.presetIndex, 9);
    EXPECT_EQ(record.lineSets, 12);
    EXPECT_EQ(record.shapeKind, 1);
    // generate's own help points to the page.
    const ToolResult help = runTool(folder, {"generate", "--help"});
    EXPECT_NE(help.out.find("stormlace help dialog-script"), std::string::npos);
}

TEST(Help, AnUnknownTopicIsRefusedNamingTheTopics) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"help", "colours"});
    EXPECT_EQ(run.status, 1);
    // The message repeats the unknown word and lists the valid topics, so a new help topic can
    // change this text.
    EXPECT_NE(run.err.find("help: no topic 'colours'; the topics are: dialog-script, generate"),
              std::string::npos)
        << run.err;
}

TEST(PresetsCommand, ListsTheBuiltInPresetsThenTheUsersOwn) {
    ScratchFolder folder;
    const ToolResult none = runTool(folder, {"presets"});
    ASSERT_EQ(none.status, 0) << none.err;
    const std::vector<std::string> lines = none.outLines();
    ASSERT_EQ(lines.size(), 20u) << none.out;  // a heading, 17 presets, a heading, "none yet"
    EXPECT_EQ(lines[0], "built-in presets (--preset NAME or ID):");
    EXPECT_EQ(lines[1], "   0  Reset");
    EXPECT_EQ(lines[4], "   3  Color Tile");
    EXPECT_EQ(lines[17], "  16  Random distance center");
    // The heading contains the path of the scratch configuration folder, which is why it is
    // checked in two parts, a prefix and the file name.
    EXPECT_EQ(lines[18].rfind("your presets (--save-preset NAME), in " + folder.configFolder(), 0),
              0u)
        << lines[18];
    EXPECT_NE(lines[18].find("presets.json:"), std::string::npos) << lines[18];
    EXPECT_EQ(lines[19], "      none yet");

    // Saving a preset is a side effect of an ordinary run. It has to succeed first, or the listing
    // below would have nothing to add.
    ASSERT_EQ(
        runTool(folder, {"generate", "--seed", "2", "--save-preset", "Mine", "-o", "a.svg"}).status,
        0);
    const ToolResult names = runTool(folder, {"presets", "--names"});
    ASSERT_EQ(names.status, 0) << names.err;
    // Without headings there are 17 built-in names and the new one. The index is now the id
    // itself, so Wavy is at 9 and the user's preset follows at 17.
    ASSERT_EQ(names.outLines().size(), 18u);
    EXPECT_EQ(names.outLines()[9], "Wavy");
    EXPECT_EQ(names.outLines()[17], "Mine");
}

TEST(StandardStreams, DashOutputWritesTheArtToStandardOutputAndTheSummaryToStandardError) {
    ScratchFolder folder;
    const ToolResult file = runTool(folder, {"generate", "--seed", "4", "-o", "a.svg"});
    ASSERT_EQ(file.status, 0) << file.err;
    const ToolResult piped = runTool(folder, {"generate", "--seed", "4", "-o", "-"});
    ASSERT_EQ(piped.status, 0) << piped.err;
    // Equal byte for byte, so the summary must not get into standard output, where it would spoil
    // the SVG.
    EXPECT_EQ(piped.out, folder.read("a.svg"));
    EXPECT_EQ(piped.err, "standard output: 30 line sets, 90 objects, colours rgb, seed 4\n");
    // The piped run leaves no file behind, not even one named "-".
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"a.svg"});
    // --format chooses the format.
    const ToolResult json =
        runTool(folder, {"generate", "--seed", "4", "-o", "-", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // 30 line sets of one line and two circles make 90 objects.
    EXPECT_EQ(nlohmann::json::parse(json.out)["art"].size(), 90u);
    const ToolResult unknown = runTool(folder, {"generate", "-o", "-", "--format", "gif"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err,
              "stormlace: --format: unknown output format 'gif' (use .svg, .json, .png, .pdf, .hpgl or .gcode)\n");
}

TEST(StandardStreams, DashInputReadsTheDocumentFromStandardInput) {
    ScratchFolder folder;
    folder.write("in.json", R"({"page": {"width": 400, "height": 500}, "art": []})");
    // The run that reads the same document from a file gives the art to compare with. The seed
    // must be the same in both runs.
    ASSERT_EQ(
        runTool(folder, {"generate", "--seed", "6", "--input", "in.json", "-o", "a.svg"}).status,
        0);
    const ToolResult piped = runToolWithInput(
        folder, {"generate", "--seed", "6", "--input", "-", "-o", "b.svg"}, folder.read("in.json"));
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(svgArt(folder.read("b.svg")), svgArt(folder.read("a.svg")));
    // The page size of the piped document must reach the output. This shows that the input was
    // really read, since its art list is empty and leaves no other trace.
    EXPECT_NE(folder.read("b.svg").find("viewBox=\"0 0 400 500\""), std::string::npos);
    // The text is valid JSON, but its page is a number and not an object. The error must name
    // standard input where a file name would otherwise stand; the wording after that is left open.
    const ToolResult bad = runToolWithInput(folder, {"generate", "--input", "-", "-o", "c.svg"},
                                            std::string("{\"page\": 7}"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err.rfind("stormlace: standard input:", 0), 0u) << bad.err;
    EXPECT_FALSE(folder.exists("c.svg"));
#if STORMLACE_TOOL_READS_SVG
    // An SVG on standard input: the art of one tool run is the next one's document, its layer
    // one group of the 90 paths below the new art.
    const ToolResult chained = runToolWithInput(
        folder, {"generate", "--seed", "7", "--input", "-", "-o", "d.json"}, folder.read("a.svg"));
    ASSERT_EQ(chained.status, 0) << chained.err;
    const auto art = nlohmann::json::parse(folder.read("d.json"))["art"];
    // One group from the input document and the 90 objects of the new run. The group has index 0
    // because the list runs from the bottom of the drawing upwards.
    ASSERT_EQ(art.size(), 91u);
    EXPECT_EQ(art[0]["type"], "group");
    EXPECT_EQ(art[0]["children"].size(), 90u);
#endif
}

}  // namespace
}  // namespace stormlace::cli_test

namespace stormlace::cli_test {
namespace {

// `stormlace help generate` ends with examples, and each one runs as it is written (the
// files it starts from made first).
TEST(HelpExamples, GenerateShowsExamplesThatRun) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("the examples use a batch, PDF output and SVG input, which this build has not");
    ScratchFolder folder;
    const ToolResult help = runTool(folder, {"help", "generate"});
    ASSERT_EQ(help.status, 0) << help.err;
    // The line breaks on both sides make sure that the heading stands on a line of its own and is
    // not part of a sentence.
    const size_t examples = help.out.find("\nFor example:\n");
    ASSERT_NE(examples, std::string::npos) << help.out;
    std::vector<std::string> commands;
    // Each command is indented by two blanks, which at + 2 skips. With a match at 100 and the line
    // end at 140, substr(102, 38) takes the command without its line end.
    for (size_t at = help.out.find("  stormlace generate ", examples); at != std::string::npos;
         at = help.out.find("  stormlace generate ", at + 1))
        commands.push_back(help.out.substr(at + 2, help.out.find('\n', at) - at - 2));
    // Without a lower bound the loop would pass with nothing to do if the layout of the help page
    // changed and the search found no commands.
    EXPECT_GE(commands.size(), 5u);
    for (const std::string& command : commands) {
        // An example with --from needs an SVG that already exists, so one is drawn under the name
        // the help text uses. All the examples share one folder, so files written by earlier ones
        // are still there.
        if (command.find("--from") != std::string::npos) {
            ASSERT_EQ(runTool(folder, {"generate", "--preset", "Confetti", "--seed", "42", "-o",
                                       "confetti-042.svg"})
                          .status,
                      0);
        }
        if (command.find("--input drawing.svg") != std::string::npos)
            folder.write("drawing.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
                         "<rect id='star' x='10' y='10' width='20' height='20'/></svg>");
        // The words as the shell splits them: blanks, and double quotes around a name.
        std::vector<std::string> args;
        // Quotes switch the quoted state and are dropped themselves: --preset "Random distance
        // center" becomes two words, the second with its blanks. Several blanks in a row produce
        // no empty argument.
        std::string word;
        bool quoted = false;
        // The leading "stormlace " is cut off because runTool takes only the arguments that follow
        // the program name.
        for (const char c : command.substr(std::string("stormlace ").size())) {
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ' ' && !quoted) {
                if (!word.empty()) args.push_back(word);
                word.clear();
            } else {
                word += c;
            }
        }
        // The last word has no blank after it, so the loop has not stored it yet.
        if (!word.empty()) args.push_back(word);
        if (command.find("--seeds 1..100") != std::string::npos) {
            for (std::string& arg : args)
                if (arg == "1..100") arg = "1..3";  // three seeds show it as well as a hundred
        }
        const ToolResult run = runTool(folder, args);
        // A command is expected to fail only if it uses the feature that this build does not have;
        // every other example must still succeed.
        const bool lacksPdf =
            !STORMLACE_TOOL_WRITES_PDF && command.find(".pdf") != std::string::npos;
        const bool lacksSvgInput =
            !STORMLACE_TOOL_READS_SVG && command.find("--input drawing.svg") != std::string::npos;
        if (lacksPdf || lacksSvgInput) {
            // A build without the library (Windows) refuses the example in its one line.
            EXPECT_EQ(run.status, 1) << command << ": " << run.err;
            EXPECT_NE(run.err.find("this build of Stormlace cannot"), std::string::npos)
                << command << ": " << run.err;
            // Skips the check for status 0 below, which would contradict the refusal expected
            // here.
            continue;
        }
        EXPECT_EQ(run.status, 0) << command << ": " << run.err;
    }
}

}  // namespace
}  // namespace stormlace::cli_test
