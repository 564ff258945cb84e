// What a plot draws of small documents of known geometry: cut at the page's edge or margin,
// hidden where a later opaque fill covers it, fills as outlines or hatch lines, paths joined.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "plot_case.h"

namespace sl::plot_test {
namespace {

using GeometryCase = PlotCase;

// Plots small documents made of lines and squares and compares the paths of each pen with paths
// worked out by hand. A row of kGeometryCases reaches expectPlotDraws as the test's parameter, so
// a new case needs no more than a new row. Shapes are given in points and plots come back in
// micrometres, with at and um turning the one into the other. A circle larger than its page is
// tested apart, because its flattened points can be held to a bound but not listed.
class PlotGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PlotGeometry, DrawsExactlyTheVisibleLines) {
    // Without Clipper plotDocument returns an error and no plot, which leaves nothing to compare.
    if (!STORMLACE_PLOTS) GTEST_SKIP() << "this build has no Clipper";
    expectPlotDraws(GetParam());
}

// Five points for four sides, the first repeated at the end. canonical knows a loop by that
// repeated point, and then neither the starting corner nor the direction matters.
Polyline ring(float left, float bottom, float right, float top) {
    return {at(left, bottom), at(right, bottom), at(right, top), at(left, top), at(left, bottom)};
}

// Each row holds a name, a function that fills the document, one that changes the settings
// (nullptr keeps the defaults) and the paths expected by pen colour. Shapes later in a list lie
// over earlier ones. The slanted line rises 60 over a run of 100, so at the page's edge, 50 along,
// it has risen 30 and is cut at y = 80.
const GeometryCase kGeometryCases[] = {
    {"LineCrossingThePageEdgeIsCutThere",
     [](Document& d) { fill(d, 100, 100, {line(50, 50, 150, 50)}); },
     nullptr,
     {{"Black", {{at(50, 50), at(100, 50)}}}}},
    {"LineCrossingTheMarginIsCutThere",
     [](Document& d) { fill(d, 100, 100, {line(-10, 50, 110, 50)}); },
     [](host::PlotSettings& s) { s.marginMm = 10.0; },
     {{"Black", {{PlotPoint{10000, um(50)}, PlotPoint{um(100) - 10000, um(50)}}}}}},
    {"SlantedLineIsCutWhereItMeetsTheEdge",
     [](Document& d) { fill(d, 100, 100, {line(50, 50, 150, 110)}); },
     nullptr,
     {{"Black", {{at(50, 50), at(100, 80)}}}}},
    {"FilledSquareOverALineRemovesTheCoveredPart",
     [](Document& d) { fill(d, 100, 100, {line(10, 50, 90, 50), square(30, 40, 60, 60)}); },
     nullptr,
     {{"Black", {{at(10, 50), at(30, 50)}, {at(60, 50), at(90, 50)}}},
      {"White", {ring(30, 40, 60, 60)}}}},
    {"FilledSquareUnderALineHidesNothing",
     [](Document& d) { fill(d, 100, 100, {square(30, 40, 60, 60), line(10, 50, 90, 50)}); },
     nullptr,
     // The line whole; the square's outline cut where the line's 1 point band crosses it.
     {{"Black", {{at(10, 50), at(90, 50)}}},
      {"White", {{at(30, 49.5), at(30, 40), at(60, 40), at(60, 49.5)},
                 {at(30, 50.5), at(30, 60), at(60, 60), at(60, 50.5)}}}}},
    {"TranslucentSquareHidesNothing",
     [](Document& d) {
         Shape cover = square(30, 40, 60, 60);
         // The line shows through a half opaque cover, so it stays whole where the opaque square
         // of the same size cut it at 30 and 60.
         cover.opacity = 0.5f;
         fill(d, 100, 100, {line(10, 50, 90, 50), cover});
     },
     nullptr,
     {{"Black", {{at(10, 50), at(90, 50)}}}, {"White", {ring(30, 40, 60, 60)}}}},
    {"WithoutOcclusionNothingIsHidden",
     [](Document& d) { fill(d, 100, 100, {line(10, 50, 90, 50), square(30, 40, 60, 60)}); },
     [](host::PlotSettings& s) { s.occlude = false; },
     {{"Black", {{at(10, 50), at(90, 50)}}}, {"White", {ring(30, 40, 60, 60)}}}},
    {"LinesEndToStartMergeIntoOne",
     [](Document& d) { fill(d, 100, 100, {line(10, 10, 50, 10), line(50, 10, 50, 50)}); },
     nullptr,
     {{"Black", {{at(10, 10), at(50, 10), at(50, 50)}}}}},
    {"LinesEndToEndMergeIntoOne",
     [](Document& d) { fill(d, 100, 100, {line(10, 10, 50, 10), line(50, 50, 50, 10)}); },
     nullptr,
     {{"Black", {{at(10, 10), at(50, 10), at(50, 50)}}}}},
    {"LinesApartStayApart",
     [](Document& d) { fill(d, 100, 100, {line(10, 10, 50, 10), line(50, 12, 50, 50)}); },
     nullptr,
     {{"Black", {{at(10, 10), at(50, 10)}, {at(50, 12), at(50, 50)}}}}},
    {"HatchLinesFillTheSquareOnly",
     [](Document& d) { fill(d, 100, 100, {square(5, 5, 95, 95)}); },
     [](host::PlotSettings& s) {
         // At angle 0 the lines run along x at multiples of 10 mm of the page, not of the square.
         // The square spans about 1.8 to 33.5 mm, so the lines at 10, 20 and 30 mm fall inside it
         // and 40 mm is past it.
         s.hatchMm = 10.0;
         s.hatchAngleDegrees = 0.0;
     },
     {{"White",
       {{PlotPoint{um(5), 10000}, PlotPoint{um(95), 10000}},
        {PlotPoint{um(5), 20000}, PlotPoint{um(95), 20000}},
        {PlotPoint{um(5), 30000}, PlotPoint{um(95), 30000}}}}}},
    {"HatchOfAFillFarPastThePageCoversThePageOnly",
     // 35 km a side: hatched whole, it would be three and a half million lines.
     [](Document& d) { fill(d, 100, 100, {square(-1.0e8f, -1.0e8f, 1.0e8f, 1.0e8f)}); },
     [](host::PlotSettings& s) {
         s.hatchMm = 10.0;
         s.hatchAngleDegrees = 0.0;
         // The ends expected at 1000 and um(100) - 1000 show that the hatch is cut at the margin
         // and not at the page's edge.
         s.marginMm = 1.0;
     },
     {{"White",
       {{PlotPoint{1000, 10000}, PlotPoint{um(100) - 1000, 10000}},
        {PlotPoint{1000, 20000}, PlotPoint{um(100) - 1000, 20000}},
        {PlotPoint{1000, 30000}, PlotPoint{um(100) - 1000, 30000}}}}}},
    {"HatchedSquareOverALineStillHidesIt",
     [](Document& d) { fill(d, 100, 100, {line(10, 50, 90, 50), square(30, 40, 60, 60)}); },
     [](host::PlotSettings& s) {
         // The line is still cut at 30 and 60 although White draws nothing: what hides is the area
         // of the fill, not the lines that represent it.
         s.hatchMm = 100.0;  // no hatch line reaches the square
         s.hatchAngleDegrees = 0.0;
     },
     {{"Black", {{at(10, 50), at(30, 50)}, {at(60, 50), at(90, 50)}}}}},
    {"AStrokedFillDrawsItsOutlineOnce",
     [](Document& d) {
         Shape s = square(30, 40, 60, 60);
         // Stroke and fill share one outline. Black follows it, and a White ring would go over the
         // same path again.
         s.stroked = true;
         fill(d, 100, 100, {s});
     },
     nullptr,
     {{"Black", {ring(30, 40, 60, 60)}}}},
    {"ArtOffThePageDrawsNothing",
     [](Document& d) { fill(d, 100, 100, {line(-50, -50, -10, -20), square(110, 10, 150, 50)}); },
     nullptr,
     {}},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Documents, PlotGeometry, ::testing::ValuesIn(kGeometryCases),
                         [](const ::testing::TestParamInfo<GeometryCase>& c) { return std::string(c.param.name); });

TEST(PlotGeometry, CurvesStayWithinTheToleranceAndInsideThePage) {
    if (!STORMLACE_PLOTS) GTEST_SKIP() << "this build has no Clipper";
    Document document;
    document.setPage(200, 200);
    ArtNode circle;
    circle.type = SL_ART_PATH;
    circle.closed = true;
    // Radius 120 about the centre of a 200 point page: the sides are 100 away and the corners
    // about 141, so the circle leaves through each side and four arcs remain, one near each
    // corner.
    circle.segments = host::ovalOutline(100, 100, 240, 240, false);  // reaches past the page
    circle.style = host::defaultPathStyle();
    // With the stroke alone there is one pen, as asserted below.
    circle.style.fillPaint = 0;
    document.addArt(circle);
    for (const double tolerance : {0.05, 0.5}) {
        host::PlotSettings settings;
        settings.toleranceMm = tolerance;
        const auto plot = host::plotDocument(document, settings);
        ASSERT_TRUE(plot) << plot.error();
        ASSERT_EQ(plot.value().pens.size(), 1u);
        const double radius = 120.0 * host::kMicronsPerPoint;
        size_t points = 0;
        for (const Polyline& path : plot.value().pens[0].paths) {
            for (const PlotPoint& p : path) {
                EXPECT_GE(p.x, 0);
                EXPECT_GE(p.y, 0);
                EXPECT_LE(p.x, plot.value().widthUm);
                EXPECT_LE(p.y, plot.value().heightUm);
                ++points;
            }
            for (size_t i = 1; i < path.size(); ++i) {
                // The middle of each piece lies within the tolerance of the circle (four
                // cubics are within 0.03% of a circle themselves).
                const double mx = (static_cast<double>(path[i - 1].x + path[i].x)) / 2.0 - um(100);
                const double my = (static_cast<double>(path[i - 1].y + path[i].y)) / 2.0 - um(100);
                // Positive where the chord dips inside the circle, which it does most at its
                // middle.
                const double off = radius - std::sqrt(mx * mx + my * my);
                // Pieces along the page's edge say nothing about the circle. The arcs cover about
                // 34 to 56 degrees of each quadrant, where no chord is level or upright, so none
                // of them is passed over.
                const bool onEdge = path[i - 1].x == path[i].x || path[i - 1].y == path[i].y;
                if (!onEdge) {
                    // For 0.05 mm the bound is 50 + 12.7 + 2, about 65 micrometres; the last 2
                    // leave room for rounding to whole micrometres.
                    EXPECT_LT(off, tolerance * 1000.0 + radius * 3e-4 + 2.0);
                }
            }
        }
        EXPECT_EQ(plot.value().pens[0].paths.size(), 4u) << "the four arcs inside the page";
        // Four straight pieces would have 8 points, so more means that an arc was really bent.
        EXPECT_GT(points, 8u);
    }
}

}  // namespace
}  // namespace sl::plot_test
