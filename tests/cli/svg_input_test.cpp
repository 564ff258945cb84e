// SVG files as the document the filter runs on: --input FILE.svg and --select ID.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

using nlohmann::json;

// An A4 page in millimetres with a five-pointed star (ten anchors) in a moved group, and a
// caption the document cannot hold.
const char* const kStarOnA4 = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" viewBox="0 0 210 297">
  <title>A star on A4</title>
  <g transform="translate(105 148.5)" fill="#e0b000" stroke="#804000" stroke-width="0.5">
    <polygon id="star" points="0,-10 2.35,-3.24 9.51,-3.09 3.8,1.24 5.88,8.09 0,4
                               -5.88,8.09 -3.8,1.24 -9.51,-3.09 -2.35,-3.24"/>
  </g>
  <text x="10" y="20">A caption</text>
</svg>
)svg";

using Point = std::pair<double, double>;

std::vector<Point> anchorsOf(const json& object) {
    std::vector<Point> points;
    for (const json& segment : object["segments"])
        points.emplace_back(segment[0].get<double>(), segment[1].get<double>());
    return points;
}

Point boundsCentre(const std::vector<Point>& points) {
    double left = 1e30, right = -1e30, bottom = 1e30, top = -1e30;
    for (const auto& [x, y] : points) {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    }
    return {(left + right) / 2, (bottom + top) / 2};
}

// The same outline moved: every anchor keeps its place relative to the first.
bool sameOutlineMoved(const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.size() != b.size() || a.empty()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const double dx = (a[i].first - a[0].first) - (b[i].first - b[0].first);
        const double dy = (a[i].second - a[0].second) - (b[i].second - b[0].second);
        if (std::fabs(dx) > 1e-3 || std::fabs(dy) > 1e-3) return false;
    }
    return true;
}

