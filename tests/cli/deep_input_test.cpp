// JSON that nests deeply or carries bytes after its value: refused with one line, never a
// crash; a document nested up to the limit reads and writes at a cost that grows with its size
// alone.
#include <gtest/gtest.h>

#include <string>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

constexpr int kLimit = 1024;  // JSON nesting the readers take

// A document whose art is one group inside another, `groups` deep, with a small path
// innermost: two JSON levels per group and seven around them.
std::string nestedGroups(int groups) {
    std::string text = R"({"page": {"width": 200, "height": 200}, "art": [)";
    for (int i = 0; i < groups; ++i) text += R"({"type": "group", "children": [)";
    text +=
        R"({"type": "path", "segments": [[10, 10, 10, 10, 10, 10, 0], [90, 90, 90, 90, 90, 90, 0]],)"
        R"( "style": {"fill": {"paint": false, "color": {"kind": "none"}},)"
        R"( "stroke": {"paint": true, "color": {"kind": "gray", "values": [1]}, "width": 1}}})";
    for (int i = 0; i < groups; ++i) text += "]}";
    text += "]}";
    return text;
}

// Nesting the readers refuse: the tool stopped with a stack overflow at about 11,000 levels
// (3,000 under ASan), and the finder of a bad value's line and column recursed through
// whatever came before that value.
struct DeepCase {
    const char* name;
    const char* option;
    const char* file;
    std::string text;
    std::string says;
};

void PrintTo(const DeepCase& c, std::ostream* out) { *out << c.name; }

// A bad width behind `lists` nested lists (the art's list and the document's object are two
// levels more).
std::string deepBeforeABadWidth(size_t lists) {
    return R"({"art": [)" + std::string(lists, '[') + std::string(lists, ']') +
           R"(], "page": {"width": "wide", "height": 100}})";
}

class DeepInput : public ::testing::TestWithParam<DeepCase> {};

TEST_P(DeepInput, IsRefusedWithOneLine) {
    const DeepCase& c = GetParam();
    ScratchFolder folder;
    folder.write(c.file, c.text);
    const ToolResult run = runTool(folder, {"generate", "-o", "out.svg", c.option, c.file});
    EXPECT_EQ(run.status, 1) << run.err.substr(0, 500);
    EXPECT_EQ(run.errLines().size(), 1u) << run.err.substr(0, 500);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err.substr(0, 500);
    EXPECT_FALSE(folder.exists("out.svg"));
}

const std::string kTooDeep = "nested too deeply (limit " + std::to_string(kLimit) + ")";

INSTANTIATE_TEST_SUITE_P(
    Readers, DeepInput,
    ::testing::Values(
        DeepCase{"Groups", "--input", "doc.json", nestedGroups(11000), "doc.json:1:"},
        DeepCase{"GroupsSayTheLimit", "--input", "doc.json", nestedGroups(11000), kTooDeep},
        DeepCase{"JustOverTheLimit", "--input", "doc.json", nestedGroups((kLimit - 6) / 2),
                 kTooDeep},
        DeepCase{"ListsBeforeABadValue", "--input", "doc.json", deepBeforeABadWidth(40000),
                 "doc.json:1:1032: " + kTooDeep},
        // Within the limit the finder walks over the nesting to the bad value and places it.
        DeepCase{"ABadValueBehindNestingWithinTheLimit", "--input", "doc.json",
                 deepBeforeABadWidth(kLimit - 2),
                 "doc.json:1:" + std::to_string(9 + 2 * (kLimit - 2) + 22) +
                     ": page.width: expected a number"},
        DeepCase{"DialogScript", "--dialog-script", "script.json",
                 "[" + std::string(100000, '[') + std::string(100000, ']') + "]", kTooDeep},
        // nlohmann's parser takes a NUL byte for the end of the text: what follows it was
        // never read, and a document or script with anything after its value must be refused.
        DeepCase{"DocumentWithBytesAfterANul", "--input", "doc.json",
                 std::string(R"({"page": {"width": 100, "height": 100}, "art": []})") +
                     std::string(1, '\0') + "{\"art\": 5}",
                 "doc.json:1:51: "},
        DeepCase{"ScriptWithBytesAfterANul", "--dialog-script", "script.json",
                 std::string(R"(["accept"])") + std::string(1, '\0') + "[1]",
                 "script.json:1:11: "}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// At the limit a document reads; its SVG and JSON grow with the document, not with the square
// of its depth (their indentation used to grow by a step per level on every line).
TEST(DeepInput, ADocumentAtTheLimitIsReadAndWrittenInProportion) {
    ScratchFolder folder;
    const int groups = (kLimit - 7) / 2;
    const std::string text = nestedGroups(groups);
    folder.write("doc.json", text);
    for (const char* output : {"out.json", "out.svg"}) {
        SCOPED_TRACE(output);
        const ToolResult run = runTool(folder, {"generate", "-o", output, "--input", "doc.json",
                                                "--seed", "1", "--set", "lineSets=1"});
        ASSERT_EQ(run.status, 0) << run.err;
        const size_t written = folder.read(output).size();
        EXPECT_LT(written, 8 * text.size() + 200000) << "bytes written for " << text.size();
    }
    // The SVG records the input document; drawing it again reads that record.
    const ToolResult again = runTool(folder, {"generate", "-o", "again.svg", "--from", "out.svg"});
    EXPECT_EQ(again.status, 0) << again.err;
}

}  // namespace
}  // namespace stormlace::cli_test
