// The document the filter runs on: --input, --page, --fill, --stroke, --stroke-width,
// --swatches and --random-values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

using nlohmann::json;

// Runs the tool with document options and checks the JSON document it leaves behind, or, for
// scripted random numbers, the SVG art. generateJson puts the caller's options after a fixed seed
// 2 and output doc.json, so the counts the tests expect hold only for that seed and name. It uses
// EXPECT because a function that returns a value cannot use ASSERT; after a failed run it still
// goes on to parse. A second call in the same folder writes doc.json again, while the json
// returned earlier is a parsed copy and stays as it was.
json generateJson(const ScratchFolder& folder, std::vector<std::string> options,
                  const std::string& expectedLine = "") {
    std::vector<std::string> args{"generate", "--seed", "2", "-o", "doc.json"};
    args.insert(args.end(), options.begin(), options.end());
    const ToolResult run = runTool(folder, args);
    EXPECT_EQ(run.status, 0) << run.err;
    if (!expectedLine.empty()) {
        EXPECT_EQ(run.out, expectedLine);
    }
    return json::parse(folder.read("doc.json"));
}

TEST(DocumentOptions, InputDocumentKeepsItsPageAndArtBelowTheNewArt) {
    ScratchFolder folder;
    folder.write("in.json", R"({"page": {"width": 400, "height": 500}, "art": [
        {"type": "path", "closed": true, "selected": false, "opacity": 0.5,
         "segments": [[10,10,10,10,10,10,1], [90,10,90,10,90,10,1], [90,60,90,60,90,60,1]]}]})");
    const json doc = generateJson(folder, {"--input", "in.json"},
                                  "doc.json: 30 line sets, 90 objects, colours rgb, seed 2\n");
    EXPECT_EQ(doc["page"]["width"], 400);
    EXPECT_EQ(doc["page"]["height"], 500);
    // The 90 objects in the printed line are the new ones only; the path from in.json makes 1 + 90
    // = 91. ASSERT stops the test here if the count is off, before the elements are indexed.
    ASSERT_EQ(doc["art"].size(), 91u);
    // Index 0 is the path read from in.json, so existing art comes first in the array and new art
    // follows it.
    EXPECT_EQ(doc["art"][0]["opacity"], 0.5);
    EXPECT_EQ(doc["art"][0]["segments"][1][0], 90);
}

TEST(DocumentOptions, PageSizeGoesToTheDocument) {
    ScratchFolder folder;
    // One side has a fraction, which shows that sizes are not rounded to whole points.
    const json doc = generateJson(folder, {"--page", "200.5x300"});
    EXPECT_EQ(doc["page"]["width"], 200.5);
    EXPECT_EQ(doc["page"]["height"], 300);
}

TEST(DocumentOptions, PaintStyleOptionsSetTheCurrentStyleTheLinesAndShapesTake) {
    ScratchFolder folder;
    const json doc = generateJson(
        folder, {"--stroke", "#ff0000", "--fill", "process:0,1,0,0", "--stroke-width", "3"});
    EXPECT_EQ(doc["style"]["stroke"]["color"]["kind"], "rgb");
    // Hex channels are stored as fractions of 255: ff gives 255/255 = 1 and 00 gives 0.
    EXPECT_EQ(doc["style"]["stroke"]["color"]["values"], json::array({1, 0, 0}));
    EXPECT_EQ(doc["style"]["stroke"]["width"], 3);
    EXPECT_EQ(doc["style"]["fill"]["color"]["kind"], "process");
    ASSERT_EQ(doc["art"].size(), 90u);
    // The style must reach the art as well as the document: element 0 is checked for the stroke
    // and element 1 for the fill.
    EXPECT_EQ(doc["art"][0]["style"]["stroke"]["color"]["values"], json::array({1, 0, 0}));
    EXPECT_EQ(doc["art"][1]["style"]["fill"]["color"]["values"], json::array({0, 1, 0, 0}));

    const json unfilled = generateJson(folder, {"--fill", "none"});
    EXPECT_EQ(unfilled["style"]["fill"]["paint"], false);
    EXPECT_EQ(unfilled["art"][1]["style"]["fill"]["paint"], false);
}

TEST(DocumentOptions, SwatchesComeFromAGimpPaletteAfterNoneAndRegistration) {
    ScratchFolder folder;
    folder.write("p.gpl",
                 "GIMP Palette\nName: Three\n# comment\n255 0 0 Red\n0 255 0 Green\n"
                 "0 0 255 Blue\n");
    const json doc = generateJson(
        folder, {"--swatches", "p.gpl", "--set", "lineColorMode=6", "--set", "lineSwatchIndex=4"});
    std::vector<std::string> names;
    for (const auto& swatch : doc["swatches"]) names.push_back(swatch["name"]);
    // The order counts as well as the names: the two bracketed entries come first, then the
    // palette's three colours in file order. The Name and # lines add no swatch.
    EXPECT_EQ(names,
              (std::vector<std::string>{"[None]", "[Registration]", "Red", "Green", "Blue"}));
}

TEST(DocumentOptions, ScriptedRandomValuesDecideTheArtWhateverTheSeed) {
    ScratchFolder folder;
    folder.write("rv.txt", "0.1 0.7 0.3\n0.9 0.45\n");
    // Names the output after the seed, so r1.svg and r2.svg do not overwrite each other, and
    // returns only the art for comparison.
    auto art = [&](const std::string& seed) {
        const ToolResult run = runTool(folder, {"generate", "--random-values", "rv.txt", "--seed",
                                                seed, "-o", "r" + seed + ".svg"});
        EXPECT_EQ(run.status, 0) << run.err;
        return svgArt(folder.read("r" + seed + ".svg"));
    };
    const std::string first = art("1");
    EXPECT_EQ(art("2"), first);
    // The counterpart without the script: seed 1 alone must draw something else, otherwise the
    // equality above would not show that the file's numbers decide the art.
    const ToolResult seeded = runTool(folder, {"generate", "--seed", "1", "-o", "s.svg"});
    ASSERT_EQ(seeded.status, 0);
    EXPECT_NE(svgArt(folder.read("s.svg")), first);
}

}  // namespace
}  // namespace stormlace::cli_test
