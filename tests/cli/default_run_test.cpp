// The tool's main job: no options, the default record on the default page, one line out.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

struct Point {
    double x, y;
};

Point circleCentre(const SvgPath& path) {
    Point c{0, 0};
    for (size_t i = 0; i < 4; ++i) {
        c.x += path.anchors[i].first / 4;
        c.y += path.anchors[i].second / 4;
    }
    return c;
}

bool near(Point a, std::pair<double, double> b) {
    return std::abs(a.x - b.first) < 0.01 && std::abs(a.y - b.second) < 0.01;
}

TEST(DefaultRun, DrawsThirtyLinesWithACircleAtEachEndAndPrintsOneLine) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"generate"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.outLines().size(), 1u) << run.out;
    EXPECT_TRUE(std::regex_match(
        run.outLines()[0],
        std::regex("stormlace\\.svg: 30 line sets, 90 objects, colours rgb, seed \\d+")))
        << run.outLines()[0];
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"stormlace.svg"});

    const std::string svg = folder.read("stormlace.svg");
    EXPECT_NE(svg.find("width=\"612pt\" height=\"792pt\""), std::string::npos);
    std::vector<SvgPath> lines, circles;
    for (const SvgPath& path : svgPaths(svg)) {
        if (!path.closed && path.anchors.size() == 2 && path.curves == 0) lines.push_back(path);
        if (path.closed && path.curves == 4) circles.push_back(path);
    }
    ASSERT_EQ(lines.size(), 30u);
    ASSERT_EQ(circles.size(), 60u);
    // Each line's two ends carry a circle: paint order puts a set's shapes right after it.
    std::vector<SvgPath> all = svgPaths(svg);
    ASSERT_EQ(all.size(), 90u);
    for (size_t i = 0; i < all.size(); i += 3) {
        SCOPED_TRACE("line set " + std::to_string(i / 3));
        ASSERT_FALSE(all[i].closed);
        EXPECT_EQ(all[i].fill, "none");  // line paths are not filled by default
        EXPECT_TRUE(near(circleCentre(all[i + 1]), all[i].anchors[0]));
        EXPECT_TRUE(near(circleCentre(all[i + 2]), all[i].anchors[1]));
    }
}

// A bare `stormlace` says how it is used, like any other bad command line, and draws nothing.
TEST(DefaultRun, TheBareToolPrintsItsUsageAndExitsWithOne) {
    ScratchFolder folder;
    const ToolResult bare = runTool(folder, {});
    EXPECT_EQ(bare.status, 1);
    EXPECT_EQ(bare.out, "");
    for (const char* words : {"Usage: stormlace", "generate", "sheet", "presets", "--version"})
        EXPECT_NE(bare.err.find(words), std::string::npos) << words;
    EXPECT_TRUE(folder.entries().empty());
}

TEST(DefaultRun, VersionNamesTheTool) {
    ScratchFolder folder;
    const ToolResult version = runTool(folder, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("stormlace \\d+\\.\\d+\\.\\d+\n")))
        << version.out;
}

TEST(Reproducibility, TheSameSeedWritesTheSameBytesAndAnotherSeedOtherArt) {
    ScratchFolder folder;
    const std::vector<std::string> options{"--set", "lineSets=40", "--set", "shapeKind=Stars 2"};
    auto run = [&](const std::string& seed, const std::string& output) {
        std::vector<std::string> args{"generate", "--seed", seed, "-o", output};
        args.insert(args.end(), options.begin(), options.end());
        const ToolResult result = runTool(folder, args);
        EXPECT_EQ(result.status, 0) << result.err;
        // The typed values drew previews of their own: the art comes from a later run seed.
        EXPECT_EQ(result.out.rfind(output + ": 40 line sets, 120 objects, colours rgb, seed " +
                                       seed + ", run seed ",
                                   0),
                  0u)
            << result.out;
        return folder.read(output);
    };
    const std::string first = run("12345", "a.svg");
    EXPECT_EQ(run("12345", "b.svg"), first);
    EXPECT_NE(svgArt(run("54321", "c.svg")), svgArt(first));
}

TEST(Reproducibility, WithoutASeedEachRunPicksOneAndPrintsIt) {
    ScratchFolder folder;
    const ToolResult first = runTool(folder, {"generate", "-o", "a.svg"});
    const ToolResult second = runTool(folder, {"generate", "-o", "b.svg"});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    const std::regex line("[ab]\\.svg: 30 line sets, 90 objects, colours rgb, seed (\\d+)\n");
    std::smatch a, b;
    ASSERT_TRUE(std::regex_match(first.out, a, line)) << first.out;
    ASSERT_TRUE(std::regex_match(second.out, b, line)) << second.out;
    EXPECT_NE(a[1], b[1]);
    // The printed seed draws the same art again.
    const ToolResult again = runTool(folder, {"generate", "-o", "c.svg", "--seed", a[1]});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(folder.read("c.svg"), folder.read("a.svg"));
}

// --from draws the art an SVG records again, from its record, seed and input document.
struct FromCase {
    const char* name;
    std::vector<std::string> options;
    size_t minPaths = 11;     // paths the first file must show
    size_t minTriangles = 0;  // closed three-corner paths among them (copies of the selection)
};

void PrintTo(const FromCase& c, std::ostream* out) { *out << c.name; }

