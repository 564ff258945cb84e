// Each output format, chosen by the file's extension, holds the same art and is reproducible.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <functional>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

uint32_t bigEndian32(const std::string& bytes, size_t at) {
    auto b = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

struct FormatCase {
    const char* output;
    std::function<void(const std::string&)> check;  // checks the written bytes
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.output; }

class OutputFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(OutputFormat, WritesTheFormatOfTheExtensionReproducibly) {
    ScratchFolder folder;
    const std::string output = GetParam().output;
    const std::vector<std::string> args{"generate", "--seed", "21",  "--page",
                                        "300x400",  "-o",     output};
    const ToolResult first = runTool(folder, args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, output + ": 30 line sets, 90 objects, colours rgb, seed 21\n");
    const std::string bytes = folder.read(output);
    GetParam().check(bytes);
    ASSERT_EQ(runTool(folder, args).status, 0);
    EXPECT_EQ(folder.read(output), bytes) << "same seed, different bytes";
    EXPECT_EQ(folder.entries(), std::vector<std::string>{output});
}

// The formats this build writes: PNG needs cairo and PDF PoDoFo, which the Windows build has
// not (MissingLibrary checks what the tool says there instead).
std::vector<FormatCase> formatCases() {
    std::vector<FormatCase> cases{{"art.svg",
                                   [](const std::string& svg) {
                                       EXPECT_NE(svg.find("<svg"), std::string::npos);
                                       EXPECT_NE(svg.find("viewBox=\"0 0 300 400\""),
                                                 std::string::npos);
                                       EXPECT_EQ(svgPaths(svg).size(), 90u);
                                       EXPECT_NE(svg.find("<metadata"), std::string::npos);
                                   }},
                                  {"art.json", [](const std::string& text) {
                                       const auto doc = nlohmann::json::parse(text);
                                       EXPECT_EQ(doc["page"]["width"], 300);
                                       EXPECT_EQ(doc["page"]["height"], 400);
                                       ASSERT_EQ(doc["art"].size(), 90u);
                                       EXPECT_EQ(doc["art"][0]["type"], "path");
                                       EXPECT_EQ(doc["art"][0]["segments"].size(), 2u);
                                       EXPECT_EQ(doc["art"][1]["closed"], true);
                                   }}};
    if (STORMLACE_TOOL_WRITES_PNG) {
        cases.push_back({"art.png", [](const std::string& png) {
                             ASSERT_GT(png.size(), 24u);
                             EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
                             EXPECT_EQ(png.substr(12, 4), "IHDR");
                             EXPECT_EQ(bigEndian32(png, 16), 300u);  // one pixel per point
                             EXPECT_EQ(bigEndian32(png, 20), 400u);
                         }});
    }
    if (STORMLACE_TOOL_WRITES_PDF) {
        cases.push_back({"ART.PDF", [](const std::string& pdf) {
                             EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
                             EXPECT_NE(pdf.find("300 400"), std::string::npos);  // the page box
                             // The run record, in the XMP packet, as in an SVG.
                             EXPECT_NE(pdf.find("<stormlace:record>&lt;stormlace:run "
                                                "version=\"2\" seed=\"21\" run-seed="),
                                       std::string::npos);
                         }});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Formats, OutputFormat, ::testing::ValuesIn(formatCases()),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.output;
                             return name.substr(name.find('.') + 1);
                         });

#if !STORMLACE_TOOL_WRITES_PNG || !STORMLACE_TOOL_WRITES_PDF || !STORMLACE_TOOL_READS_SVG
// A format whose library this build lacks (the Windows build has no cairo, PoDoFo or libxml2)
// is refused with one line that says so, before anything is drawn or written.
TEST(MissingLibrary, ItsFormatIsRefusedWithOneLine) {
    struct Refused {
        std::vector<std::string> args;  // after "generate --seed 21"
        std::string error;
    };
    std::vector<Refused> refused;
    if (!STORMLACE_TOOL_WRITES_PNG) {
        refused.push_back({{"-o", "art.png"},
                           "-o art.png: this build of Stormlace cannot write PNG files (it has "
                           "no cairo); write .svg or .json"});
    }
    if (!STORMLACE_TOOL_WRITES_PDF) {
        refused.push_back({{"-o", "ART.PDF"},
                           "-o ART.PDF: this build of Stormlace cannot write PDF files (it has "
                           "no PoDoFo); write .svg or .json"});
    }
    if (!STORMLACE_TOOL_READS_SVG) {
        refused.push_back({{"--input", "in.svg", "-o", "art.json"},
                           "in.svg: this build of Stormlace cannot read SVG files (it has no "
                           "libxml2); give a .json document"});
    }
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.error);
        ScratchFolder folder;
        folder.write("in.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        std::vector<std::string> args{"generate", "--seed", "21"};
        args.insert(args.end(), r.args.begin(), r.args.end());
        const ToolResult run = runTool(folder, args);
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.err, "stormlace: " + r.error + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"in.svg"});
    }
}
#endif

// A file name as long as the system allows (255 bytes) is written like any other: the checks
// and the temporary file beside it must not need a longer name.
TEST(OutputName, OfFullLengthIsWrittenAndLeavesNothingElse) {
    for (const char* extension : {".svg", ".json"}) {
        ScratchFolder folder;
        const std::string output = std::string(255 - std::strlen(extension), 'n') + extension;
        const ToolResult run = runTool(folder, {"generate", "--seed", "2", "-o", output});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(folder.read(output).empty()) << extension;
        EXPECT_EQ(folder.entries(), std::vector<std::string>{output});
    }
}

}  // namespace
}  // namespace stormlace::cli_test
