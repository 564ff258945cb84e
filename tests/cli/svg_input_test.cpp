// SVG files as the document the filter runs on: --input FILE.svg and --select ID.
#include <gtest/gtest.h>

#if defined(RSVG_CONVERT_PATH)
#include "png_pixels.h"
#endif

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <zlib.h>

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

// Odd values (blanks, "10.", decimals in rgb(), hsl(), an empty height, SVG 2 paints), numbers
// with exponents in style="" and compressed files are read, never refused; what cannot be
// read is left out with a warning naming the element and its line.
TEST(SvgInput, OddValuesAndCompressedFilesAreRead) {
    ScratchFolder folder;
    const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="">
<rect x=" 8.5" y="10." width="20" height="20" fill="rgb(25.5,25.5,25.5)"
      style="stroke:hsl(120,100%,25%);stroke-width:1e-3"/>
<path d="M0 0 L10 10" stroke="context-stroke"/>
</svg>
)svg";
    folder.write("odd.svg", svg);
    // The same file gzip-compressed, as .svgz.
    uLongf size = compressBound(static_cast<uLong>(svg.size())) + 32;
    std::string packed(size, '\0');
    z_stream stream{};
    ASSERT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(svg.data()));
    stream.avail_in = static_cast<uInt>(svg.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    folder.write("odd.svgz", packed);
    for (const char* name : {"odd.svg", "odd.svgz"}) {
        const ToolResult run = runTool(folder, {"generate", "--input", name, "--cancel", "-o",
                                                "out.json"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "stormlace: warning: " + std::string(name) +
                               ":1: <svg>: the value \"\" of 'height' cannot be read; the property "
                               "is left out\nstormlace: warning: " + name +
                               ":4: <path>: the value \"context-stroke\" of 'stroke' cannot be "
                               "read; the property is left out\n");
        const json doc = json::parse(folder.read("out.json"));
        ASSERT_EQ(doc["art"].size(), 2u) << name;
        const json& rect = doc["art"][0];
        EXPECT_NEAR(anchorsOf(rect)[0].first, 8.5 * 0.75, 1e-4);
        const json& fill = rect["style"]["fill"]["color"];
        EXPECT_EQ(fill["kind"], "rgb");
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(fill["values"][i].get<double>(), 26.0 / 255, 1e-6);
        EXPECT_NEAR(rect["style"]["stroke"]["width"].get<double>(), 0.75e-3, 1e-9);
    }
}

#if defined(RSVG_CONVERT_PATH)
using Picture = PngPixels;

Picture loadPicture(const std::string& path) { return readPngPixels(path); }

// What we read, written back as SVG (the cancelled run keeps the document as read), shows
// the picture the input shows, both drawn by librsvg: every channel within 1 %.
TEST(SvgInput, FillAndStrokeOpacityShowAsTheInputShows) {
    ScratchFolder folder;
    folder.write("in.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120">
<rect x="20" y="20" width="80" height="80" fill="red" fill-opacity="0.25" stroke="blue"
      stroke-width="10" stroke-opacity="1"/>
</svg>
)svg");
    const ToolResult run =
        runTool(folder, {"generate", "--input", "in.svg", "--cancel", "-o", "out.svg"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"in", "out"}) {
        const std::string command = std::string(RSVG_CONVERT_PATH) + " -b white -w 240 -h 240 -o '" +
                                    folder.path() + "/" + name + ".png" + "' '" +
                                    folder.path() + "/" + name + ".svg" + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const Picture input = loadPicture(folder.path() + "/in.png");
    const Picture read = loadPicture(folder.path() + "/out.png");
    ASSERT_EQ(input.width, 240);
    ASSERT_EQ(read.width, input.width);
    ASSERT_EQ(read.height, input.height);
    int worst = 0;
    for (size_t i = 0; i < input.pixels.size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>((input.pixels[i] >> shift) & 0xff) -
                                             static_cast<int>((read.pixels[i] >> shift) & 0xff)));
    EXPECT_LE(worst, 2) << "a channel differs by " << worst << " of 255";  // 1 %: 2.55
    // The fill shows a quarter red over white, not a merged opacity.
    const uint32_t centre = input.pixels[120 * 240 + 120];
    EXPECT_NEAR(static_cast<int>((centre >> 8) & 0xff), 191, 2);
}

// Strokes under a transform that stretches unevenly or skews are drawn as SVG draws them, in
// the element's own space: in our PNG and in our SVG, against librsvg's picture of the input.
TEST(SvgInput, StrokesUnderUnevenTransformsShowAsTheInputShows) {
    ScratchFolder folder;
    folder.write("in.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120">
<g transform="scale(4,1)"><path d="M2 20 L25 20 M10 40 L10 100" stroke="blue" stroke-width="6"
   fill="none"/></g>
<rect x="20" y="20" width="10" height="10" transform="matrix(2 0 1 3 0 0)" fill="none"
      stroke="red" stroke-width="2"/>
</svg>
)svg");
    for (const std::vector<std::string>& output :
         {std::vector<std::string>{"--dpi", "96", "-o", "ours.png"}, {"-o", "ours.svg"}}) {
        std::vector<std::string> args{"generate", "--input", "in.svg", "--cancel"};
        args.insert(args.end(), output.begin(), output.end());
        const ToolResult run = runTool(folder, args);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    auto rsvg = [&folder](const std::string& from, const std::string& to) {
        const std::string command = std::string(RSVG_CONVERT_PATH) +
                                    " -b white -w 120 -h 120 -o '" + folder.path() + "/" + to +
                                    "' '" + folder.path() + "/" + from + "'";
        return std::system(command.c_str());
    };
    ASSERT_EQ(rsvg("in.svg", "in.png"), 0);
    ASSERT_EQ(rsvg("ours.svg", "ours-svg.png"), 0);
    std::vector<std::string> pictures{"ours.png", "ours-svg.png"};
#if defined(PDFTOPPM_PATH)
    {
        const ToolResult run =
            runTool(folder, {"generate", "--input", "in.svg", "--cancel", "-o", "ours.pdf"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string command = std::string(PDFTOPPM_PATH) +
                                    " -r 96 -png -singlefile -aa yes -aaVector yes '" +
                                    folder.path() + "/ours.pdf' '" + folder.path() + "/ours-pdf'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        pictures.push_back("ours-pdf.png");
    }
#endif
    const Picture input = loadPicture(folder.path() + "/in.png");
    ASSERT_EQ(input.width, 120);
    // The vertical line is four times as wide as the horizontal one is high (24 and 6 px).
    auto blue = [](uint32_t pixel) { return (pixel & 0xff) > 200 && ((pixel >> 16) & 0xff) < 60; };
    EXPECT_TRUE(blue(input.pixels[60 * 120 + 30]));
    EXPECT_FALSE(blue(input.pixels[25 * 120 + 50]));
    for (const std::string& name : pictures) {
        // Poppler smooths edges its own way: its picture is held to the mean alone.
        const bool poppler = name == "ours-pdf.png";
        const Picture ours = loadPicture(folder.path() + "/" + name);
        ASSERT_EQ(ours.width, input.width) << name;
        ASSERT_EQ(ours.height, input.height) << name;
        EXPECT_TRUE(blue(ours.pixels[60 * 120 + 30])) << name;
        EXPECT_FALSE(blue(ours.pixels[25 * 120 + 50])) << name;
        int worst = 0;
        double total = 0;
        for (size_t i = 0; i < input.pixels.size(); ++i)
            for (int shift : {0, 8, 16}) {
                const int d = std::abs(static_cast<int>((input.pixels[i] >> shift) & 0xff) -
                                       static_cast<int>((ours.pixels[i] >> shift) & 0xff));
                worst = std::max(worst, d);
                total += d;
            }
        EXPECT_LT(total / (3.0 * input.pixels.size()), 0.01 * 255) << name;
        if (!poppler) {
            EXPECT_LE(worst, 2) << name << ": a channel differs by " << worst << " of 255";
        }
    }
}
#endif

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