size_t triangles(const std::vector<SvgPath>& paths) {
    size_t count = 0;
    for (const SvgPath& path : paths) count += path.closed && path.anchors.size() == 3;
    return count;
}

class RedrawFrom : public ::testing::TestWithParam<FromCase> {};

TEST_P(RedrawFrom, DrawsIdenticalArt) {
    ScratchFolder folder;
    folder.write("input.json",
                 R"({"page": {"width": 400, "height": 500}, "art": [{"type": "path", "closed": true,
                     "selected": false, "opacity": 1, "segments": [[10,10,10,10,10,10,1],
                     [90,10,90,10,90,10,1], [90,60,90,60,90,60,1]]}]})");
    folder.write("selected.json",
                 R"({"page": {"width": 300, "height": 300}, "art": [{"type": "path", "closed": true,
                     "selected": true, "segments": [[10,10,10,10,10,10,1],
                     [40,10,40,10,40,10,1], [40,30,40,30,40,30,1]]}]})");
    folder.write("latin1.gpl", "GIMP Palette\nName: Farben\n0 160 0 Gr\xFCn\n200 0 0 Rot\n");
    folder.write("values.txt", "0.125 0.5 0.75 0.25 0.9 0.01 0.33\n");
    std::vector<std::string> args{"generate", "-o", "first.svg"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const ToolResult first = runTool(folder, args);
    ASSERT_EQ(first.status, 0) << first.err;
    const ToolResult again =
        runTool(folder, {"generate", "--from", "first.svg", "-o", "again.svg"});
    ASSERT_EQ(again.status, 0) << again.err;
    const std::string original = folder.read("first.svg");
    EXPECT_EQ(svgArt(folder.read("again.svg")), svgArt(original));
    EXPECT_EQ(folder.read("again.svg"), original) << "the record itself must come out the same";
    const std::vector<SvgPath> paths = svgPaths(original);
    EXPECT_GE(paths.size(), GetParam().minPaths);
    EXPECT_GE(triangles(paths), GetParam().minTriangles);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RedrawFrom,
    ::testing::Values(
        FromCase{"DefaultRecord", {"--seed", "99"}},
        FromCase{"MirroredHeavierRecord",
                 {"--seed", "4", "--set", "patternMode=1", "--set", "shapeKind=26", "--set",
                  "lineColorMode=3", "--set", "randomOpacity=on", "--set", "curvatureX=50"}},
        FromCase{"AfterDialogActions",
                 {"--seed", "8", "--preset", "Wavy", "--shuffle", "--shuffle"}},
        FromCase{"WithoutDialog", {"--seed", "5", "--no-dialog", "--set", "lineSets=12"}},
        FromCase{"OnAnInputDocument",
                 {"--seed", "6", "--input", "input.json", "--stroke", "rgb:0,0.5,1"}},
        FromCase{"ScriptedRandomValues", {"--random-values", "values.txt"}},
        FromCase{"ScriptedRandomValuesAfterFurtherPreviews",
                 {"--random-values", "values.txt", "--shuffle", "--tumble", "--shuffle"}},
        // Only a run through the dialog captures the selection that " Selected" copies.
        FromCase{"CopiesOfTheSelection",
                 {"--seed", "3", "--input", "selected.json", "--set", "shapeKind=27"},
                 11,
                 20},
        FromCase{"CopiesOfTheSelectionWithoutPreview",
                 {"--seed", "3", "--input", "selected.json", "--set", "shapeKind=Selected", "--set",
                  "preview=off", "--set", "lineSets=7"},
                 8,
                 14},
        // Swatch names that are not UTF-8 must not spoil the recorded input document.
        FromCase{"Latin1PaletteNames",
                 {"--seed", "5", "--swatches", "latin1.gpl", "--set", "lineColorMode=4"}},
        // A cancelled dialog leaves the input document alone; drawn again, it stays alone.
        FromCase{"CancelledDialog", {"--seed", "2", "--input", "input.json", "--cancel"}, 1},
        FromCase{
            "CancelledDialogWithScriptedValues",
            {"--random-values", "values.txt", "--input", "input.json", "--shuffle", "--cancel"},
            1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The messages a run sent, in order, as the ledger lists them ("SP Interface/Startup", ...).
std::vector<std::string> ledgerMessages(const ToolResult& run) {
    std::vector<std::string> messages;
    for (const std::string& line : run.errLines()) {
        const size_t colon = line.find(": result ");
        if (colon != std::string::npos) messages.push_back(line.substr(0, colon));
    }
    return messages;
}

// One session a run: the plug-in is loaded and started once, the dialog is opened once to
// read its ranges and lists, then the run itself goes on in the same session.
TEST(OneSession, LoadsThePluginOnceAndReadsTheDialogInTheSessionThatRuns) {
    const std::string start = "SP Interface/Startup", stop = "SP Interface/Shutdown";
    const std::string dialog = "AI Filter/AI Get Parameters", go = "AI Filter/AI Go";
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{}, {start, dialog, dialog, go, stop}},
        {{"--no-dialog"}, {start, dialog, go, stop}},
        {{"--cancel"}, {start, dialog, dialog, stop}},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        std::vector<std::string> args{"generate", "--seed", "1", "--ledger", "-o", "a.svg"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ToolResult run = runTool(folder, args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ledgerMessages(run), c.messages) << run.err;
    }
}

}  // namespace
}  // namespace stormlace::cli_test
