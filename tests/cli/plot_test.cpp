// Pen-plotter output from the tool: a document of known geometry (given with --input and the
// dialog cancelled, so the plot is of that document alone) cut and hidden exactly, HPGL and
// G-code drawing the plot SVG's lines, every point on the page, the same bytes every run, the
// summary's figures, and the plot options refused with one line when they cannot apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/geometry.h"
#include "formats/json_document.h"
#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

using Points = std::vector<std::pair<double, double>>;  // millimetres, y up

// Builds one path from corner points given in the document's points, not in the millimetres the
// Points alias is otherwise used for. Stroke and fill are only switched on or off here; colours
// and the stroke's width stay those of the default style, which the tests rely on for a black 1
// point line and a white fill.
sl::host::ArtData shape(Points points, bool closed, bool stroked, bool filled) {
    sl::host::ArtData art;
    art.node.type = SL_ART_PATH;
    art.node.closed = closed;
    for (const auto& [x, y] : points)
        art.node.segments.push_back(sl::host::cornerSegment(static_cast<float>(x), static_cast<float>(y)));
    art.node.style = sl::host::defaultPathStyle();
    art.node.style.strokePaint = stroked ? 1 : 0;
    art.node.style.fillPaint = filled ? 1 : 0;
    return art;
}

// A 200 x 100 point page: a black line from inside to past the right edge, and a white
// square without stroke above its middle.
std::string knownDocument() {
    sl::host::DocumentData data;
    data.page = {200.0f, 100.0f};
    // The line leaves the page at x = 200, 50 points before its end, so the plot has to cut it
    // there.
    data.art.push_back(shape({{20, 50}, {250, 50}}, false, true, false));
    // Added after the line and so painted over it. It spans x 80 to 120 and y 30 to 70, and hides
    // the line's middle at y = 50.
    data.art.push_back(shape({{80, 30}, {120, 30}, {120, 70}, {80, 70}}, true, false, true));
    return sl::host::formatDocumentJson(data);
}

// Converts to millimetres rounded to three decimals, as the plot SVG writes them: 25400 / 72 gives
// micrometres, which are rounded and then divided by 1000. 100 points become 35277.8, then 35278,
// then 35.278 mm.
double mm(double points) { return std::round(points * 25400.0 / 72.0) / 1000.0; }

// Returns the polylines in file order. SVG counts y downwards, so each y is taken from the page's
// height; that puts the points in the same y-up millimetres as the HPGL and G-code readers give.
std::vector<Points> svgPolylines(const std::string& svg, double heightMm) {
    std::vector<Points> lines;
    const std::string tag = "<polyline points=\"";
    for (size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at)) {
        const size_t from = at + tag.size(), to = svg.find('"', from);
        Points line;
        std::istringstream in(svg.substr(from, to - from));
        std::string pair;
        while (in >> pair) {
            const size_t comma = pair.find(',');
            line.emplace_back(std::stod(pair.substr(0, comma)), heightMm - std::stod(pair.substr(comma + 1)));
        }
        lines.push_back(line);
        // The next search starts at the closing quote of this points list, so the same tag is not
        // found twice.
        at = to;
    }
    return lines;
}

// PU ends a line, PD draws from where the pen is; 40 units a millimetre.
std::vector<Points> hpglPolylines(const std::string& hpgl) {
    std::vector<Points> lines;
    std::istringstream in(hpgl);
    std::string line;
    // The pen's last pen-up position. PD does not change it, so the reader counts on a PU with
    // coordinates before each new line.
    std::pair<double, double> at{0, 0};
    bool down = false;
    while (std::getline(in, line)) {
        // The comment instruction carries the run's record as free text, which would not parse as
        // numbers.
        if (line.rfind("CO\"", 0) == 0) continue;
        const std::string op = line.substr(0, 2);
        std::vector<double> values;
        // Drops the two-letter instruction and the closing semicolon: "PU400,800;" leaves
        // "400,800", which is 10 and 20 mm. Each line must therefore hold at least those three
        // characters; "IN;" leaves no values.
        std::istringstream args(line.substr(2, line.size() - 3));
        std::string value;
        while (std::getline(args, value, ',')) values.push_back(std::stod(value) / 40.0);
        if (op == "PU") {
            down = false;
            // A PU without coordinates only lifts the pen and keeps the position.
            if (values.size() == 2) at = {values[0], values[1]};
        } else if (op == "PD") {
            // Only the first PD after a PU starts a polyline, and it starts where the pen came
            // down. Further PD instructions lengthen the same one.
            if (!down) lines.push_back({at});
            down = true;
            for (size_t i = 0; i + 1 < values.size(); i += 2) lines.back().emplace_back(values[i], values[i + 1]);
        }
    }
    return lines;
}

