// Every bad option value and file is refused before anything is drawn: exit status 1, one
// line on stderr that says what is wrong, and no output file. Plug-in and host failures exit
// with 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "sl_suites_ai.h"
#include "support/records.h"
#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

// One file to put in the scratch folder before the tool starts. A name may carry a folder part:
// OutputIsAFolder writes "sub/.keep" so that "sub" exists as a folder when the tool is told to
// write its output there.
struct InputFile {
    std::string name;
    // Held as a std::string with its own length, so NUL bytes survive. ParamsTooShort builds 100
    // of them with the (count, character) constructor; a plain string literal would end at its
    // first NUL.
    std::string bytes;
};

// One row of the tables below. The rows fill it by position, not by field name, so a field added
// or moved ahead of status would shift the values of each row. A new optional field belongs at the
// end with a default, as status does.
struct BadInputCase {
    // Becomes the last part of the test's name through the lambda that closes each table.
    // GoogleTest therefore needs it to be unique within its table and made of letters, digits and
    // underscores.
    const char* name;
    // Written before the run. The arguments refer to these files by the same relative names; {}
    // stands for a case that needs no file.
    std::vector<InputFile> files;
    std::vector<std::string> args;  // after "generate -o out.svg"
    // Plain substrings, looked for in the last line of stderr, in any order. Short entries such as
    // "3" match easily, so a row that must pin down the exact wording gives the longer phrase.
    std::vector<std::string> says;  // each must appear in the message
    // 1 is a refusal of the input, 2 a plug-in or host failure. The value also decides how
    // strictly the test treats stderr: a row that leaves it out gets the one-line rule.
    int status = 1;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadInputCase. Without it a failing case would be shown as a dump of the struct's raw bytes
// instead of its name.
void PrintTo(const BadInputCase& c, std::ostream* out) { *out << c.name; }

// Builds the bytes of a parameter file that differs from the default record just in what `change`
// touches, so the refusal can be traced to that field. The parameter is a plain function pointer:
// a lambda without captures converts to it, one with captures does not compile.
std::string recordWith(void (*change)(FilterParams&)) {
    FilterParams p = test::defaultRecord();
    change(p);
    return recordBytes(p);
}

// An empty but complete document. The cases that use it expect a complaint about the combination
// of options, so the file itself must give no reason for a refusal.
const std::string kGoodJson = R"({"page": {"width": 100, "height": 100}, "art": []})";
// Holds one object with the id "star" and none with the id "moon". SelectUnknownId asks for both,
// so its message has to single out the second.
const std::string kStarSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n"
    "<g>\n"
    "<polygon id=\"star\" points=\"50,40 53,47 60,47 55,52 57,60 50,55 43,60 45,52 40,47\"/>\n"
    "</g>\n"
    "</svg>\n";

// Has no state of its own; it ties the one test body below to the tables that follow. A further
// bad input is normally a new row in a table, with no new test code.
class BadInput : public ::testing::TestWithParam<BadInputCase> {};

// Runs the tool once for a row and checks four things: the exit status, an empty stdout, an
// unchanged folder and the wording on stderr. Most checks are EXPECTs, so a wrong status still
// lets the later ones run and show the message the tool gave.
TEST_P(BadInput, IsRefusedWithOneClearLineAndNoOutput) {
    const BadInputCase& c = GetParam();
    ScratchFolder folder;
    for (const InputFile& file : c.files) folder.write(file.name, file.bytes);
    // Taken after the row's own files are written and before the tool runs. Earlier, those files
    // would count as left behind; later, the tool's output would be part of the baseline and go
    // unnoticed.
    const std::vector<std::string> before = folder.entries();
    std::vector<std::string> args{"generate"};
    // A row that tests the output path brings its own "-o", and adding the default would give the
    // tool two. The search compares whole arguments, so such a row must pass "-o" and the path as
    // separate strings; "-oart.gif" would not be recognised.
    if (std::find(c.args.begin(), c.args.end(), "-o") == c.args.end())
        args.insert(args.end(), {"-o", "out.svg"});
    // The row's arguments go last. PageZero, for example, runs as: generate -o out.svg --page
    // 0x792.
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolResult run = runTool(folder, args);
    EXPECT_EQ(run.status, c.status);
    // Holds for both exit statuses: a failed run reports on stderr alone, so a caller that pipes
    // stdout never receives an error message as if it were art.
    EXPECT_EQ(run.out, "");
    // Compares the whole listing and not just out.svg, so a temporary file, a file from
    // --save-params or a newly made folder fails the case as well.
    EXPECT_EQ(folder.entries(), before) << "the tool left files behind";
    const auto lines = run.errLines();
    // An ASSERT because the checks below call lines.back(), which is undefined on an empty list. A
    // silent failure of the tool ends the test here.
    ASSERT_FALSE(lines.empty());
    // A refusal must be exactly one line, which also catches text typed by the user that breaks
    // the message in two. With status 2 the plug-in may have put its alert on stderr first, so
    // there the count is left open and just the last line is held to a form.
    if (c.status == 1) {
        EXPECT_EQ(lines.size(), 1u) << run.err;
    } else {
        // rfind with position 0 can match at the start of the line and nowhere else, so this is a
        // "starts with" test. It shows that the last line is the tool's own and not the end of a
        // plug-in's alert.
        EXPECT_EQ(lines.back().rfind("stormlace: ", 0), 0u) << run.err;
    }
    // Looks in the last line, which for status 1 is also the sole one. Each missing phrase is
    // reported separately together with the line that was searched.
    for (const std::string& words : c.says)
        EXPECT_NE(lines.back().find(words), std::string::npos)
            << "expected '" << words << "' in: " << lines.back();
}

// Faults in the command line itself. Several rows sit one step past a limit: 701 for 1 .. 700,
// swatch 26 for 0 .. 25, shapeKind 28 where the last entry is 27, and seed 4294967296, which is
// 2^32. The doubled backslashes in the expected texts stand for a visible \n or \r in the message,
// not a real line break. The lambda names the tests, as in
// Options/BadInput.IsRefusedWithOneClearLineAndNoOutput/SetAboveRange.
INSTANTIATE_TEST_SUITE_P(
    Options, BadInput,
    ::testing::Values(
        BadInputCase{"SetAboveRange", {}, {"--set", "lineSets=701"}, {"lineSets", "1 .. 700"}},
        BadInputCase{
            "SetBelowRange", {}, {"--set", "curvatureX=-350.5"}, {"curvatureX", "-350 .. 350"}},
        BadInputCase{"SetSwatchBeyondTheDocument",
                     {},
                     {"--set", "lineSwatchIndex=26"},
                     {"lineSwatchIndex", "0 .. 25"}},
        BadInputCase{"SetUnknownField",
                     {},
                     {"--set", "lineCount=3"},
                     {"unknown field 'lineCount'; did you mean 'lineColorMode' or 'lineColorSpan'?"}},
        BadInputCase{"SetFarFromAnyField",
                     {},
                     {"--set", "zzz=3"},
                     {"unknown field 'zzz' (stormlace fields lists them)"}},
        BadInputCase{"PresetMistyped", {}, {"--preset", "Confeti"}, {"did you mean 'Confetti'?"}},
        BadInputCase{"EntryMistyped",
                     {},
                     {"--set", "shapeKind=squars"},
                     {"--set shapeKind: no entry 'squars'; did you mean 'Squares'?"}},
        BadInputCase{"SetWithoutValue", {}, {"--set", "lineSets"}, {"FIELD=VALUE"}},
        BadInputCase{"SetDialogBoundsThreeWords",
                     {},
                     {"--set", "dialogBounds=1,2,3"},
                     {"dialogBounds", "LEFT,TOP,RIGHT,BOTTOM", "'1,2,3'"}},
        BadInputCase{"SetNotANumber", {}, {"--set", "stepX=wide"}, {"stepX"}},
        BadInputCase{"SetFractionInIntegerField", {}, {"--set", "lineSets=2.5"}, {"lineSets"}},
        BadInputCase{"SetUnknownEntry",
                     {},
                     {"--set", "layoutMode=Spiral"},
                     {"layoutMode", "'Spiral'", "20 ' Starburst'"}},
        BadInputCase{"SetUnknownEntryId", {}, {"--set", "shapeKind=28"}, {"shapeKind", "'28'"}},
        BadInputCase{
            "SetPageOutsideTheDialog", {}, {"--set", "dialogPage=5"}, {"dialogPage", "1 .. 4"}},
        // The words the filter keeps for itself are no settings, nor is the unused word.
        BadInputCase{"SetPreviewArtPresent",
                     {},
                     {"--set", "previewArtPresent=1", "--no-dialog"},
                     {"--set previewArtPresent", "not a setting"}},
        BadInputCase{
            "SetFinalRun", {}, {"--set", "finalRun=1"}, {"--set finalRun", "not a setting"}},
        BadInputCase{
            "SetReserved", {}, {"--set", "reserved32=7"}, {"--set reserved32", "not a setting"}},
        BadInputCase{"SetDialogBoundsValid",
                     {},
                     {"--set", "dialogBoundsValid=1"},
                     {"--set dialogBoundsValid", "not a setting"}},
        BadInputCase{"SetOneDialogBoundsWord",
                     {},
                     {"--set", "dialogBoundsTop=5"},
                     {"--set dialogBoundsTop", "dialogBounds=LEFT,TOP,RIGHT,BOTTOM"}},
        BadInputCase{"SetDialogBoundsInsideOut",
                     {},
                     {"--set", "dialogBounds=300,0,10,200"},
                     {"--set dialogBounds=300,0,10,200", "LEFT < RIGHT", "-32768 .. 32767"}},
        BadInputCase{"SetDialogBoundsBeyondAScreen",
                     {},
                     {"--set", "dialogBounds=-2147483648,0,2147483647,10"},
                     {"--set dialogBounds", "-32768 .. 32767"}},
        BadInputCase{"PageMalformed", {}, {"--page", "612by792"}, {"--page", "612by792"}},
        BadInputCase{"PageZero", {}, {"--page", "0x792"}, {"--page"}},
        BadInputCase{"SeedNegative", {}, {"--seed", "-1"}, {"--seed", "4294967295"}},
        BadInputCase{"SeedTooLarge", {}, {"--seed", "4294967296"}, {"--seed"}},
        BadInputCase{"FillUnknown", {}, {"--fill", "purple"}, {"--fill"}},
        BadInputCase{"StrokeOutOfRange", {}, {"--stroke", "gray:1.5"}, {"--stroke"}},
        BadInputCase{"StrokeWidthNegative", {}, {"--stroke-width", "-2"}, {"--stroke-width"}},
        BadInputCase{"UnknownFormat", {}, {"-o", "art.gif"}, {"art.gif", ".svg"}},
        BadInputCase{"OutputFolderMissing", {}, {"-o", "missing/art.svg"}, {"missing"}},
        BadInputCase{"OutputUnderAFile",
                     {{"plain.txt", "x"}},
                     {"-o", "plain.txt/art.svg"},
                     {"plain.txt is not a folder"}},
        BadInputCase{"OutputIsAFolder", {{"sub/.keep", ""}}, {"-o", "sub"}, {"sub"}},
        BadInputCase{"SaveParamsUnwritable",
                     {},
                     {"--save-params", "nowhere/p.bin"},
                     {"--save-params", "nowhere"}},
        BadInputCase{"NoDialogWithDialogAction", {}, {"--no-dialog", "--tumble"}, {"--no-dialog"}},
        BadInputCase{"UnknownPreset", {}, {"--preset", "Plaid"}, {"--preset", "'Plaid'", "Reset"}},
        BadInputCase{"ActionAfterCancel", {}, {"--cancel", "--shuffle"}, {"--shuffle", "cancel"}},
        BadInputCase{"UnknownOption", {}, {"--colour", "red"}, {"--colour"}},
        BadInputCase{"ActionFlagWithACount", {}, {"--tumble=3"}, {"tumble"}},
        BadInputCase{"NoDialogWithAValue", {}, {"--no-dialog=2"}, {"no-dialog"}},
        // What the user typed is quoted, line breaks and all, yet the message stays one line.
        BadInputCase{"SetFieldWithLineBreak",
                     {},
                     {"--set", "line\nSets=3"},
                     {"unknown field 'line\\nSets'", "lineSets"}},
        BadInputCase{
            "InputNameWithLineBreak", {}, {"--input", "doc\r\nx.json"}, {"doc\\r\\nx.json"}},
        BadInputCase{"WithholdWithoutVersion",
                     {},
                     {"--withhold-suite", "ADM Notifier Suite"},
                     {"--withhold-suite", "NAME:VERSION"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Files, BadInput,
    ::testing::Values(
        BadInputCase{"ParamsMissing", {}, {"--params", "none.bin"}, {"none.bin"}},
        BadInputCase{"ParamsTooShort",
                     {{"short.bin", std::string(100, '\0')}},
                     {"--params", "short.bin"},
                     {"short.bin", "228"}},
        BadInputCase{"ParamsWithNaN",
                     {{"nan.bin", recordWith([](FilterParams& p) {
                           // A NaN compares false with every number, so a test written as "below
                           // the minimum or above the maximum" would let it through. That is why
                           // it has a case apart from the range cases.
                           p.stepX = std::numeric_limits<float>::quiet_NaN();
                       })}},
                     {"--params", "nan.bin"},
                     {"nan.bin", "stepX"}},
        BadInputCase{"ParamsWithInfinity",
                     {{"inf.bin", recordWith([](FilterParams& p) {
                           // Infinity is not caught by a NaN test, so it needs its own row. It
                           // uses another field than the NaN row, and the message must name that
                           // field.
                           p.shapeScale = std::numeric_limits<float>::infinity();
                       })}},
                     {"--params", "inf.bin"},
                     {"inf.bin", "shapeScale"}},
        BadInputCase{"ParamsModeOutsideItsList",
                     {{"mode.bin", recordWith([](FilterParams& p) { p.stepMode = 23; })}},
                     {"--params", "mode.bin", "--no-dialog"},
                     {"mode.bin", "stepMode", "23"}},
        BadInputCase{"ParamsNegativeMode",
                     {{"neg.bin", recordWith([](FilterParams& p) { p.lineColorMode = -1; })}},
                     {"--params", "neg.bin"},
                     {"neg.bin", "lineColorMode"}},
        BadInputCase{"ParamsValueOutsideItsRange",
                     {{"sets.bin", recordWith([](FilterParams& p) { p.lineSets = 100000; })}},
                     {"--params", "sets.bin", "--no-dialog"},
                     {"sets.bin", "lineSets", "1 .. 700"}},
        BadInputCase{"ParamsPageOutsideTheDialog",
                     {{"page.bin", recordWith([](FilterParams& p) { p.dialogPage = 99; })}},
                     {"--params", "page.bin"},
                     {"page.bin", "dialogPage", "99", "1 .. 4"}},
        // The dialog's saved place counts only when the record says it is valid; then it must
        // be a place --set would take.
        BadInputCase{"ParamsDialogBoundsInsideOut",
                     {{"place.bin", recordWith([](FilterParams& p) {
                           // Without this flag the four words below would not be looked at, and
                           // the record would pass as an ordinary one.
                           p.dialogBoundsValid = 1;
                           // Left 300 against right 10 is the fault under test.
                           p.dialogBoundsLeft = 300;
                           p.dialogBoundsRight = 10;
                           // Keeps the vertical order right, with the bottom at 200 below the top
                           // at 0, so that LEFT < RIGHT is the rule broken. The top is not set
                           // here: the 0 in the expected "300,0,10,200" comes from the default
                           // record, and a change of that default would change the text.
                           p.dialogBoundsBottom = 200;
                       })}},
                     {"--params", "place.bin"},
                     {"place.bin", "dialogBounds", "300,0,10,200", "LEFT < RIGHT"}},
        BadInputCase{"InputMalformedJson",
                     {{"doc.json", "{\n  \"page\": {\"width\": 100,\n  \"height\" 100}\n}\n"}},
                     {"--input", "doc.json"},
                     {"doc.json:3"}},
        BadInputCase{"InputWrongType",
                     {{"doc.json",
                       "{\n  \"page\": {\"width\": \"wide\", \"height\": 100},\n  \"art\": []}"}},
                     {"--input", "doc.json"},
                     {"doc.json:2:21: page.width", "expected a number"}},
        BadInputCase{"PaletteBadRow",
                     {{"bad.gpl", "GIMP Palette\nName: Test\n#\n255 0 zero Red\n"}},
                     {"--swatches", "bad.gpl"},
                     {"bad.gpl:4"}},
        BadInputCase{"PaletteWithoutHeader",
                     {{"bad.gpl", "255 0 0 Red\n"}},
                     {"--swatches", "bad.gpl"},
                     {"bad.gpl:1"}},
        BadInputCase{"RandomValueOutsideRange",
                     {{"rv.txt", "0.5 0.25\n1.5\n"}},
                     {"--random-values", "rv.txt"},
                     {"rv.txt", "3"}},
        BadInputCase{"FromSvgWithoutRecord",
                     {{"plain.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"}},
                     {"--from", "plain.svg"},
                     {"plain.svg"}},
        // --from gives the document and the record; --input and --params would give them too.
        BadInputCase{"FromWithAnotherRecord",
                     {{"doc.json", kGoodJson}},
                     {"--from", "x.svg", "--params", "p.bin"},
                     {"--from", "--params"}},
        BadInputCase{"FromWithAnotherDocument",
                     {{"doc.json", kGoodJson}},
                     {"--from", "x.svg", "--input", "doc.json"},
                     {"--from", "--input"}},
        BadInputCase{"SelectInAJsonInput",
                     {{"doc.json", kGoodJson}},
                     {"--input", "doc.json", "--select", "star"},
                     {"--select", "doc.json is not an SVG file"}},
        BadInputCase{"SelectWithoutInput", {}, {"--select", "star"}, {"--select", "--input"}},
        BadInputCase{"FromWithSelect",
                     {{"in.svg", kStarSvg}},
                     {"--from", "in.svg", "--select", "star"},
                     {"--from", "--select"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

#if STORMLACE_TOOL_READS_SVG  // a build without libxml2 refuses every SVG input (MissingLibrary)
INSTANTIATE_TEST_SUITE_P(
    SvgFiles, BadInput,
    ::testing::Values(BadInputCase{"SvgInputNotXml",
                                   {{"in.svg",
                                     "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g>\n</svg>\n"}},
                                   {"--input", "in.svg"},
                                   {"in.svg:3: not well-formed XML", "mismatch"}},
                      BadInputCase{"SvgInputEmptyPage",
                                   {{"in.svg",
                                     "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                     "width=\"0\" height=\"10\"/>"}},
                                   {"--input", "in.svg"},
                                   {"in.svg:1: <svg>: the page width and height must be above 0"}},
                      BadInputCase{"SelectUnknownId",
                                   {{"in.svg", kStarSvg}},
                                   {"--input", "in.svg", "--select", "star", "--select", "moon"},
                                   {"in.svg", "'moon'"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
#endif

// Faults in dialog scripts. Broken JSON is reported by line and column, a bad action by its
// position counted from 1: the third press in UnknownItem is action 3. The column depends on the
// fault: 3:13 is the last digit of the 81 found in place of a colon, 2:12 the first digit of
// 1e999999. Item numbers follow the record's field list, where linkStep is 61 and stepY is 10. The
// 64-bit value is 2^64 - 1, which would turn into -1 if it were cut to 32 bits unchecked.
INSTANTIATE_TEST_SUITE_P(
    DialogScripts, BadInput,
    ::testing::Values(
        BadInputCase{"NotJson",
                     {{"s.json", "[\n  {\"press\": 80},\n  {\"press\" 81}\n]"}},
                     {"--dialog-script", "s.json"},
                     {"s.json:3:13", "JSON", "expected ':'"}},
        BadInputCase{"NumberBeyondADouble",
                     {{"s.json", "[{\"set\": 5,\n  \"value\": 1e999999}]"}},
                     {"--dialog-script", "s.json"},
                     {"s.json:2:12: number overflow parsing '1e999999'"}},
        BadInputCase{"NotAList",
                     {{"s.json", R"({"press": 80})"}},
                     {"--dialog-script", "s.json"},
                     {"s.json"}},
        BadInputCase{"UnknownField",
                     {{"s.json", R"([{"press": 80}, {"set": "lineCount", "value": 3}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 2", "'lineCount'"}},
        BadInputCase{"UnknownItem",
                     {{"s.json", R"([{"press": 80}, {"press": 80}, {"press": 999}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 3", "999"}},
        BadInputCase{"WrongValueType",
                     {{"s.json", R"([{"set": "lineSets", "value": "many"}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 1"}},
        BadInputCase{"UnknownEntry",
                     {{"s.json",
                       R"([{"toggle": "linkStep"}, {"choose": "layoutMode", "entry": "Spiral"}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 2", "Starburst"}},
        BadInputCase{"EntryPositionOutsideList",
                     {{"s.json", R"([{"choose": "shapeKind", "entry": 28}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 1"}},
        BadInputCase{"SetOnACheckBox",
                     {{"s.json", R"([{"set": "linkStep", "value": 1}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 1", "61"}},
        BadInputCase{"ActionAfterAccept",
                     {{"s.json", R"(["accept", {"press": 80}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 2"}},
        BadInputCase{"UnknownAction",
                     {{"s.json", R"([{"press": 80}, {"jump": 3}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 2"}},
        BadInputCase{"FillOfAMissingItem",
                     {{"s.json", R"([{"fill": [[5, 12], [999, 1]]}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 1", "the dialog has no item 999"}},
        BadInputCase{"FillOfAnUnknownField",
                     {{"s.json", R"([{"fill": [["lineSets", 12], ["colour", 1]]}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 1", "unknown field 'colour'"}},
        BadInputCase{"FillOfAPopupEntryItLacks",
                     {{"s.json", R"([{"fill": [[46, 99]]}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 1", "no entry with the id given"}},
        // Numbers are checked in the type they are stored in: a drag's point is a 32-bit
        // real, item numbers and entry ids are 32-bit integers.
        BadInputCase{"DragPointBeyondAReal",
                     {{"s.json", R"([{"drag": 162, "to": [1e300, 0]}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 1", "\"to\" is out of range"}},
        BadInputCase{"ItemNumberOf64Bits",
                     {{"s.json", R"([{"press": 18446744073709551615}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 1", "\"press\" is out of range"}},
        BadInputCase{"EntryIdOf64Bits",
                     {{"s.json", R"([{"choose": 46, "id": 18446744073709551615}])"}},
                     {"--dialog-script", "s.json"},
                     {"s.json: action 1", "\"id\" is out of range"}},
        // Only the running dialog knows an item is disabled: the run stops there, cancelled.
        BadInputCase{"DisabledItem",
                     {{"s.json", R"([{"toggle": "linkStep"}, {"set": "stepY", "value": 5}])"}},
                     {"--dialog-script", "s.json"},
                     {"action 2", "item 10", "disabled"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Less common faults. The page size 1e-320 is above zero as a double but becomes 0 as a 32-bit
// real, so a plain "greater than 0" test on the double would accept it. The long random value has
// 4 << 20 = 4194304 digits, and the message may quote just 40 of them. WithholdAnUnknownVersion
// relies on 1 not being the art suite's current version.
INSTANTIATE_TEST_SUITE_P(
    SmallerFaults, BadInput,
    ::testing::Values(
        BadInputCase{"WithholdAnUnknownSuite",
                     {},
                     {"--withhold-suite", "No Such Suite:1"},
                     {"--withhold-suite", "no suite \"No Such Suite\" of version 1"}},
        BadInputCase{"WithholdAnUnknownVersion",
                     {},
                     {"--withhold-suite", SL_ART_SUITE ":1"},
                     {"--withhold-suite", "\"" SL_ART_SUITE "\" of version 1",
                      "its versions: " + std::to_string(SL_ART_SUITE_VERSION)}},
        BadInputCase{"PageOfDenormalSize", {}, {"--page", "1e-320x1e-320"}, {"--page", "1e-320x1e-320"}},
        BadInputCase{"RandomValueOfMegabytes",
                     {{"long.txt", "0.5 " + std::string(4 << 20, '9') + "\n"}},
                     {"--random-values", "long.txt"},
                     // quoted by its first 40 characters
                     {"long.txt:1: value 2 '" + std::string(40, '9') + "...' is not a number"}},
        BadInputCase{"SavePresetWithoutAName", {}, {"--save-preset", ""}, {"--save-preset", "empty"}},
        BadInputCase{"ParamsFromStandardInput",
                     {},
                     {"--params", "-"},
                     {"--params -: only --input reads standard input"}},
        BadInputCase{"SwatchesFromStandardInput",
                     {},
                     {"--swatches", "-"},
                     {"--swatches -: only --input reads standard input"}},
        BadInputCase{"DialogScriptFromStandardInput",
                     {},
                     {"--dialog-script", "-"},
                     {"--dialog-script -: only --input reads standard input"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Failures of the plug-in or the host, so each row ends with the status 2. 'S!Fd' is
// SL_ERR_SUITE_NOT_FOUND written as its four characters. The art suite's name is joined to its
// neighbours as a string literal, while its version is a number and goes through std::to_string;
// the rows thus follow the header when the version changes.
INSTANTIATE_TEST_SUITE_P(
    HostFailures, BadInput,
    ::testing::Values(
        BadInputCase{"PluginMissing", {}, {"--plugin", "nothing.so"}, {"nothing.so"}, 2},
        BadInputCase{"PluginNotAPlugin",
                     {{"fake.so", "not a shared library"}},
                     {"--plugin", "fake.so"},
                     {"fake.so"},
                     2},
        BadInputCase{"PluginOfAnotherKind",
                     {},
                     {"--plugin", STORMLACE_KIND_MISMATCH_PLUGIN},
                     {"KindMismatch", "'SPEA'"},
                     2},
        BadInputCase{"PluginWithoutDialog",
                     {},
                     {"--plugin", STORMLACE_DIALOGLESS_PLUGIN},
                     {"no parameter dialog"},
                     2},
        // The plug-in's own alert reaches stderr before the tool's line.
        BadInputCase{"HostWithoutASuite",
                     {},
                     {"--withhold-suite", "ADM Notifier Suite:1"},
                     {"'S!Fd'", "ADM Notifier Suite", "version: 1"},
                     2},
        // A suite the plug-in cannot do without shows no alert: the host names it.
        BadInputCase{"HostWithoutTheArtSuite",
                     {},
                     {"--withhold-suite", std::string(SL_ART_SUITE ":") +
                                              std::to_string(SL_ART_SUITE_VERSION)},
                     {"failed with 'S!Fd': the host withheld suite \"" SL_ART_SUITE
                      "\" version " + std::to_string(SL_ART_SUITE_VERSION)},
                     2}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace stormlace::cli_test
