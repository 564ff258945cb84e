// What a plot draws of strokes of known geometry: a stroke wider than the pen hides, in paint
// order, the band it paints (its width about the path, its caps and joins), and a dashed
// stroke is plotted as its dashes, laid as cairo and SVG lay them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "plot_case.h"

namespace sl::plot_test {
namespace {

// Lays thin red lines under or over thick black strokes and reads from the cuts in the red how far
// each black band reaches. Because the two colours go to different pens, the cut line and the
// stroke that cuts it are compared separately. The rows of kStrokeCases first vary caps, joins,
// opacity, pen width and stroke space, then dashes, and reach expectPlotDraws through the fixture.
// A last test plots a dashed line vastly longer than the page and checks the dashes that remain on
// it.
const SLColour kRed = rgb(1, 0, 0);

using StrokeCase = PlotCase;

class PlotStrokes : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(PlotStrokes, DrawsExactlyWhatTheStrokesLeaveVisible) {
    if (!STORMLACE_PLOTS) GTEST_SKIP() << "this build has no Clipper";
    expectPlotDraws(GetParam());
}

// A red hairline-ish line (1 point, just wider than the pen) across the page at y = `y`,
// under the shapes.
Shape redLine(float y) { return line(10, y, 90, y, kRed); }

// Leaves the path open; callers set closed, miterLimit or dashes on the result.
Shape path(std::vector<std::pair<float, float>> points, float width, int32_t join) {
    Shape s;
    s.points = std::move(points);
    s.width = width;
    s.join = join;
    return s;
}

Polyline segment(double x0, double y0, double x1, double y1) { return {at(x0, y0), at(x1, y1)}; }

// The red line at y = 50 cut where x lies in (from, to).
std::vector<Polyline> redCut(double from, double to) {
    // Both ends must lie strictly between 10 and 90, or one piece would have no length.
    return {segment(10, 50, from, 50), segment(to, 50, 90, 50)};
}

// A tolerance of 1 micrometre in place of the default 50 brings flattened round caps and joins
// close enough to true circles for the cuts to be worked out with square roots.
void fine(host::PlotSettings& s) { s.toleranceMm = 0.001; }

// The default pen of 0.3 mm is about 0.85 points wide, so a 1 point red line hides what lies under
// it and a 0.8 point stroke does not. A band reaches half its width to either side: 10 points
// about x = 50 cut the red line at 45 and 55. For dashes, an offset says how far into the pattern
// the path starts: with {10, 5} and offset 3, 7 points of the first dash are left, so it runs from
// 10 to 17 and the next starts at 22.
const StrokeCase kStrokeCases[] = {
    {"AThickLineOverAThinOneRemovesExactlyItsBand",
     [](Document& d) { fill(d, 100, 100, {redLine(50), thick(line(50, 10, 50, 90), 10)}); },
     nullptr,
     {{"Red", redCut(45, 55)}, {"Black", {segment(50, 10, 50, 90)}}}},
    {"AThinLineOverAThickOneHidesItsBandToo",
     [](Document& d) { fill(d, 100, 100, {thick(line(50, 10, 50, 90), 10), redLine(50)}); },
     nullptr,
     {{"Red", {segment(10, 50, 90, 50)}},
      {"Black", {segment(50, 10, 50, 49.5), segment(50, 50.5, 50, 90)}}}},
    {"AButtCapEndsTheBandAtThePathsEnd",
     [](Document& d) { fill(d, 100, 100, {redLine(50), thick(line(50, 52, 50, 90), 10)}); },
     nullptr,
     {{"Red", {segment(10, 50, 90, 50)}}, {"Black", {segment(50, 52, 50, 90)}}}},
    {"ASquareCapReachesHalfTheWidthPastTheEnd",
     [](Document& d) { fill(d, 100, 100, {redLine(50), thick(line(50, 52, 50, 90), 10, SL_CAP_SQUARE)}); },
     nullptr,
     {{"Red", redCut(45, 55)}, {"Black", {segment(50, 52, 50, 90)}}}},
    {"ARoundCapHidesTheDiscAboutTheEnd",
     [](Document& d) { fill(d, 100, 100, {redLine(50), thick(line(50, 52, 50, 90), 10, SL_CAP_ROUND)}); },
     fine,
     // The disc of radius 5 about (50, 52) meets y = 50 at 50 -+ sqrt(21).
     {{"Red", redCut(50 - std::sqrt(21.0), 50 + std::sqrt(21.0))}, {"Black", {segment(50, 52, 50, 90)}}},
     3},
    {"AMiterJoinHidesItsCorner",
     [](Document& d) {
         // This corner comes back with other joins, and the end of the red cut tells them apart:
         // 55 for a miter, 53 for a round join, 51 for a bevel. The cut begins at 20 each time,
         // where the path starts without reaching further back. The lower edge of the band is y =
         // 40, so a line at y = 41 passes just inside it.
         fill(d, 100, 100, {redLine(41), path({{20, 45}, {50, 45}, {50, 90}}, 10, SL_JOIN_MITER)});
     },
     nullptr,
     {{"Red", {segment(10, 41, 20, 41), segment(55, 41, 90, 41)}},
      {"Black", {{at(20, 45), at(50, 45), at(50, 90)}}}}},
    {"ARoundJoinHidesTheDiscAboutTheCorner",
     [](Document& d) {
         // The disc of radius 5 about (50, 45) is met 4 below its centre, where half its chord is
         // sqrt(25 - 16) = 3, hence the cut's end at 53.
         fill(d, 100, 100, {redLine(41), path({{20, 45}, {50, 45}, {50, 90}}, 10, SL_JOIN_ROUND)});
     },
     fine,
     {{"Red", {segment(10, 41, 20, 41), segment(53, 41, 90, 41)}},
      {"Black", {{at(20, 45), at(50, 45), at(50, 90)}}}},
     3},
    {"ABevelJoinHidesItsTriangle",
     [](Document& d) {
         fill(d, 100, 100, {redLine(41), path({{20, 45}, {50, 45}, {50, 90}}, 10, SL_JOIN_BEVEL)});
     },
     nullptr,  // the bevel runs from (50, 40) to (55, 45), over y = 41 at x = 51
     {{"Red", {segment(10, 41, 20, 41), segment(51, 41, 90, 41)}},
      {"Black", {{at(20, 45), at(50, 45), at(50, 90)}}}}},
    {"AMiterPastItsLimitIsBevelled",
     [](Document& d) {
         // A miter's length over the stroke's width is 1 / sin(half the angle), here 1 / sin(45
         // degrees). Past the limit the join falls back to a bevel, so the cut ends at 51 and not
         // at 55.
         Shape s = path({{20, 45}, {50, 45}, {50, 90}}, 10, SL_JOIN_MITER);
         s.miterLimit = 1.2f;  // a right angle's miter is 1.41 times the width
         fill(d, 100, 100, {redLine(41), s});
     },
     nullptr,
     {{"Red", {segment(10, 41, 20, 41), segment(51, 41, 90, 41)}},
      {"Black", {{at(20, 45), at(50, 45), at(50, 90)}}}}},
    {"ABevelledClosedPathHidesEachCornersTriangle",
     [](Document& d) {
         Shape s = path({{20, 20}, {50, 20}, {50, 50}, {20, 50}}, 10, SL_JOIN_BEVEL);
         // Closing gives (20, 20) a join. Left open, the path would start there with a flat end
         // and the cut would begin at 20 instead of 19.
         s.closed = true;
         fill(d, 100, 100, {redLine(16), s});
     },
     nullptr,  // the corner (20, 20) bevels from (15, 20) to (20, 15): over y = 16 at x = 19
     {{"Red", {segment(10, 16, 19, 16), segment(51, 16, 90, 16)}},
      {"Black", {{at(20, 20), at(50, 20), at(50, 50), at(20, 50), at(20, 20)}}}}},
    {"ATranslucentStrokeHidesNothing",
     [](Document& d) {
         Shape over = thick(line(50, 10, 50, 90), 10);
         // The same stroke cuts the red line from 45 to 55 when it is opaque.
         over.opacity = 0.5f;
         fill(d, 100, 100, {redLine(50), over});
     },
     nullptr,
     {{"Red", {segment(10, 50, 90, 50)}}, {"Black", {segment(50, 10, 50, 90)}}}},
    {"AStrokeNoWiderThanThePenHidesNothing",
     [](Document& d) { fill(d, 100, 100, {redLine(50), thick(line(50, 10, 50, 90), 0.8f)}); },
     nullptr,  // 0.8 points is 0.28 mm, under the 0.3 mm pen
     {{"Red", {segment(10, 50, 90, 50)}}, {"Black", {segment(50, 10, 50, 90)}}}},
    {"AFinerPenLetsTheSameStrokeHide",
     [](Document& d) { fill(d, 100, 100, {redLine(50), thick(line(50, 10, 50, 90), 0.8f)}); },
     [](host::PlotSettings& s) { s.penWidthMm = 0.2; },
     {{"Red", redCut(49.6, 50.4)}, {"Black", {segment(50, 10, 50, 90)}}}},
    {"WithoutOcclusionAThickStrokeHidesNothing",
     [](Document& d) { fill(d, 100, 100, {redLine(50), thick(line(50, 10, 50, 90), 10)}); },
     [](host::PlotSettings& s) { s.occlude = false; },
     {{"Red", {segment(10, 50, 90, 50)}}, {"Black", {segment(50, 10, 50, 90)}}}},
    {"AStrokeDrawnInItsOwnSpaceHidesItsStretchedBand",
     [](Document& d) {
         Shape over = thick(line(50, 10, 50, 90), 10);
         // The matrix shapes the pen and not the path: half the width grows from 5 to 10 across x,
         // which gives the cut from 40 to 60, while the black line stays where it was.
         over.strokeSpace = {2.0, 0.0, 0.0, 1.0};  // twice as wide across x
         fill(d, 100, 100, {redLine(50), over});
     },
     nullptr,
     {{"Red", redCut(40, 60)}, {"Black", {segment(50, 10, 50, 90)}}}},
    {"AStrokeDrawnThroughAMirrorHidesItsBand",
     [](Document& d) {
         Shape over = thick(line(50, 10, 50, 90), 10);
         // A mirror reverses the direction in which the band's outline runs, and the band must
         // hide the same area all the same, here from 45 to 55.
         over.strokeSpace = {1.0, 0.0, 0.0, -1.0};  // as an imported SVG's flipped y
         Shape under = square(20, 20, 30, 30);
         under.stroked = true;
         under.width = 10;
         // The square's left and right edges at 20 and 30 carry bands that reach out to 15 and 35,
         // the ends of the cut in the line at y = 25.
         under.strokeSpace = {-1.0, 0.0, 0.0, 1.0};
         // Order matters here: the red line at 25 comes after the thick line and cuts it from 24.5
         // to 25.5, but before the square, whose stroke hides it.
         fill(d, 100, 100, {redLine(50), over, redLine(25), under});
     },
     nullptr,
     {{"Red", {segment(10, 50, 45, 50), segment(55, 50, 90, 50), segment(10, 25, 15, 25), segment(35, 25, 90, 25)}},
      {"Black", {segment(50, 10, 50, 24.5), segment(50, 25.5, 50, 90),
                 {at(20, 20), at(30, 20), at(30, 30), at(20, 30), at(20, 20)}}}}},
    {"AFilledShapesOwnStrokeHidesItsHatchAtTheEdge",
     [](Document& d) {
         Shape s = square(10, 10, 90, 90);
         s.stroked = true;
         // The stroke is painted over its own fill and covers 5 points inside each edge, so the
         // hatch runs from 15 to 85 instead of from 10 to 90.
         s.width = 10;
         fill(d, 100, 100, {s});
     },
     [](host::PlotSettings& s) {
         s.hatchMm = 10.0;
         s.hatchAngleDegrees = 0.0;
     },
     // Hatch lines at 10, 20 and 30 mm; the last (85.04 points) lies under the top band.
     {{"Black", {{at(10, 10), at(90, 10), at(90, 90), at(10, 90), at(10, 10)}}},
      {"White", {{PlotPoint{um(15), 10000}, PlotPoint{um(85), 10000}},
                 {PlotPoint{um(15), 20000}, PlotPoint{um(85), 20000}}}}}},

    {"ADashedLineIsItsDashes",
     [](Document& d) { fill(d, 100, 100, {dashed(line(10, 50, 90, 50), {10, 5})}); },
     nullptr,
     {{"Black", {segment(10, 50, 20, 50), segment(25, 50, 35, 50), segment(40, 50, 50, 50),
                 segment(55, 50, 65, 50), segment(70, 50, 80, 50), segment(85, 50, 90, 50)}}}},
    {"TheDashOffsetStartsThePatternFurtherOn",
     [](Document& d) { fill(d, 100, 100, {dashed(line(10, 50, 90, 50), {10, 5}, 3)}); },
     nullptr,
     {{"Black", {segment(10, 50, 17, 50), segment(22, 50, 32, 50), segment(37, 50, 47, 50),
                 segment(52, 50, 62, 50), segment(67, 50, 77, 50), segment(82, 50, 90, 50)}}}},
    {"ANegativeOffsetCountsBackFromThePatternsEnd",
     [](Document& d) { fill(d, 100, 100, {dashed(line(10, 50, 90, 50), {10, 5}, -5)}); },
     nullptr,  // the same as an offset of 10: the first dash used up, the path starts in a gap
     {{"Black", {segment(15, 50, 25, 50), segment(30, 50, 40, 50), segment(45, 50, 55, 50),
                 segment(60, 50, 70, 50), segment(75, 50, 85, 50)}}}},
    {"AnOddPatternIsRepeatedAsGapsAndDashes",
     [](Document& d) { fill(d, 100, 100, {dashed(line(10, 50, 90, 50), {10})}); },
     nullptr,
     {{"Black", {segment(10, 50, 20, 50), segment(30, 50, 40, 50), segment(50, 50, 60, 50),
                 segment(70, 50, 80, 50)}}}},
    {"APatternOfNoLengthIsSolid",
     [](Document& d) { fill(d, 100, 100, {dashed(line(10, 50, 90, 50), {0, 0})}); },
     nullptr,
     {{"Black", {segment(10, 50, 90, 50)}}}},
    {"APatternFinerThanTheToleranceIsSolid",
     [](Document& d) { fill(d, 100, 100, {dashed(line(10, 50, 90, 50), {0.05f, 0.05f})}); },
     nullptr,  // a period of 35 micrometres, under the 50 of the tolerance
     {{"Black", {segment(10, 50, 90, 50)}}}},
    {"APatternJustCoarserThanTheToleranceIsDashed",
     [](Document& d) { fill(d, 100, 100, {dashed(line(10, 50, 50, 50), {4, 4})}); },
     [](host::PlotSettings& s) { s.toleranceMm = 2.8; },  // 8 points are 2.82 mm
     {{"Black", {segment(10, 50, 14, 50), segment(18, 50, 22, 50), segment(26, 50, 30, 50),
                 segment(34, 50, 38, 50), segment(42, 50, 46, 50)}}}},
    {"ADashGoesRoundACorner",
     [](Document& d) {
         // The first leg uses 20 of the dash's 30 points and the other 10 go up to (30, 20), in
         // one path with the corner in it. The gap of 100 swallows the rest.
         Shape s = dashed(path({{10, 10}, {30, 10}, {30, 30}}, 1, SL_JOIN_MITER), {30, 100});
         fill(d, 100, 100, {s});
     },
     nullptr,
     {{"Black", {{at(10, 10), at(30, 10), at(30, 20)}}}}},
    {"OnAClosedPathTheLastDashRunsIntoTheFirst",
     [](Document& d) {
         // The outline is 160 long, four periods of 40. Starting 5 into the pattern leaves 25 of
         // the first dash, up to (35, 10). The pattern begins again 5 before the end, at (10, 15),
         // and those 5 points join the first 25 into a single dash through the corner.
         Shape s = dashed(path({{10, 10}, {50, 10}, {50, 50}, {10, 50}}, 1, SL_JOIN_MITER), {30, 10}, 5);
         // Without the closing side the path would end at (10, 50), and no dash could run on into
         // the first.
         s.closed = true;
         fill(d, 100, 100, {s});
     },
     nullptr,
     {{"Black", {{at(10, 15), at(10, 10), at(35, 10)},
                 {at(45, 10), at(50, 10), at(50, 35)},
                 {at(50, 45), at(50, 50), at(25, 50)},
                 {at(15, 50), at(10, 50), at(10, 25)}}}}},
    {"ADashLengthIsMeasuredInTheStrokesOwnSpace",
     [](Document& d) {
         Shape s = dashed(line(10, 50, 90, 50), {10, 5});
         // On the page each dash is therefore 20 long and each gap 10: 10 to 30, 40 to 60, 70 to
         // 90.
         s.strokeSpace = {2.0, 0.0, 0.0, 1.0};  // 80 points along x are 40 of the pen's
         fill(d, 100, 100, {s});
     },
     nullptr,
     {{"Black", {segment(10, 50, 30, 50), segment(40, 50, 60, 50), segment(70, 50, 90, 50)}}}},
    {"AThickDashedLineHidesOnlyUnderItsDashes",
     [](Document& d) {
         // The offset of 15 leaves half of the first 30 point dash, y 10 to 25. The gap of 20 then
         // ends at 45, and the next dash covers y = 50, where the red line is cut.
         fill(d, 100, 100, {redLine(50), redLine(30), dashed(thick(line(50, 10, 50, 90), 10), {30, 20}, 15)});
     },
     nullptr,  // dashes over y 10..25 and 45..75: y = 30 lies in the gap
     {{"Red", {segment(10, 30, 90, 30), segment(10, 50, 45, 50), segment(55, 50, 90, 50)}},
      {"Black", {segment(50, 10, 50, 25), segment(50, 45, 50, 75)}}}},
    {"RoundDotsArePlottedAndHide",
     [](Document& d) {
         // A dash of no length still paints a disc through its round caps. It is expected as a
         // path of two equal points, which canonical does not take for a loop because it asks for
         // more than two.
         fill(d, 100, 100, {redLine(50), dashed(thick(line(50, 10, 50, 90), 10, SL_CAP_ROUND), {0, 40})});
     },
     fine,  // dots at y 10, 50 and 90, the middle one a disc over the red line
     {{"Red", redCut(45, 55)}, {"Black", {segment(50, 10, 50, 10), segment(50, 50, 50, 50), segment(50, 90, 50, 90)}}},
     3},
    {"ButtDotsPaintNothing",
     [](Document& d) {
         // A butt cap adds nothing to a dash of no length, so there is no area to hide the red
         // line and no Black path at all.
         fill(d, 100, 100, {redLine(50), dashed(thick(line(50, 10, 50, 90), 10, SL_CAP_BUTT), {0, 40})});
     },
     nullptr,
     {{"Red", {segment(10, 50, 90, 50)}}}},
};

INSTANTIATE_TEST_SUITE_P(Documents, PlotStrokes, ::testing::ValuesIn(kStrokeCases),
                         [](const ::testing::TestParamInfo<StrokeCase>& c) { return std::string(c.param.name); });

TEST(PlotStrokes, ADashedLineReachingFarPastThePageCostsOnlyThePagesDashes) {
    if (!STORMLACE_PLOTS) GTEST_SKIP() << "this build has no Clipper";
    // 700 km of dashes 1 point long: laid one by one, two thousand million of them.
    Document document;
    // The line starts an even number of points left of the page and the period is 2, so a dash
    // begins right at the page's left edge.
    fill(document, 100, 100, {dashed(line(-1.0e9f, 50, 1.0e9f, 50), {1, 1})});
    const auto plot = host::plotDocument(document, {});
    ASSERT_TRUE(plot) << plot.error();
    ASSERT_EQ(plot.value().pens.size(), 1u);
    const std::vector<Polyline>& paths = plot.value().pens[0].paths;
    // 100 points hold 50 periods of 2; one dash more or less is allowed at the edges.
    EXPECT_GE(paths.size(), 49u);
    EXPECT_LE(paths.size(), 51u);
    for (const Polyline& p : paths) {
        // The next line reads both points, so a path of another size has to stop the test here.
        ASSERT_EQ(p.size(), 2u);
        // The sign makes the length positive whichever way the dash is drawn. It may differ from
        // about 353 micrometres by 2 for the rounding of its ends and by a further thousandth.
        EXPECT_NEAR(static_cast<double>(p[1].x - p[0].x) * (p[1].x > p[0].x ? 1 : -1), um(1), 2.0 + um(1) * 1e-3);
    }
}

}  // namespace
}  // namespace sl::plot_test
