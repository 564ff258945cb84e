// Page sizes by name and unit, the PNG's resolution and text chunks, clipping to the page,
// and the SVG's layer and title as editors want them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

#include "support/case_name.h"
#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

using nlohmann::json;

// The text goes to --page as one argument and also names the case. Width and height are what the
// JSON document must then hold, at 72 points an inch: 210 mm is 210 / 25.4 * 72 = 595.2756.
struct PageCase {
    const char* text;
    double width, height;  // points
};

// GoogleTest finds this by argument type, so a failing case shows its page text instead of the raw
// bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.text; }

class PageSize : public ::testing::TestWithParam<PageCase> {};

// Output is JSON because the page can then be read back as two numbers, with no drawing to
// measure.
TEST_P(PageSize, ByNameOrWithAUnitGoesToTheDocument) {
    ScratchFolder folder;
    const ToolResult run =
        runTool(folder, {"generate", "--seed", "1", "--page", GetParam().text, "-o", "a.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json page = json::parse(folder.read("a.json"))["page"];
    // The table's figures are rounded to four decimals, so the comparison allows a thousandth of a
    // point.
    EXPECT_NEAR(page["width"].get<double>(), GetParam().width, 1e-3);
    EXPECT_NEAR(page["height"].get<double>(), GetParam().height, 1e-3);
}

// Between them the cases cover upper and lower case, the units, no unit (taken as points), and
// 'landscape' after a hyphen, a space or a comma. The last one is already wider than high, and
// 'landscape' leaves it so: 400 mm stays the width, 1133.8583 points.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageSize,
    ::testing::Values(PageCase{"A4", 595.2756, 841.8898}, PageCase{"a3", 841.8898, 1190.5512},
                      PageCase{"letter", 612, 792}, PageCase{"Tabloid", 792, 1224},
                      PageCase{"A4-landscape", 841.8898, 595.2756},
                      PageCase{"letter landscape", 792, 612},
                      PageCase{"210x297mm", 595.2756, 841.8898}, PageCase{"8.5x11in", 612, 792},
                      PageCase{"21x29.7cm", 595.2756, 841.8898}, PageCase{"612x792pt", 612, 792},
                      PageCase{"300x400", 300, 400},
                      PageCase{"400x300mm,landscape", 1133.8583, 850.3937}),
    [](const auto& testInfo) { return stormlace::test::caseNameFrom(testInfo.param.text); });

#if STORMLACE_TOOL_WRITES_PNG
// The chunks of a PNG file: type -> data (the first of each type; tEXt by keyword).
std::map<std::string, std::string> pngChunks(const std::string& png) {
    std::map<std::string, std::string> chunks;
    // A PNG starts with an eight-byte signature; the first chunk follows it.
    size_t at = 8;
    // A chunk has 12 bytes besides its data: length, type and checksum, four each. Anything
    // shorter left at the end is not read as a chunk.
    while (at + 12 <= png.size()) {
        // The cast through uint8_t matters where char is signed: a byte of 0x80 or more would
        // otherwise be sign-extended and spoil the length put together below.
        const auto byte = [&](size_t i) {
            return static_cast<uint32_t>(static_cast<uint8_t>(png[i]));
        };
        const uint32_t length =
            byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        const std::string type = png.substr(at + 4, 4);
        std::string data = png.substr(at + 8, length);
        if (type == "tEXt") {
            // A text chunk is keyword, zero byte, text. The keyword becomes part of the map's key,
            // so that several text chunks can stand side by side.
            const size_t zero = data.find('\0');
            chunks["tEXt " + data.substr(0, zero)] = data.substr(zero + 1);
        } else if (!chunks.count(type)) {
            chunks[type] = data;
        }
        // Steps over the data and the 12 bytes around it; the checksum is passed over without
        // being compared.
        at += 12 + length;
    }
    return chunks;
}

// Reads four bytes, highest first, so 00 00 02 58 gives 600. The caller must make sure that at + 4
// bytes are there, since the index is not checked.
uint32_t bigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// A 300 x 200 point page at 144 dpi has two pixels a point, hence 600 x 400. The seed, the run
// seed and the settings are then read back from the text chunks, and the settings are fed to a
// second run.
TEST(Raster, DpiScalesThePixelsAndSetsTheResolutionAndTheRecordGoesInTextChunks) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"generate", "--seed", "3", "--shuffle", "--page",
                                            "300x200", "--dpi", "144", "-o", "a.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto chunks = pngChunks(folder.read("a.png"));
    ASSERT_TRUE(chunks.count("IHDR"));
    // IHDR begins with the width, and the height follows at byte 4.
    EXPECT_EQ(bigEndian(chunks.at("IHDR"), 0), 600u);
    EXPECT_EQ(bigEndian(chunks.at("IHDR"), 4), 400u);
    ASSERT_TRUE(chunks.count("pHYs"));
    // 144 / 0.0254 is 5669.3, stored as a whole number. pHYs holds one such value for each axis,
    // then a unit byte, where 1 means the metre.
    EXPECT_EQ(bigEndian(chunks.at("pHYs"), 0), 5669u);  // 144 dpi in pixels a metre
    EXPECT_EQ(bigEndian(chunks.at("pHYs"), 4), 5669u);
    EXPECT_EQ(chunks.at("pHYs")[8], '\x01');
    EXPECT_EQ(chunks.at("tEXt Stormlace seed"), "3");
    // An exact number, so any change in how the run seed comes from the command fails here.
    EXPECT_EQ(chunks.at("tEXt Stormlace run seed"), "3984711379");
    // The settings chunk is a parameter file: saved, it starts the same record again.
    const std::string settings = chunks.at("tEXt Stormlace settings");
    EXPECT_EQ(json::parse(settings)["format"], "stormlace-params");
    folder.write("settings.json", settings);
    ASSERT_EQ(runTool(folder, {"generate", "--seed", "3", "--params", "settings.json",
                               "--no-dialog", "--save-params", "again.json", "-o", "b.svg"})
                  .status,
              0);
    // Only the fields are compared, not the whole files.
    EXPECT_EQ(json::parse(folder.read("again.json"))["fields"], json::parse(settings)["fields"]);

    // By default one pixel a point, 72 dpi.
    ASSERT_EQ(
        runTool(folder, {"generate", "--seed", "3", "--page", "300x200", "-o", "c.png"}).status, 0);
    const auto plain = pngChunks(folder.read("c.png"));
    // 300 points give 300 pixels, and 72 / 0.0254 = 2834.6 rounds to 2835.
    EXPECT_EQ(bigEndian(plain.at("IHDR"), 0), 300u);
    EXPECT_EQ(bigEndian(plain.at("pHYs"), 0), 2835u);
}
#endif

