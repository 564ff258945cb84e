// The document's colour model: a new document is RGB, so the colour modes draw colour;
// --color-model chooses gray or CMYK; --fill and --stroke still win. The summary says which.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

using nlohmann::json;

struct Drawn {
    ToolResult run;
    json document;
};

Drawn drawJson(const ScratchFolder& folder, std::vector<std::string> options) {
    std::vector<std::string> args{"generate", "--seed", "3", "-o", "art.json"};
    args.insert(args.end(), options.begin(), options.end());
    Drawn drawn;
    drawn.run = runTool(folder, args);
    EXPECT_EQ(drawn.run.status, 0) << drawn.run.err;
    if (drawn.run.status == 0) drawn.document = json::parse(folder.read("art.json"));
    return drawn;
}

// The kinds of the fills the art has, and how many distinct fill colours.
std::set<std::string> fillKinds(const json& document) {
    std::set<std::string> kinds;
    for (const auto& art : document["art"]) kinds.insert(art["style"]["fill"]["color"]["kind"]);
    return kinds;
}

size_t distinctFills(const json& document) {
    std::set<std::string> colours;
    for (const auto& art : document["art"]) colours.insert(art["style"]["fill"]["color"].dump());
    return colours.size();
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "Color Tile" fills its shapes with random colours: in colour, on the default document.
TEST(ColourModel, AColourPresetDrawsColourOnTheDefaultDocument) {
    ScratchFolder folder;
    const Drawn drawn = drawJson(folder, {"--preset", "Color Tile"});
    EXPECT_EQ(drawn.document["style"]["fill"]["color"]["kind"], "rgb");
    EXPECT_EQ(drawn.document["style"]["fill"]["color"]["values"], json::array({1, 1, 1}));
    EXPECT_EQ(drawn.document["style"]["stroke"]["color"]["values"], json::array({0, 0, 0}));
    EXPECT_EQ(drawn.document["style"]["stroke"]["width"], 1);
    EXPECT_EQ(fillKinds(drawn.document), std::set<std::string>{"rgb"});
    // Random colours: (nearly) every filled shape its own, and not a gray among them.
    EXPECT_GT(distinctFills(drawn.document), 100u);
    size_t filled = 0, grays = 0;
    for (const auto& art : drawn.document["art"]) {
        if (!art["style"]["fill"]["paint"].get<bool>()) continue;
        const auto& values = art["style"]["fill"]["color"]["values"];
        ++filled;
        grays += values[0] == values[1] && values[1] == values[2];
    }
    EXPECT_GT(filled, 100u);
    EXPECT_EQ(grays, 0u);
    EXPECT_NE(drawn.run.out.find(", colours rgb, seed 3"), std::string::npos) << drawn.run.out;
}

struct ModelCase {
    const char* option;
    const char* kind;     // the current style's colour kind
    json white, black;    // its fill and stroke
    const char* summary;  // the summary's colour words
};

void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.option; }

class ChosenModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ChosenModel, IsTheCurrentStylesKindAndTheArtsColours) {
    const ModelCase& c = GetParam();
    ScratchFolder folder;
    const Drawn drawn = drawJson(folder, {"--color-model", c.option, "--preset", "Abstract fill"});
    EXPECT_EQ(drawn.document["style"]["fill"]["color"]["kind"], c.kind);
    EXPECT_EQ(drawn.document["style"]["fill"]["color"]["values"], c.white);
    EXPECT_EQ(drawn.document["style"]["stroke"]["color"]["values"], c.black);
    EXPECT_EQ(fillKinds(drawn.document), std::set<std::string>{c.kind});
    EXPECT_GT(distinctFills(drawn.document), 10u);  // the random colours, in that model
    EXPECT_NE(drawn.run.out.find(std::string(", colours ") + c.summary + ", seed 3"),
              std::string::npos)
        << drawn.run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Models, ChosenModel,
    ::testing::Values(ModelCase{"rgb", "rgb", {1, 1, 1}, {0, 0, 0}, "rgb"},
                      ModelCase{"cmyk", "process", {0, 0, 0, 0}, {0, 0, 0, 1}, "cmyk"},
                      ModelCase{"GRAY", "gray", {0}, {1}, "gray"}),
    [](const auto& testInfo) { return std::string(testInfo.param.kind); });

TEST(ColourModel, FillAndStrokeOptionsWinOverTheModel) {
    ScratchFolder folder;
    const Drawn drawn = drawJson(folder, {"--color-model", "gray", "--fill", "rgb:1,0,0"});
    EXPECT_EQ(drawn.document["style"]["fill"]["color"]["kind"], "rgb");
    EXPECT_EQ(drawn.document["style"]["stroke"]["color"]["kind"], "gray");
    EXPECT_TRUE(endsWith(drawn.run.out, ", colours fill rgb/stroke gray, seed 3\n"))
        << drawn.run.out;
}

// An input document brings its own style; --color-model turns its colours into the model.
TEST(ColourModel, AnInputDocumentsStyleIsTurnedIntoTheModel) {
    ScratchFolder folder;
    folder.write("in.json", R"({"page": {"width": 200, "height": 200}, "art": [],
        "style": {"fill": {"paint": true, "color": {"kind": "rgb", "values": [1, 0, 0]}},
                  "stroke": {"paint": true, "color": {"kind": "gray", "values": [1]},
                             "width": 2}}})");
    const Drawn kept = drawJson(folder, {"--input", "in.json"});
    EXPECT_TRUE(endsWith(kept.run.out, ", colours fill rgb/stroke gray, seed 3\n")) << kept.run.out;
    const Drawn turned = drawJson(folder, {"--input", "in.json", "--color-model", "cmyk"});
    EXPECT_EQ(turned.document["style"]["fill"]["color"]["values"], json::array({0, 1, 1, 0}));
    EXPECT_EQ(turned.document["style"]["stroke"]["color"]["values"], json::array({0, 0, 0, 1}));
    EXPECT_EQ(turned.document["style"]["stroke"]["width"], 2);
}

TEST(ColourModel, AnUnknownModelIsRefused) {
    ScratchFolder folder;
    expectRefused(runTool(folder, {"generate", "--color-model", "lab", "-o", "art.svg"}), folder,
                  "--color-model: expected rgb, cmyk or gray, got 'lab'");
}

}  // namespace
}  // namespace stormlace::cli_test
