// The command line's refusals in the tool's own words: a mistyped command, option, field or
// preset is answered with the name probably meant; a file of another kind says what it is;
// a file that cannot be read is named with its option. No parser library's wording.
#include <gtest/gtest.h>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

// One command line and the exact refusal it must get. The args go to the tool as they stand, with
// no command put in front, so a case can also test what comes before the command, as
// MistypedToolOption does with --chek ahead of generate.
struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    std::string line;  // the whole of standard error, without "stormlace: " and the line break
};

// GoogleTest finds this overload through the parameter's namespace and names a failing case by it
// instead of dumping the struct's bytes.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class CommandLineRefused : public ::testing::TestWithParam<MessageCase> {};

// Runs each case in a fresh folder holding the same two files, so a case may name picture.png as
// an existing input and nope.* as a missing one.
TEST_P(CommandLineRefused, InOneLineOfItsOwn) {
    const MessageCase& c = GetParam();
    ScratchFolder folder;
    // The length is given because the literal contains null bytes: 8 signature bytes, 4 of chunk
    // length and 4 of IHDR make 16. Without it the string would end at the first null, after the
    // signature.
    folder.write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    folder.write("notes.txt", "these are not numbers\n");
    const ToolResult run = runTool(folder, c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Compares the whole stream, so a usage text or a second line after the message fails too.
    EXPECT_EQ(run.err, "stormlace: " + c.line + "\n");
    // The equality above already fixes the text; this loop guards the table itself, failing a case
    // whose expected line was taken over from a parser library. New messages therefore cannot
    // contain these words, not even "required".
    for (const char* foreign : {"The following", "required", "Could not convert",
                                "A subcommand", "flag override", "was not expected"})
        EXPECT_EQ(run.err.find(foreign), std::string::npos) << run.err;
    // A refusal must leave the folder as it was. The comparison depends on order, so the names
    // stand alphabetically, and the outer parentheses keep the macro from splitting the list at
    // its comma.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"notes.txt", "picture.png"}));
}

// The name field becomes part of the test's name, so it must be unique here and hold no spaces or
// punctuation. NoCommand and NoExtension spell out the full lists of commands and formats, so a
// change to either list in the messages has to be made here as well.
INSTANTIATE_TEST_SUITE_P(
    Messages, CommandLineRefused,
    ::testing::Values(
        MessageCase{"MistypedCommand", {"generat"},
                    "unknown command 'generat'; did you mean 'generate'?"},
        MessageCase{"UnknownCommand", {"frobnicate"},
                    "unknown command 'frobnicate'; stormlace --help lists the commands"},
        MessageCase{"NoCommand", {"--check"},
                    "a command is needed: generate, about, info, fields, presets, sheet, "
                    "inkscape-inx, inkscape-install, help, completion (stormlace --help)"},
        MessageCase{"MistypedOption", {"generate", "--seeed", "3"},
                    "generate: unknown option '--seeed'; did you mean '--seed'?"},
        MessageCase{"MistypedOptionWithValue", {"sheet", "--column=3"},
                    "sheet: unknown option '--column'; did you mean '--columns'?"},
        MessageCase{"MistypedToolOption", {"--chek", "generate"},
                    "unknown option '--chek'; did you mean '--check'?"},
        MessageCase{"UnknownLetter", {"generate", "-x"},
                    "generate: unknown option '-x'; stormlace help generate lists the options"},
        MessageCase{"MissingValue", {"generate", "--seed"}, "--seed needs a value (N)"},
        MessageCase{"FlagWithValue", {"generate", "--tumble=3"},
                    "--tumble takes no value, got '--tumble=3'"},
        MessageCase{"StrayWord", {"generate", "extra"},
                    "generate: unexpected argument 'extra' (stormlace help generate says what "
                    "it takes)"},
        MessageCase{"NoExtension", {"generate", "-o", "art"},
                    "-o art: the name says no format: end it in .svg, .png, .pdf, .json, .hpgl "
                    "or .gcode (-o art.svg), or give --format"},
        MessageCase{"InputOfAnotherKind", {"generate", "--input", "picture.png"},
                    "--input picture.png: this is a PNG image, not an SVG or JSON document"},
        MessageCase{"ParamsOfAnotherKind", {"generate", "--params", "picture.png"},
                    "--params picture.png: this is a PNG image, not a parameter record (228 "
                    "bytes, or its .json form)"},
        MessageCase{"MissingParams", {"generate", "--params", "nope.json"},
                    "--params nope.json: cannot read: No such file or directory"},
        MessageCase{"MissingPalette", {"generate", "--swatches", "nope.gpl"},
                    "--swatches nope.gpl: cannot read: No such file or directory"},
        MessageCase{"MissingScript", {"generate", "--dialog-script", "nope.json"},
                    "--dialog-script nope.json: cannot read: No such file or directory"},
        MessageCase{"MissingRecord", {"generate", "--from", "nope.svg"},
                    "--from nope.svg: cannot read: No such file or directory"},
        MessageCase{"MistypedField", {"generate", "--set", "lineset=40"},
                    "--set: unknown field 'lineset'; did you mean 'lineSets'?"},
        MessageCase{"MistypedPreset", {"generate", "--preset", "Wavey"},
                    "--preset: no preset 'Wavey'; did you mean 'Wavy'?"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace stormlace::cli_test