TEST(SvgInput, SelectedShapesAreCopiesOfTheSelectedStarAtTheLineEnds) {
    ScratchFolder folder;
    folder.write("star.svg", kStarOnA4);
    const ToolResult run =
        runTool(folder, {"generate", "--input", "star.svg", "--select", "star", "--set",
                         "shapeKind=27", "--seed", "3", "-o", "out.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The typed shape kind drew a second preview, from the run seed that follows 3.
    EXPECT_EQ(run.out,
              "out.json: 30 line sets, 90 objects, colours rgb, seed 3, run seed 3984711379\n");
    EXPECT_EQ(run.err,
              "stormlace: warning: star.svg:8: <text> is not supported; 1 element left out\n");

    const json doc = json::parse(folder.read("out.json"));
    EXPECT_NEAR(doc["page"]["width"].get<double>(), 595.2756, 1e-3);  // A4 in points
    EXPECT_NEAR(doc["page"]["height"].get<double>(), 841.8898, 1e-3);
    const json& art = doc["art"];
    ASSERT_EQ(art.size(), 91u);
    // The input comes first, as read: the group and the selected star, centred on the page.
    ASSERT_EQ(art[0]["type"], "group");
    const json& star = art[0]["children"][0];
    EXPECT_EQ(star["selected"], true);
    const std::vector<Point> outline = anchorsOf(star);
    ASSERT_EQ(outline.size(), 10u);
    const Point centre = boundsCentre(outline);
    EXPECT_NEAR(centre.first, 297.6378, 1e-3);   // 105 mm from the left
    EXPECT_NEAR(centre.second, 423.6518, 1e-3);  // 147.545 mm from the top

    // Then 30 lines (two anchors each) and a copy of the star at each end of each.
    std::vector<Point> lineEnds;
    std::vector<std::vector<Point>> copies;
    for (size_t i = 1; i < art.size(); ++i) {
        const std::vector<Point> points = anchorsOf(art[i]);
        if (points.size() == 2) {
            lineEnds.push_back(points.front());
            lineEnds.push_back(points.back());
        } else {
            copies.push_back(points);
        }
    }
    ASSERT_EQ(lineEnds.size(), 60u);
    ASSERT_EQ(copies.size(), 60u);
    for (const std::vector<Point>& copy : copies) {
        EXPECT_TRUE(sameOutlineMoved(copy, outline));
        const Point at = boundsCentre(copy);
        const bool onAnEnd = std::any_of(lineEnds.begin(), lineEnds.end(), [&](const Point& end) {
            return std::fabs(end.first - at.first) < 1e-3 &&
                   std::fabs(end.second - at.second) < 1e-3;
        });
        EXPECT_TRUE(onAnEnd) << "a copy centred on " << at.first << "," << at.second;
    }

    // The record holds the document as read, selection included: --from draws the same art.
    const ToolResult svg =
        runTool(folder, {"generate", "--input", "star.svg", "--select", "star", "--set",
                         "shapeKind=27", "--seed", "3", "-o", "out.svg"});
    ASSERT_EQ(svg.status, 0) << svg.err;
    const ToolResult again = runTool(folder, {"generate", "--from", "out.svg", "-o", "again.svg"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(folder.read("again.svg"), folder.read("out.svg"));
}

TEST(SvgInput, WithoutASelectionTheSelectedShapesAreCircles) {
    ScratchFolder folder;
    folder.write("star.svg", kStarOnA4);
    const ToolResult run = runTool(folder, {"generate", "--input", "star.svg", "--set",
                                            "shapeKind=27", "--seed", "3", "-o", "out.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json doc = json::parse(folder.read("out.json"));
    EXPECT_EQ(doc["art"][0]["children"][0]["selected"], false);
    size_t stars = 0;
    for (const json& object : doc["art"]) stars += object["segments"].size() == 10 ? 1 : 0;
    EXPECT_EQ(stars, 0u);
}

TEST(SvgInput, TheToolsOwnSvgReadsBackAsTheSameArt) {
    ScratchFolder folder;
    ASSERT_EQ(
        runTool(folder, {"generate", "--seed", "5", "--set", "curvatureX=40", "-o", "first.json"})
            .status,
        0);
    ASSERT_EQ(
        runTool(folder, {"generate", "--seed", "5", "--set", "curvatureX=40", "-o", "first.svg"})
            .status,
        0);
    const ToolResult run = runTool(folder, {"generate", "--input", "first.svg", "--seed", "1",
                                            "--set", "lineSets=1", "-o", "second.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");  // nothing left out: the run record is another namespace's
    const json first = json::parse(folder.read("first.json"));
    const json second = json::parse(folder.read("second.json"));
    EXPECT_EQ(second["page"], first["page"]);
    // The writer's one y-flipping group holds the art, object for object.
    const json& read = second["art"][0]["children"];
    ASSERT_EQ(read.size(), first["art"].size());
    for (size_t i = 0; i < read.size(); ++i) {
        const std::vector<Point> a = anchorsOf(read[i]), b = anchorsOf(first["art"][i]);
        ASSERT_EQ(a.size(), b.size()) << "object " << i;
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_NEAR(a[k].first, b[k].first, 1e-3) << "object " << i;
            EXPECT_NEAR(a[k].second, b[k].second, 1e-3) << "object " << i;
        }
        EXPECT_EQ(read[i]["closed"], first["art"][i]["closed"]) << "object " << i;
    }
}

// An editor inserting a run's art into the drawing it came from already holds the drawing's own
// objects: --new-art-only leaves them out, also when the run places art below them (a pattern's
// mirrored copies go below everything), and keeps everything the run drew.
TEST(SvgInput, NewArtOnlyLeavesTheInputsObjectsOut) {
    ScratchFolder folder;
    folder.write("star.svg", kStarOnA4);
    for (const char* pattern : {"0", "1"}) {
        SCOPED_TRACE(std::string("patternMode=") + pattern);
        const std::vector<std::string> run{"generate",
                                           "--input",
                                           "star.svg",
                                           "--select",
                                           "star",
                                           "--set",
                                           std::string("patternMode=") + pattern,
                                           "--seed",
                                           "4",
                                           "-o"};
        auto write = [&](const std::string& output, bool newOnly) {
            std::vector<std::string> args = run;
            args.push_back(output);
            if (newOnly) args.push_back("--new-art-only");
            const ToolResult result = runTool(folder, args);
            EXPECT_EQ(result.status, 0) << result.err;
            return svgPaths(folder.read(output));
        };
        const std::vector<SvgPath> all = write("all.svg", false);
        const std::vector<SvgPath> drawn = write("new.svg", true);
        // The input's star is the one path painted in its colour; everything else is the run's.
        auto isInputStar = [](const SvgPath& path) { return path.fill == "#e0b000"; };
        EXPECT_EQ(std::count_if(all.begin(), all.end(), isInputStar), 1);
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), isInputStar), 0);
        ASSERT_EQ(drawn.size() + 1, all.size());
        std::vector<SvgPath> rest;
        std::copy_if(all.begin(), all.end(), std::back_inserter(rest),
                     [&](const SvgPath& path) { return !isInputStar(path); });
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].anchors, rest[i].anchors);
    }
    const ToolResult refused =
        runTool(folder, {"generate", "--seed", "4", "--new-art-only", "-o", "a.png"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "stormlace: --new-art-only leaves the input's objects out of SVG output; this "
              "output is PNG\n");
}

}  // namespace
}  // namespace stormlace::cli_test
