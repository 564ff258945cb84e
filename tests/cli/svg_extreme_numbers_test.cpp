// SVG arcs, circles, ellipses and rounded rectangles with extreme numbers: every one either
// draws (a flat ellipse as the straight line it is) or is refused with one line, in bounded
// time and memory. The numbers reach the arc conversion only once they are known to be finite
// and within the document's range.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

using nlohmann::json;

struct ExtremeCase {
    const char* name;
    const char* element;  // inside a 100 x 100 px page (75 pt: y = 75 - 0.75 y_svg)
    std::string refusal;  // empty: drawn
    std::vector<std::pair<double, double>> ends;  // drawn: first and last anchor in points
};

void PrintTo(const ExtremeCase& c, std::ostream* out) { *out << c.name; }

class ExtremeNumbers : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeNumbers, AreDrawnOrRefusedInOneLine) {
    const ExtremeCase& c = GetParam();
    ScratchFolder folder;
    folder.write("in.svg", std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
                                       "height=\"100\">") +
                               c.element + "</svg>");
    const ToolResult run = runTool(
        folder, {"generate", "--input", "in.svg", "--set", "lineSets=1", "-o", "out.json"});
    if (!c.refusal.empty()) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "stormlace: in.svg:1: " + c.refusal + "\n");
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"in.svg"});
        return;
    }
    ASSERT_EQ(run.status, 0) << run.err;
    const json document = json::parse(folder.read("out.json"));
    const json& segments = document["art"][0]["segments"];
    ASSERT_GE(segments.size(), 2u);
    for (const json& segment : segments)
        for (const json& number : segment) ASSERT_TRUE(std::isfinite(number.get<double>()));
    const json& first = segments.front();
    const json& last = segments.back();
    ASSERT_EQ(c.ends.size(), 2u);
    EXPECT_NEAR(first[0].get<double>(), c.ends[0].first, 1e-4) << segments.dump();
    EXPECT_NEAR(first[1].get<double>(), c.ends[0].second, 1e-4) << segments.dump();
    EXPECT_NEAR(last[0].get<double>(), c.ends[1].first, 1e-4) << segments.dump();
    EXPECT_NEAR(last[1].get<double>(), c.ends[1].second, 1e-4) << segments.dump();
}

const char* const kBeyond = "an arc lies beyond the range the document holds";

INSTANTIATE_TEST_SUITE_P(
    Arcs, ExtremeNumbers,
    ::testing::Values(
        // A radius below the smallest normal number: the ellipse is a line.
        ExtremeCase{"DenormalRadius", "<path d=\"M0 0A1 1e-320 0 1 0 5 5\"/>", "",
                    {{0, 75}, {3.75, 71.25}}},
        // Normal radii whose ratio is beyond the numbers: flat as well.
        ExtremeCase{"RadiiOfNoRatio", "<path d=\"M0 0A1e30 1e-30 30 0 1 5 5\"/>", "",
                    {{0, 75}, {3.75, 71.25}}},
        ExtremeCase{"RoundedRectOfDenormalHeight",
                    "<rect x=\"2\" width=\"10\" height=\"1e-320\" rx=\"3\"/>", "",
                    {{3.75, 75}, {1.5, 75}}},
        ExtremeCase{"EllipseOfDenormalHeight",
                    "<ellipse cx=\"10\" cy=\"10\" rx=\"4\" ry=\"1e-320\"/>", "",
                    {{10.5, 67.5}, {4.5, 67.5}}},
        ExtremeCase{"CircleBeyondTheRange", "<circle cx=\"5\" cy=\"1.7e308\" r=\"3\"/>",
                    std::string("<circle>: ") + kBeyond, {}},
        ExtremeCase{"RadiusBeyondTheRange", "<path d=\"M0 0A1e200 1e200 0 0 1 5 5\"/>",
                    std::string("<path>: ") + kBeyond, {}},
        ExtremeCase{"EndBeyondTheRange", "<path d=\"M0 0A1 1 0 0 1 1e300 5\"/>",
                    std::string("<path>: ") + kBeyond, {}},
        // An arc of ordinary numbers: a half circle of two quarter pieces.
        ExtremeCase{"HalfCircle", "<path d=\"M0 10A5 5 0 0 1 10 10\"/>", "",
                    {{0, 67.5}, {7.5, 67.5}}}),
    [](const auto& param) { return std::string(param.param.name); });

// A page width that is above 0 as a double but 0 as the document keeps it (a float): refused
// like a page of no width (found by fuzzing: the document read would not read back).
TEST(ExtremeNumbers, APageOfDenormalWidthIsRefused) {
    ScratchFolder folder;
    folder.write("in.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1001e-308\" "
                 "height=\"100\"><path d=\"M0 0L10 10\"/></svg>");
    const ToolResult run = runTool(folder, {"generate", "--input", "in.svg", "-o", "out.json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "stormlace: in.svg:1: <svg>: the page width and height must be above 0 and at most "
              "1000000 points\n");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"in.svg"});
}

}  // namespace
}  // namespace stormlace::cli_test