// Art reaching past the page: clipped, editors see a drawing the size of the page.
TEST(ClipToPage, ClipsTheLayerOfAnSvgAndThePageOfAPdf) {
    ScratchFolder folder;
    const std::vector<std::string> art{"generate", "--seed", "5", "--set", "stepX=400"};
    // Runs the same art with or without the clip and returns the file's content. It checks with
    // EXPECT because ASSERT returns without a value, which a lambda returning a string cannot do.
    auto write = [&](const std::string& output, bool clip) {
        std::vector<std::string> args = art;
        args.insert(args.end(), {"-o", output});
        if (clip) args.push_back("--clip-to-page");
        const ToolResult run = runTool(folder, args);
        EXPECT_EQ(run.status, 0) << run.err;
        return folder.read(output);
    };
    const std::string plain = write("plain.svg", false);
    const std::string clipped = write("clipped.svg", true);
    EXPECT_EQ(plain.find("clip-path"), std::string::npos);
    // No --page is given, so the rectangle is the default page, 612 x 792 points.
    EXPECT_NE(clipped.find("<clipPath id=\"page\"><rect x=\"0\" y=\"0\" width=\"612\" "
                           "height=\"792\"/></clipPath>"),
              std::string::npos);
    // The clipping group must open before the layer's group, so that the clip lies around the
    // layer. A missing clip group fails too, as npos is not less than anything.
    EXPECT_LT(clipped.find("<g clip-path=\"url(#page)\">"), clipped.find("inkscape:groupmode"));
    EXPECT_EQ(svgPaths(clipped).size(), svgPaths(plain).size());  // nothing is cut away
#if STORMLACE_TOOL_WRITES_PDF
    // Only the sizes are compared, which shows that the option changes the PDF, not how it is
    // clipped.
    EXPECT_NE(write("clipped.pdf", true).size(), write("plain.pdf", false).size());
#endif
    const ToolResult refused =
        runTool(folder, {"generate", "--seed", "5", "--clip-to-page", "-o", "a.json"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "stormlace: --clip-to-page clips SVG and PDF output; this output is JSON\n");
}

TEST(SvgForEditors, TheLayerIsAnInkscapeLayerAndTheFileHasATitle) {
    ScratchFolder folder;
    ASSERT_EQ(runTool(folder, {"generate", "--seed", "8", "-o", "a.svg"}).status, 0);
    const std::string svg = folder.read("a.svg");
    // The inkscape: attributes checked below need this declaration, as an undeclared prefix makes
    // the XML ill-formed.
    EXPECT_NE(svg.find("xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""),
              std::string::npos);
    EXPECT_NE(svg.find("<title>Stormlace, seed 8</title>"), std::string::npos);
    EXPECT_NE(
        svg.find("<g id=\"layer1\" inkscape:groupmode=\"layer\" inkscape:label=\"Stormlace\""),
        std::string::npos);
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;  // after "generate --seed 1"
    std::string message;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class PageOrRasterRefused : public ::testing::TestWithParam<BadCase> {};

// The helper gets the run's result, the folder and the exact message, so the wording of each
// refusal is part of what is tested.
TEST_P(PageOrRasterRefused, WithOneLineNamingTheOptionAndNoOutput) {
    ScratchFolder folder;
    std::vector<std::string> args{"generate", "--seed", "1"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    expectRefused(runTool(folder, args), folder, GetParam().message);
}

// Shared by the page refusals, which differ only in the quoted value that follows.
const std::string kPageWords =
    "expected A0 .. A6, letter, legal, tabloid or WIDTHxHEIGHT with an optional unit pt, mm, "
    "cm or in (e.g. A4, 210x297mm, 8.5x11in, 612x792), and 'landscape' after it to turn it, got ";

INSTANTIATE_TEST_SUITE_P(
    Refusals, PageOrRasterRefused,
    ::testing::Values(BadCase{"UnknownPageName",
                              {"--page", "B7", "-o", "a.svg"},
                              "--page: " + kPageWords + "'B7'"},
                      BadCase{"UnknownTurn",
                              {"--page", "A4 sideways", "-o", "a.svg"},
                              "--page: " + kPageWords + "'A4 sideways'"},
                      BadCase{"UnknownUnit",
                              {"--page", "10x20ft", "-o", "a.svg"},
                              "--page: " + kPageWords + "'10x20ft'"},
                      BadCase{"DpiForSvg",
                              {"--dpi", "144", "-o", "a.svg"},
                              "--dpi sets the resolution of PNG output; this output is SVG"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

#if STORMLACE_TOOL_WRITES_PNG
// A separate suite because these messages can come only from a tool built to write PNG. The limit
// in the second follows from the default page's longer side, 792 points: 32767 * 72 / 792 =
// 2978.8, cut to 2978, while 4000 dpi would need 44000 pixels.
INSTANTIATE_TEST_SUITE_P(
    PngRefusals, PageOrRasterRefused,
    ::testing::Values(
        BadCase{"DpiZero",
                {"--dpi", "0", "-o", "a.png"},
                "--dpi: expected pixels an inch from 1 to 10000, got '0'"},
        BadCase{"DpiPastTheRasterLimit",
                {"--dpi", "4000", "-o", "a.png"},
                "--dpi 4000: an image can be at most 32767 pixels a side (this page allows at "
                "most 2978 dpi)"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
#endif

}  // namespace
}  // namespace stormlace::cli_test