// The pen commands are passed in because the tool lets the user choose them. Each must fill a
// whole line to be recognised; lines that are neither a pen command nor an X move are skipped.
std::vector<Points> gcodePolylines(const std::string& gcode, const std::string& penDown,
                                   const std::string& penUp) {
    std::vector<Points> lines;
    std::istringstream in(gcode);
    std::string line;
    std::pair<double, double> at{0, 0};
    bool down = false;
    while (std::getline(in, line)) {
        if (line == penDown) {
            down = true;
            // Lowering the pen marks the first point, which an earlier G0 or G1 has set.
            lines.push_back({at});
        } else if (line == penUp) {
            down = false;
        } else if (line.rfind("G0 X", 0) == 0 || line.rfind("G1 X", 0) == 0) {
            const size_t y = line.find(" Y");
            // Skips the four characters "G0 X" and the two of " Y". The conversion of y stops at
            // the first character that is no part of the number, so a feed such as " F1200" after
            // it does no harm.
            at = {std::stod(line.substr(4, y - 4)), std::stod(line.substr(y + 2))};
            // Moves with the pen up only update the position.
            if (down) lines.back().push_back(at);
        }
    }
    return lines;
}

// Compares line by line and point by point, so the order of lines and the direction of each count;
// callers that don't care pass both sides through sorted(). The size checks are ASSERTs because
// the loops index want by got's sizes. They end only this function, and the calling test goes on.
void expectNear(const std::vector<Points>& got, const std::vector<Points>& want, double within) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), want[i].size()) << "line " << i;
        for (size_t k = 0; k < got[i].size(); ++k) {
            EXPECT_NEAR(got[i][k].first, want[i][k].first, within) << "line " << i;
            EXPECT_NEAR(got[i][k].second, want[i][k].second, within) << "line " << i;
        }
    }
}

// The SVG is checked against figures worked out by hand, then its polylines serve as the reference
// for HPGL and G-code.
TEST(PlotOutput, CutsAtThePageAndUnderTheSquareAlikeInEveryFormat) {
    ScratchFolder folder;
    folder.write("doc.json", knownDocument());
    const std::vector<std::string> base{"generate", "--input", "doc.json", "--cancel", "--seed", "1"};
    // Adds options to the common command. It uses EXPECT because a lambda that returns a value
    // cannot hold an ASSERT.
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        const ToolResult result = runTool(folder, args);
        EXPECT_EQ(result.status, 0) << result.err;
        return result;
    };
    const ToolResult svgRun = run({"--plot", "-o", "plot.svg"});
    // The pen-down figure can be checked by hand: the line leaves 60 + 80 points and the square's
    // outline is 160, together 300 points or 105.8 mm, printed as 106.
    EXPECT_EQ(svgRun.out,
              "plot.svg: dialog cancelled, the document unchanged, seed 1; plot: 2 pens, pen down "
              "106 mm, pen-up travel 158 mm as painted, 82 mm ordered\n");
    const std::string svg = folder.read("plot.svg");
    EXPECT_NE(svg.find("width=\"70.556mm\" height=\"35.278mm\" viewBox=\"0 0 70.556 35.278\""),
              std::string::npos);
    EXPECT_NE(svg.find("inkscape:label=\"1 Black\""), std::string::npos);
    EXPECT_NE(svg.find("inkscape:label=\"2 White\""), std::string::npos);
    EXPECT_NE(svg.find("<stormlace:run version=\"2\" seed=\"1\""), std::string::npos);
    EXPECT_EQ(svg.find("fill=\"#"), std::string::npos) << "no fills";
    EXPECT_EQ(svg.find("clip"), std::string::npos) << "no clip paths";
    const auto lines = svgPolylines(svg, mm(100));
    // The line, from its start to the square and from the square to the page's edge, then
    // the square's outline.
    ASSERT_EQ(lines.size(), 3u);
    // Both sides are rounded to a thousandth of a millimetre, so they may differ by one such step;
    // the extra 0.0001 absorbs floating-point error.
    expectNear({lines[0], lines[1]}, {{{mm(20), mm(50)}, {mm(80), mm(50)}}, {{mm(120), mm(50)}, {mm(200), mm(50)}}},
               0.0011);
    // Four corners and the first one again, which closes the square.
    ASSERT_EQ(lines[2].size(), 5u);

    run({"-o", "plot.hpgl"});
    const std::string hpgl = folder.read("plot.hpgl");
    EXPECT_EQ(hpgl.rfind("IN;\nCO\"<stormlace:run version='2' seed='1'", 0), 0u);
    EXPECT_NE(hpgl.find("\nSP1;\n"), std::string::npos);
    EXPECT_NE(hpgl.find("\nSP2;\n"), std::string::npos);
    // HPGL coordinates are whole units of 0.025 mm, so rounding moves a point by up to 0.0125 mm;
    // the limit lies just above that. No --plot was needed, as the file's ending already asks for
    // a plot.
    expectNear(hpglPolylines(hpgl), lines, 0.0126);

    run({"-o", "plot.gcode", "--gcode-pen-up", "M5", "--gcode-pen-down", "M3 S1000", "--gcode-feed", "1200"});
    const std::string gcode = folder.read("plot.gcode");
    EXPECT_EQ(gcode.rfind("; <stormlace:run version='2' seed='1'", 0), 0u);
    // Millimetres, then absolute coordinates, then the pen raised before the first move.
    // gcodePolylines relies on the first two, since it takes each X and Y as a position in
    // millimetres.
    EXPECT_NE(gcode.find("\nG21\nG90\nM5\n"), std::string::npos);
    EXPECT_NE(gcode.find(" F1200\n"), std::string::npos);
    EXPECT_NE(gcode.find("\nM0\n"), std::string::npos) << "a pause to change pens";
    // The pen commands must be the same strings as those given to the run above, or no line would
    // be found.
    expectNear(gcodePolylines(gcode, "M3 S1000", "M5"), lines, 0.0005);

    const ToolResult hidden = run({"--plot", "--no-occlude", "-o", "all.svg"});
    // Without hiding, the square no longer splits the line, so two polylines are left instead of
    // three.
    EXPECT_EQ(svgPolylines(folder.read("all.svg"), mm(100)).size(), 2u) << "the line whole, and the square";
}

// The polylines as a set: each one way round, in order.
std::vector<Points> sorted(std::vector<Points> lines) {
    // A plotter may draw a line from either end, so each is turned to begin at its smaller end, by
    // x and then y. A closed line has equal ends and stays as it is.
    for (Points& line : lines)
        if (line.back() < line.front()) std::reverse(line.begin(), line.end());
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A 200 x 100 point page: a thin line across, a thick (10 point) line down over it, and a
// dashed thin line across over that, all black.
std::string strokesDocument() {
    sl::host::DocumentData data;
    data.page = {200.0f, 100.0f};
    data.art.push_back(shape({{20, 50}, {180, 50}}, false, true, false));
    data.art.push_back(shape({{100, 10}, {100, 90}}, false, true, false));
    // The stroke lies evenly about x = 100, so 10 points of width cover x 95 to 105.
    data.art.back().node.style.stroke.width = 10.0f;
    data.art.push_back(shape({{20, 20}, {180, 20}}, false, true, false));
    // The offset of 15 uses up most of the first 20 point dash. The line starting at x = 20
    // therefore draws 5 points, to 25, skips to 35, and goes on in dashes of 20 with gaps of 10;
    // the last dash is 155 to 175.
    SLDash& dash = data.art.back().node.style.stroke.dash;
    dash.count = 2;
    dash.array[0] = 20.0f;
    dash.array[1] = 10.0f;
    dash.offset = 15.0f;
    return sl::host::formatDocumentJson(data);
}

// A point of strokesDocument's page, in the plot's millimetres.
std::pair<double, double> at(double x, double y) { return std::make_pair(mm(x), mm(y)); }

// The plot of strokesDocument: the thin line less the thick one's band, the dashes (20 on, 10
// off, starting 15 into the pattern), and the thick line, which the dashed line crossing it
// cuts (its 1 point band) or not as `thickLine` says.
std::vector<Points> strokesPlot(std::vector<Points> thickLine) {
    // The first two pieces are the thin line, cut at 95 and 105 by the thick one. The dash from 95
    // to 115 crosses the thick line whole, because it is painted later and lies on top.
    std::vector<Points> lines = {
        {at(20, 50), at(95, 50)},  {at(105, 50), at(180, 50)},  {at(20, 20), at(25, 20)},
        {at(35, 20), at(55, 20)},  {at(65, 20), at(85, 20)},    {at(95, 20), at(115, 20)},
        {at(125, 20), at(145, 20)}, {at(155, 20), at(175, 20)},
    };
    lines.insert(lines.end(), thickLine.begin(), thickLine.end());
    // Sorted here so that callers can compare it with sorted output, whatever order the tool chose
    // for its lines.
    return sorted(std::move(lines));
}

TEST(PlotOutput, AThickStrokeHidesItsBandAndADashedOnePlotsItsDashesInEveryFormat) {
    ScratchFolder folder;
    folder.write("doc.json", strokesDocument());
    for (const char* output : {"plot.svg", "plot.hpgl"}) {
        const ToolResult result =
            runTool(folder, {"generate", "--input", "doc.json", "--cancel", "--seed", "1", "--plot", "-o", output});
        ASSERT_EQ(result.status, 0) << result.err;
    }
    // The dashed line is 1 point wide at y = 20 and covers y 19.5 to 20.5. One of its dashes
    // passes over x = 100, so the thick line is interrupted just there.
    const std::vector<Points> expected =
        strokesPlot({{at(100, 10), at(100, 19.5)}, {at(100, 20.5), at(100, 90)}});
    expectNear(sorted(svgPolylines(folder.read("plot.svg"), mm(100))), expected, 0.0011);
    expectNear(sorted(hpglPolylines(folder.read("plot.hpgl"))), expected, 0.0126);
}

TEST(PlotOutput, AStrokeNoWiderThanThePenHidesNothing) {
    ScratchFolder folder;
    folder.write("doc.json", strokesDocument());
    // The dashed line is 1 point (0.35 mm) wide: it hides under the default 0.3 mm pen, not
    // under a 0.5 mm one; the 10 point line hides under both.
    const ToolResult result = runTool(folder, {"generate", "--input", "doc.json", "--cancel", "--seed", "1",
                                               "--plot", "--pen-width", "0.5mm", "-o", "plot.svg"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Only the thick line differs from the test above: it is now one piece. The thin line is still
    // cut, since 10 points are 3.5 mm, far wider than the pen.
    expectNear(sorted(svgPolylines(folder.read("plot.svg"), mm(100))),
               strokesPlot({{at(100, 10), at(100, 90)}}), 0.0011);
}

TEST(PlotOutput, APresetPlotsInsideThePageWithTheSameBytesEveryRun) {
    ScratchFolder folder;
    const std::vector<std::string> args{"generate", "--seed", "5", "--preset", "Colorful center",
                                        "--page", "A5", "--margin", "10", "--hatch", "1.5", "-o", "art.hpgl"};
    const ToolResult first = runTool(folder, args);
    ASSERT_EQ(first.status, 0) << first.err;
    // Checks the beginning only, and leaves the run seed's value open.
    EXPECT_EQ(first.out.rfind("art.hpgl: 70 line sets, 210 objects, colours rgb, seed 5, run seed ", 0), 0u)
        << first.out;
    const size_t plotAt = first.out.find("; plot: ");
    ASSERT_NE(plotAt, std::string::npos) << first.out;
    // "N pens, pen down L U, pen-up travel B U as painted, A U ordered", U being m or mm.
    std::istringstream summary(first.out.substr(plotAt + 8));
    int pens = 0;
    std::string word;
    // Reads a number and its unit and returns metres, so that figures printed in different units
    // can be compared. The unit may carry a comma, as in "mm,", hence the test of its beginning
    // only.
    auto length = [&summary] {
        double value = 0;
        std::string unit;
        summary >> value >> unit;
        return unit.rfind("mm", 0) == 0 ? value / 1000.0 : value;
    };
    // The three words skipped are "pens,", "pen" and "down". The two pairs skipped below are
    // "pen-up travel" and "as painted,".
    summary >> pens >> word >> word >> word;
    const double down = length();
    summary >> word >> word;
    const double painted = length();
    summary >> word >> word;
    const double ordered = length();
    EXPECT_GT(pens, 0) << first.out;
    EXPECT_GT(down, 0.0) << first.out;
    EXPECT_GT(ordered, 0.0) << first.out;
    // Ordering must save at least two thirds of the travel; being merely shorter is not enough.
    EXPECT_LT(ordered, painted / 3.0) << first.out;
    const std::string hpgl = folder.read("art.hpgl");
    const auto lines = hpglPolylines(hpgl);
    // Most of the hatch and many lines lie under the preset's thick black strokes: 64 paths
    // are left to see.
    ASSERT_GT(lines.size(), 50u);
    for (const Points& line : lines) {
        for (const auto& [x, y] : line) {
            // A5 is 148 x 210 mm, less the 10 mm margin on each side. No tolerance is needed: 10
            // mm is exactly 400 HPGL units, so a point on the margin reads back as exactly 10.
            ASSERT_GE(x, 10.0);
            ASSERT_GE(y, 10.0);
            ASSERT_LE(x, 148.0 - 10.0);
            ASSERT_LE(y, 210.0 - 10.0);
        }
    }
    // The second run replaces art.hpgl, and the bytes of the first are still held in hpgl.
    ASSERT_EQ(runTool(folder, args).status, 0);
    EXPECT_EQ(folder.read("art.hpgl"), hpgl) << "same command, different bytes";
}

TEST(PlotOutput, APaletteOfPensTakesEveryColour) {
    ScratchFolder folder;
    // The rows' order gives the pen numbers and the text after the three colour values gives the
    // pen names, as the layer labels below show.
    folder.write("pens.gpl", "GIMP Palette\nName: my pens\n0 0 0 Black fineliner\n255 0 0 Red\n0 0 255 Blue\n");
    const ToolResult result = runTool(folder, {"generate", "--seed", "2", "--preset", "Confetti", "--page", "A4",
                                               "--pens", "pens.gpl", "-o", "art.svg", "--plot"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string svg = folder.read("art.svg");
    std::vector<std::string> labels;
    const std::string tag = "inkscape:groupmode=\"layer\" inkscape:label=\"";
    for (size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) {
        const size_t from = at + tag.size();
        labels.push_back(svg.substr(from, svg.find('"', from) - from));
    }
    // Exactly these layers in this order: colours of the art outside the palette must be given to
    // one of its pens, not to a pen of their own.
    EXPECT_EQ(labels, (std::vector<std::string>{"1 Black fineliner", "2 Red", "3 Blue"}));
    EXPECT_NE(result.out.find("; plot: 3 pens, "), std::string::npos) << result.out;
}

TEST(PlotOutput, APlotSvgKeepsTheRunSoFromDrawsItAgain) {
    ScratchFolder folder;
    ASSERT_EQ(runTool(folder, {"generate", "--seed", "4", "--preset", "Hatch", "--plot", "-o", "a.svg"}).status, 0);
    ASSERT_EQ(runTool(folder, {"generate", "--from", "a.svg", "--plot", "-o", "b.svg"}).status, 0);
    // The second command names neither seed nor preset, so both must come from the record in
    // a.svg. Equal bytes mean that b.svg holds the same record as well.
    EXPECT_EQ(folder.read("b.svg"), folder.read("a.svg"));
    ASSERT_EQ(runTool(folder, {"generate", "--from", "a.svg", "-o", "from.gcode"}).status, 0);
    ASSERT_EQ(runTool(folder, {"generate", "--seed", "4", "--preset", "Hatch", "-o", "direct.gcode"}).status, 0);
    // The record holds the run, not just the plotted lines: another format made from it equals one
    // made directly from the seed and preset.
    EXPECT_EQ(folder.read("from.gcode"), folder.read("direct.gcode"));
}

struct RefusedPlot {
    const char* name;
    std::vector<std::string> args;  // after "generate --seed 1"
    std::string message;
};

void PrintTo(const RefusedPlot& c, std::ostream* out) { *out << c.name; }

class PlotRefused : public ::testing::TestWithParam<RefusedPlot> {};

// Cases that write .hpgl or .gcode leave out --plot, as the ending alone makes them plots.
TEST_P(PlotRefused, SaysWhyInOneLineAndWritesNothing) {
    ScratchFolder folder;
    std::vector<std::string> args{"generate", "--seed", "1"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    expectRefused(runTool(folder, args), folder, GetParam().message);
}

// Some cases sit right on a limit. A margin of 105 mm takes up the whole 210 mm width of A4, and
// is refused although it is not more than half. The negative hatch shows that "-2" is read as the
// option's value, not as another option. Others set a plot option against an output it does not
// shape, and the message then names what would be needed or what the output is.
INSTANTIATE_TEST_SUITE_P(
    Options, PlotRefused,
    ::testing::Values(
        RefusedPlot{"HatchZero", {"--plot", "--hatch", "0", "-o", "a.svg"},
                    "--hatch: the spacing must be above 0 mm, got '0'"},
        RefusedPlot{"HatchNegative", {"--hatch", "-2", "-o", "a.hpgl"},
                    "--hatch: the spacing must be above 0 mm, got '-2'"},
        RefusedPlot{"HatchNotANumber", {"--hatch", "wide", "-o", "a.hpgl"},
                    "--hatch: expected a spacing in millimetres, got 'wide'"},
        RefusedPlot{"MarginOverHalfThePage", {"--page", "A4", "--margin", "105", "-o", "a.gcode"},
                    "--margin 105: the page (210 x 297 mm) is smaller than twice the margin of "
                    "105 mm"},
        RefusedPlot{"PenMapEmpty", {"--pens", "", "-o", "a.hpgl"},
                    "--pens: the pen map names no colour (give NUMBER=COLOUR [NAME]; ...)"},
        RefusedPlot{"PenColourUnknown", {"--pens", "1=blue", "-o", "a.hpgl"},
                    "--pens: '1=blue': colour 'blue': use none, gray:G, process:C,M,Y,K, "
                    "rgb:R,G,B or #rrggbb"},
        RefusedPlot{"PlotAsPng", {"--plot", "-o", "a.png"},
                    "--plot writes .svg, .hpgl or .gcode; this output is PNG"},
        RefusedPlot{"HatchWithoutPlot", {"--hatch", "2", "-o", "a.svg"},
                    "--hatch shapes plotter output: add --plot, or write .hpgl or .gcode"},
        RefusedPlot{"GcodeFeedForHpgl", {"--gcode-feed", "100", "-o", "a.hpgl"},
                    "--gcode-feed shapes G-code output; this output is HPGL"},
        RefusedPlot{"GcodeFeedZero", {"--gcode-feed", "0", "-o", "a.gcode"},
                    "--gcode-feed: the feed must be above 0 mm/min, got '0'"},
        RefusedPlot{"ToleranceZero", {"--tolerance", "0", "-o", "a.gcode"},
                    "--tolerance: expected 0.001 to 10 mm, got '0'"},
        RefusedPlot{"PenWidthZero", {"--pen-width", "0", "-o", "a.hpgl"},
                    "--pen-width: expected 0.01 to 10 mm, got '0'"},
        RefusedPlot{"PenWidthNotANumber", {"--plot", "--pen-width", "fine", "-o", "a.svg"},
                    "--pen-width: expected a pen width in millimetres, got 'fine'"},
        RefusedPlot{"PenWidthWithoutPlot", {"--pen-width", "0.5", "-o", "a.svg"},
                    "--pen-width shapes plotter output: add --plot, or write .hpgl or .gcode"},
        RefusedPlot{"ClipToPageInAPlot", {"--plot", "--clip-to-page", "-o", "a.svg"},
                    "--clip-to-page shapes the SVG picture; a plot is always cut to the page and "
                    "draws the whole document"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace stormlace::cli_test
