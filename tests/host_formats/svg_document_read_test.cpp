/*
 * Checks how SVG text becomes a document: page size, shapes, paints, warnings, errors, selection
 * and the round trip with the SVG writer. Most tests wrap a fragment with onPointPage(), pass it
 * through read() or readError(), and compare the art with coordinates worked out by hand. SVG
 * counts y downwards and artwork counts it upwards, so the expected heights are flipped.
 * Unreadable values give warnings and leave the rest of the file in place, while broken XML,
 * impossible page sizes and numbers out of range give an error. Both kinds of message are compared
 * in full in many places, including the line number.
 */
#include "formats/svg_document_read.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "core/srgb.h"
#include "formats/svg_writer.h"
#include "sample_document.h"
#include "support/temp_dir.h"

namespace sl::host {
namespace {

// A page of 100 x 100 points whose user unit is one point, so coordinates are easy to follow:
// artwork (x, 100 - y) for SVG's (x, y).
std::string onPointPage(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100pt\" height=\"100pt\" "
           "viewBox=\"0 0 100 100\">\n" +
           body + "\n</svg>\n";
}

// A failed parse is recorded and an empty document returned, so the caller goes on. Callers that
// index into the art therefore check its size first or use at().
SvgDocument read(const std::string& svg, const std::vector<std::string>& select = {}) {
    auto result = parseSvgDocument(svg, "test.svg", select);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? std::move(result).value() : SvgDocument{};
}

// The counterpart of read(): success is the failure here, and it yields an empty string, which
// then differs from the message the caller expects.
std::string readError(const std::string& svg, const std::vector<std::string>& select = {}) {
    auto result = parseSvgDocument(svg, "test.svg", select);
    EXPECT_FALSE(result.ok()) << "read without an error";
    return result.ok() ? std::string() : result.error();
}

// The only top-level object, which must be a path (a copy: callers pass a temporary).
ArtNode onlyPath(const SvgDocument& document) {
    // ASSERT macros return without a value, so they cannot be used in a function that returns one.
    // The size is checked twice instead: once to record the failure, once to avoid reading an
    // object that is not there.
    EXPECT_EQ(document.data.art.size(), 1u);
    if (document.data.art.size() != 1) return ArtNode{};
    EXPECT_EQ(document.data.art[0].node.type, SL_ART_PATH);
    return document.data.art[0].node;
}

std::vector<SLRealPoint> anchors(const ArtNode& node) {
    std::vector<SLRealPoint> points;
    for (const SLPathSegment& s : node.segments) points.push_back(s.p);
    return points;
}

void expectNear(SLRealPoint actual, SLRealPoint expected, const std::string& where,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.h, expected.h, tolerance) << where;
    EXPECT_NEAR(actual.v, expected.v, tolerance) << where;
}

void expectAnchors(const ArtNode& node, const std::vector<SLRealPoint>& expected,
                   const std::string& where) {
    const auto actual = anchors(node);
    // The assertion leaves just this helper, not the calling test. It has to come before the loop,
    // which indexes both lists by the size of the first.
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (size_t i = 0; i < actual.size(); ++i)
        expectNear(actual[i], expected[i], where + " anchor " + std::to_string(i));
}

// ---- page ---------------------------------------------------------------------------------

TEST(SvgPage, SizeInPointsFromWidthHeightAndViewBox) {
    struct Case {
        const char* attributes;
        float width, height;
    };
    // A CSS pixel is 1/96 inch and a point 1/72, so pixels become points by 0.75: 800 gives 600.
    // 210 mm is 210 / 25.4 * 72 = 595.2756, and 12 picas of 12 points are 144. In the percentage
    // row, 50% of a viewBox 400 wide is 200 pixels, thus 150 points.
    const Case cases[] = {
        {R"(width="200pt" height="100pt")", 200.0f, 100.0f},
        {R"(width="800" height="600")", 600.0f, 450.0f},  // user units are CSS pixels
        {R"(width="800px" height="600px")", 600.0f, 450.0f},
        {R"(width="210mm" height="297mm")", 595.27559f, 841.88976f},
        {R"(width="21cm" height="29.7cm")", 595.27559f, 841.88976f},
        {R"(width="8.5in" height="11in")", 612.0f, 792.0f},
        {R"(width="12pc" height="6pc")", 144.0f, 72.0f},
        // Without a size the viewBox gives it, in pixels; percentages are of the viewBox.
        {R"(viewBox="0 0 400 300")", 300.0f, 225.0f},
        {R"(width="50%" height="100%" viewBox="0 0 400 300")", 150.0f, 225.0f},
        {R"(width="100mm" viewBox="0 0 400 300")", 283.46457f, 225.0f},
        // Neither: the tool's default page.
        {"", 612.0f, 792.0f},
    };
    for (const Case& c : cases) {
        const std::string svg =
            std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.attributes + "/>";
        const SvgDocument document = read(svg);
        EXPECT_NEAR(document.data.page.width, c.width, 1e-3f) << c.attributes;
        EXPECT_NEAR(document.data.page.height, c.height, 1e-3f) << c.attributes;
        EXPECT_TRUE(document.data.art.empty()) << c.attributes;
        // A missing size is an ordinary case with a default, so it must not lead to a warning.
        EXPECT_TRUE(document.warnings.empty()) << c.attributes;
    }
}

TEST(SvgPage, ViewBoxAndAspectRatioMapUserSpaceOntoThePage) {
    // A 200 x 100 point page showing a 10 x 10 viewBox; the diagonal from (0,0) to (10,10).
    struct Case {
        const char* aspect;
        SLRealPoint topLeft, bottomRight;  // where the viewBox's corners land, artwork y up
    };
    // The page allows 200 / 10 = 20 points a unit across and 100 / 10 = 10 down. Meet takes the
    // smaller, so the box is 100 wide and the spare 100 is split by the alignment: 50 on each side
    // for xMid. Slice takes the larger, 20, so the box is 200 high and, held at the top, runs down
    // to -100. None scales each axis by itself.
    const Case cases[] = {
        {"", {50, 100}, {150, 0}},  // xMidYMid meet: 10 points a unit, centred
        {R"(preserveAspectRatio="xMinYMid meet")", {0, 100}, {100, 0}},
        {R"(preserveAspectRatio="xMaxYMax")", {100, 100}, {200, 0}},
        {R"(preserveAspectRatio="none")", {0, 100}, {200, 0}},
        {R"(preserveAspectRatio="xMinYMin slice")", {0, 100}, {200, -100}},
    };
    for (const Case& c : cases) {
        const std::string svg = std::string(
                                    "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                    "width=\"200pt\" height=\"100pt\" viewBox=\"0 0 10 "
                                    "10\" ") +
                                c.aspect + "><path d=\"M0 0L10 10\" stroke=\"black\"/></svg>";
        expectAnchors(onlyPath(read(svg)), {c.topLeft, c.bottomRight}, c.aspect);
    }
}

// ---- geometry -------------------------------------------------------------------------------

TEST(SvgShapes, BasicShapesBecomePaths) {
    struct Case {
        const char* element;
        bool closed;
        std::vector<SLRealPoint> anchors;  // empty: checked by count only
        size_t count;
    };
    // Heights are flipped on the 100 point page: a rect at y 20 with height 40 spans 80 down to
    // 40. In the path with h, v and H, the z adds the last side without adding an anchor, so four
    // anchors remain.
    const Case cases[] = {
        {R"(<rect x="10" y="20" width="30" height="40"/>)",
         true,
         {{10, 80}, {40, 80}, {40, 40}, {10, 40}},
         4},
        {R"(<line x1="1" y1="2" x2="3" y2="4"/>)", false, {{1, 98}, {3, 96}}, 2},
        {R"(<polyline points="0,0 10,0 10,10"/>)", false, {{0, 100}, {10, 100}, {10, 90}}, 3},
        {R"(<polygon points="0 0 10 0 10 10"/>)", true, {{0, 100}, {10, 100}, {10, 90}}, 3},
        {R"(<path d="M0 0 h10 v10 H0 z"/>)", true, {{0, 100}, {10, 100}, {10, 90}, {0, 90}}, 4},
        // A closing line back onto the start is the same anchor as the start.
        {R"(<path d="M0 0 L10 0 L10 10 L0 0 Z"/>)", true, {{0, 100}, {10, 100}, {10, 90}}, 3},
        {R"(<path d="M0 0 L10 0 L10 10"/>)", false, {{0, 100}, {10, 100}, {10, 90}}, 3},
    };
    for (const Case& c : cases) {
        const ArtNode path = onlyPath(read(onPointPage(c.element)));
        EXPECT_EQ(path.closed, c.closed) << c.element;
        EXPECT_EQ(path.segments.size(), c.count) << c.element;
        if (!c.anchors.empty()) expectAnchors(path, c.anchors, c.element);
        for (const SLPathSegment& s : path.segments) {
            EXPECT_EQ(s.corner, 1) << c.element;  // straight sides: every anchor a corner
            // Handles that lie on their anchor make both neighbouring pieces straight lines.
            expectNear(s.in, s.p, c.element);
            expectNear(s.out, s.p, c.element);
        }
    }
}

// Every point of every Bezier piece of a closed path, at t = 0, 1/4, 1/2, 3/4.
std::vector<SLRealPoint> curvePoints(const ArtNode& path) {
    std::vector<SLRealPoint> points;
    const size_t n = path.segments.size();
    for (size_t i = 0; i < n; ++i) {
        const SLPathSegment& a = path.segments[i];
        // The index wraps round, so the last piece runs from the last anchor back to the first.
        // For an open path that would add a piece which is not drawn.
        const SLPathSegment& b = path.segments[(i + 1) % n];
        // t = 1 is left out because it is the same point as t = 0 of the next piece.
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
            const float u = 1 - t;
            // The cubic Bezier formula for one coordinate. At t = 0.5 the four weights are 1/8,
            // 3/8, 3/8 and 1/8.
            auto at = [&](float p0, float p1, float p2, float p3) {
                return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
            };
            points.push_back(
                {at(a.p.h, a.out.h, b.in.h, b.p.h), at(a.p.v, a.out.v, b.in.v, b.p.v)});
        }
    }
    return points;
}

TEST(SvgShapes, CurvedShapesAreCubicsOnTheirOutline) {
    // Circle and ellipse centred on (50, 50) (artwork (50, 50) too), radii 20 by 20 and
    // 30 by 10; the arc of a path; a rounded rectangle's corners.
    struct Case {
        const char* element;
        double rx, ry;
    };
    // A radius of 0 marks the row with the quadratic loop, whose outline is not an ellipse; for
    // that one just the closing and the number of anchors are checked.
    const Case cases[] = {
        {R"(<circle cx="50" cy="50" r="20"/>)", 20, 20},
        {R"(<ellipse cx="50" cy="50" rx="30" ry="10"/>)", 30, 10},
        {R"(<path d="M30 50 A20 20 0 0 1 70 50 A20 20 0 0 1 30 50 Z"/>)", 20, 20},
        {R"(<path d="M30 50 Q30 30 50 30 T70 50 Q70 70 50 70 T30 50 Z"/>)", 0, 0},
    };
    for (const Case& c : cases) {
        const ArtNode path = onlyPath(read(onPointPage(c.element)));
        EXPECT_TRUE(path.closed) << c.element;
        EXPECT_GE(path.segments.size(), 4u) << c.element;
        if (c.rx == 0) continue;  // the quadratic loop: converted, not a circle
        for (const SLRealPoint& p : curvePoints(path)) {
            // Dividing by the radii maps the ellipse onto the unit circle, so one check fits each
            // shape: a point of the 30 by 10 ellipse at (80, 50) becomes (1, 0), at distance 1.
            // The tolerance leaves room for the small error that a cubic makes on an arc.
            const double x = (static_cast<double>(p.h) - 50) / c.rx;
            const double y = (static_cast<double>(p.v) - 50) / c.ry;
            EXPECT_NEAR(std::hypot(x, y), 1.0, 2e-3) << c.element << " at " << p.h << "," << p.v;
        }
        // The pieces of a circle or ellipse meet smoothly, so no anchor may be marked as a corner.
        for (const SLPathSegment& s : path.segments) EXPECT_EQ(s.corner, 0) << c.element;
    }
    // Rounded corners: the outline stays within the rectangle and touches each side.
    const ArtNode rounded =
        onlyPath(read(onPointPage(R"(<rect x="10" y="10" width="40" height="20" rx="5"/>)")));
    // The limits start out reversed, so the first point replaces all four of them.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const SLRealPoint& p : curvePoints(rounded)) {
        left = std::min(left, p.h), right = std::max(right, p.h);
        bottom = std::min(bottom, p.v), top = std::max(top, p.v);
    }
    EXPECT_NEAR(left, 10, 1e-3f);
    EXPECT_NEAR(right, 50, 1e-3f);
    // The rect spans y 10 to 30 in SVG, which is 90 down to 70 in artwork.
    EXPECT_NEAR(bottom, 70, 1e-3f);
    EXPECT_NEAR(top, 90, 1e-3f);
    // The outline begins where the top side starts, after the rounding: x is 10 + 5 = 15 on the
    // upper edge.
    expectNear(rounded.segments.front().p, {15, 90}, "first anchor after the corner");
}

TEST(SvgShapes, SeveralSubpathsMakeACompoundPath) {
    // Coordinate pairs after a lower-case l go on as relative lines, so the second subpath runs
    // from (20,20) to (30,20) and (30,30). The three subpaths that draw something become children
    // of one compound path.
    const SvgDocument document = read(
        onPointPage(R"(<path d="M0 0 L10 0 L10 10 Z M20 20 l10 0 0 10 z M40 40 L50 50 M60 60" )"
                    R"(fill-rule="evenodd"/>)"));
    ASSERT_EQ(document.data.art.size(), 1u);
    const ArtData& compound = document.data.art[0];
    EXPECT_EQ(compound.node.type, SL_ART_COMPOUND_PATH);
    EXPECT_EQ(compound.node.style.evenOdd, 1);
    ASSERT_EQ(compound.children.size(), 3u);  // the lone move draws nothing
    expectAnchors(compound.children[0].node, {{0, 100}, {10, 100}, {10, 90}}, "first");
    expectAnchors(compound.children[1].node, {{20, 80}, {30, 80}, {30, 70}}, "second");
    expectAnchors(compound.children[2].node, {{40, 60}, {50, 50}}, "open third");
    EXPECT_TRUE(compound.children[1].node.closed);
    EXPECT_FALSE(compound.children[2].node.closed);
    // The fill rule has to reach each child too, not just the compound path that holds them.
    for (const ArtData& child : compound.children) {
        EXPECT_EQ(child.node.type, SL_ART_PATH);
        EXPECT_EQ(child.node.style.evenOdd, 1);
    }
    // Drawing on after a close starts at the closed subpath's start.
    const SvgDocument after = read(onPointPage(R"(<path d="M5 5 L10 5 L10 10 Z L0 10"/>)"));
    ASSERT_EQ(after.data.art.size(), 1u);
    ASSERT_EQ(after.data.art[0].children.size(), 2u);
    expectAnchors(after.data.art[0].children[1].node, {{5, 95}, {0, 90}}, "after the close");
}

TEST(SvgShapes, TransformsNestAndScaleStrokes) {
    const SvgDocument document = read(
        onPointPage(R"~(<g transform="translate(10,20)" stroke="black" stroke-width="2">)~"
                    R"~(  <g transform="scale(2)"><path d="M1 1 L2 2"/></g>)~"
                    R"~(  <path transform="rotate(90)" d="M0 0 L10 0" stroke-dasharray="1 2 3" )~"
                    R"~(        stroke-dashoffset="1"/>)~"
                    R"~(</g>)~"
                    R"~(<path transform="matrix(1 0 0 1 5 5) skewX(45)" d="M0 0 L0 10"/>)~"));
    ASSERT_EQ(document.data.art.size(), 2u);
    const ArtData& outer = document.data.art[0];
    EXPECT_EQ(outer.node.type, SL_ART_GROUP);
    ASSERT_EQ(outer.children.size(), 2u);
    ASSERT_EQ(outer.children[0].children.size(), 1u);
    const ArtNode& scaled = outer.children[0].children[0].node;
    // The inner transform applies first: (1,1) scales to (2,2), moves to (12,22) and flips to
    // (12,78). The inherited stroke width of 2 is doubled by the same scale.
    expectAnchors(scaled, {{12, 78}, {14, 76}}, "translate(scale(p))");
    EXPECT_FLOAT_EQ(scaled.style.stroke.width, 4.0f);
    const ArtNode& turned = outer.children[1].node;
    // A quarter turn takes (10,0) to (0,10), which moves to (10,30) and flips to (10,70). Turning
    // changes no lengths, so width and dashes keep their values.
    expectAnchors(turned, {{10, 80}, {10, 70}}, "rotated a quarter turn (y down)");
    EXPECT_FLOAT_EQ(turned.style.stroke.width, 2.0f);
    ASSERT_EQ(turned.style.stroke.dash.count, 6);  // an odd list repeats
    const float dashes[] = {1, 2, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(turned.style.stroke.dash.array[i], dashes[i]);
    EXPECT_FLOAT_EQ(turned.style.stroke.dash.offset, 1.0f);
    // The skew applies first and adds y to x: (0,10) becomes (10,10), then (15,15) after the
    // matrix, and flips to (15,85).
    expectAnchors(document.data.art[1].node, {{5, 95}, {15, 85}}, "skewed");
    // A page in pixels: lengths scale by 0.75 into points.
    const SvgDocument pixels = read(R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" )"
                                    R"(height="400"><path d="M0 0 L40 0" stroke="red" )"
                                    R"(stroke-width="4" stroke-dasharray="8"/></svg>)");
    const ArtNode line = onlyPath(pixels);
    expectAnchors(line, {{0, 300}, {30, 300}}, "pixels");
    EXPECT_FLOAT_EQ(line.style.stroke.width, 3.0f);
    // A single dash length is an odd list as well and is repeated, here as 8 on and 8 off; at 0.75
    // points a pixel each becomes 6.
    ASSERT_EQ(line.style.stroke.dash.count, 2);
    EXPECT_FLOAT_EQ(line.style.stroke.dash.array[0], 6.0f);
}

TEST(SvgShapes, StrokesUnderUnevenTransformsKeepTheirOwnSpace) {
    struct Case {
        const char* transform;
        std::array<double, 4> space;  // identity: the stroke is drawn in artwork space
    };
    const double k = 1.0 / std::sqrt(2.0);
    // Transforms that scale alike in each direction, turned or mirrored or not, keep a stroke's
    // shape, so its scaled width is enough and the space is the identity. Otherwise the matrix is
    // kept, divided so that its determinant has size 1: for scale(2, 1), 2k * k = 2 * 1/2 = 1. The
    // skew has determinant 1 already and needs no factor.
    const Case cases[] = {
        {"scale(2)", {1, 0, 0, 1}},
        {"rotate(30) scale(3)", {1, 0, 0, 1}},
        {"scale(-1, 1)", {1, 0, 0, 1}},
        {"scale(2, 1)", {2 * k, 0, 0, -k}},  // y down to y up: the flip stays in the map
        {"skewX(45)", {1, 0, 1, -1}},
    };
    for (const Case& c : cases) {
        // The path has two subpaths so that it turns into a compound path, and the space can be
        // checked on the parent as well as on a child.
        const SvgDocument document = read(onPointPage(
            std::string("<path transform=\"") + c.transform +
            "\" d=\"M0 0 L10 0 M0 5 L0 9\" stroke=\"black\" stroke-width=\"2\"/>"));
        ASSERT_EQ(document.data.art.size(), 1u) << c.transform;
        const ArtData& compound = document.data.art[0];
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(compound.node.strokeSpace[i], c.space[i], 1e-9) << c.transform << i;
            EXPECT_NEAR(compound.children.at(0).node.strokeSpace[i], c.space[i], 1e-9);
        }
    }
    // Unstroked, the space does not matter and stays the identity.
    const ArtNode filled = onlyPath(read(onPointPage(R"~(<rect transform="scale(3,1)" )~"
                                                     R"~(width="1" height="1"/>)~")));
    EXPECT_FALSE(strokedInOwnSpace(filled));
}

// ---- paint ----------------------------------------------------------------------------------

SLColour rgbOf(int r, int g, int b) {
    // Turns bytes into amounts from 0 to 1, so 255 is 1 and 128 is about 0.502.
    return test::rgb(static_cast<float>(r) / 255, static_cast<float>(g) / 255,
                     static_cast<float>(b) / 255);
}

void expectColour(const SLColour& actual, const SLColour& expected, const std::string& where) {
    EXPECT_EQ(actual.kind, expected.kind) << where;
    // Three amounts are compared, as RGB uses no fourth. One step of a byte is about 0.0039, far
    // above the tolerance, so a colour that is off by one step still fails.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual.values[i], expected.values[i], 1e-6f) << where;
}

TEST(SvgPaint, ColoursInEveryNotation) {
    struct Case {
        const char* fill;
        bool painted;
        SLColour colour;
        float opacity;  // the colour's own alpha becomes the object's opacity
    };
    const SLColour none{SL_COLOUR_NONE, {0, 0, 0, 0}, 0};
    // Short hex doubles each digit: #0f8 is 00, ff, 88, or 0, 255, 136, and a fourth digit or pair
    // is the alpha. hsl(120, 100%, 25%) has a green of 127.5, which rounds up to 128, and half a
    // turn is 180 degrees, which is cyan.
    const Case cases[] = {
        {"red", true, rgbOf(255, 0, 0), 1},
        {"cornflowerblue", true, rgbOf(100, 149, 237), 1},
        {"CornflowerBlue", true, rgbOf(100, 149, 237), 1},
        {"rebeccapurple", true, rgbOf(0x66, 0x33, 0x99), 1},
        {"#0f8", true, rgbOf(0, 255, 136), 1},
        {"#336699", true, rgbOf(0x33, 0x66, 0x99), 1},
        {"#0f88", true, rgbOf(0, 255, 136), 0x88 / 255.0f},
        {"#33669980", true, rgbOf(0x33, 0x66, 0x99), 0x80 / 255.0f},
        {"rgb(10, 20, 30)", true, rgbOf(10, 20, 30), 1},
        {"RGB(10,20,30)", true, rgbOf(10, 20, 30), 1},
        {"rgb(100%, 50%, 0%)", true, rgbOf(255, 128, 0), 1},  // 127.5 rounds up, as browsers do
        {"rgb(25.5,25.5,25.5)", true, rgbOf(26, 26, 26), 1},
        {"rgb(300, -5, 20)", true, rgbOf(255, 0, 20), 1},  // clamped to the range
        {"rgba(10, 20, 30, 0.5)", true, rgbOf(10, 20, 30), 0.5f},
        {"rgb(10 20 30 / 25%)", true, rgbOf(10, 20, 30), 0.25f},
        {"hsl(120, 100%, 25%)", true, rgbOf(0, 128, 0), 1},
        {"hsl(0deg 100% 50%)", true, rgbOf(255, 0, 0), 1},
        {"hsla(240, 100%, 50%, 0.4)", true, rgbOf(0, 0, 255), 0.4f},
        {"hsl(0.5turn, 100%, 50%)", true, rgbOf(0, 255, 255), 1},
        {" red ", true, rgbOf(255, 0, 0), 1},
        {"none", false, none, 1},
        {"transparent", false, none, 1},  // a paint of no opacity is no paint
        {"currentColor", true, rgbOf(0, 128, 0), 1},  // the colour property: green
        {"currentcolor", true, rgbOf(0, 128, 0), 1},
    };
    for (const Case& c : cases) {
        // Each path sets the color property to green, (0, 128, 0), which matters just for the
        // currentColor rows; the other rows show that it does not leak into the fill.
        const std::string body =
            std::string("<path color=\"green\" fill=\"") + c.fill + "\" d=\"M0 0 L1 0 L1 1 Z\"/>";
        const SvgDocument document = read(onPointPage(body));
        EXPECT_TRUE(document.warnings.empty()) << c.fill;
        const ArtNode path = onlyPath(document);
        EXPECT_EQ(path.style.fillPaint != 0, c.painted) << c.fill;
        // An unpainted fill is checked by its flag alone, since its stored colour does not show.
        if (c.painted) expectColour(path.style.fill.colour, c.colour, c.fill);
        EXPECT_NEAR(path.opacity, c.opacity, 1e-6f) << c.fill;
    }
    // currentColor takes the alpha of the colour property.
    const SvgDocument current =
        read(onPointPage(R"~(<g color="rgba(0,0,255,0.5)"><path fill="currentColor" )~"
                         R"~(d="M0 0 L1 0 L1 1 Z"/></g>)~"));
    ASSERT_EQ(current.data.art.size(), 1u);
    EXPECT_FLOAT_EQ(current.data.art[0].children.at(0).node.opacity, 0.5f);
}

// Values a browser reads, in attributes and in style="", and values it drops: the property
// is left out with a warning naming the element and its line, never the file.
TEST(SvgPaint, ValuesAreReadAsBrowsersReadThem) {
    struct Case {
        const char* attributes;
        const char* warning;  // empty: read without one
        float x, strokeWidth;
        bool stroked;
    };
    // Where a value is dropped, the row expects SVG's initial value: x 0, stroke width 1, no
    // stroke. Spaces around a number, a bare trailing point and exponents are read without a
    // warning, so 1.e1 is 10.
    const Case cases[] = {
        {R"~(x=" 8.5" stroke="red")~", "", 8.5f, 1, true},
        {R"~(x="10." stroke="red")~", "", 10, 1, true},
        {R"~(x="1.e1" stroke="red")~", "", 10, 1, true},
        {R"~(style="stroke:red;stroke-width:1e-3")~", "", 0, 1e-3f, true},
        {R"~(style="stroke:red; stroke-width: 2.5E+1 ")~", "", 0, 25, true},
        {R"~(stroke="red" stroke-width=" 2 ")~", "", 0, 2, true},
        {R"~(stroke="red" opacity="50%")~", "", 0, 1, true},
        {R"~(stroke="context-stroke")~",
         "test.svg:2: <rect>: the value \"context-stroke\" of 'stroke' cannot be read; the "
         "property is left out",
         0, 1, false},
        {R"~(stroke="hsl(nonsense)")~",
         "test.svg:2: <rect>: the value \"hsl(nonsense)\" of 'stroke' cannot be read; the "
         "property is left out",
         0, 1, false},
        {R"~(stroke="red" stroke-width="")~",
         "test.svg:2: <rect>: the value \"\" of 'stroke-width' cannot be read; the property is "
         "left out",
         0, 1, true},
        {R"~(stroke="red" x="ten")~",
         "test.svg:2: <rect>: the value \"ten\" of 'x' cannot be read; the property is left out",
         0, 1, true},
        {R"~(stroke="red" style="stroke-width:-2")~",
         "test.svg:2: <rect>: 'stroke-width' must not be negative; the property is left out", 0, 1,
         true},
    };
    for (const Case& c : cases) {
        const SvgDocument document = read(onPointPage(
            std::string("<rect width=\"4\" height=\"2\" ") + c.attributes + "/>"));
        // Looks at the first character of the warning: an empty text stands for no warning at all,
        // not for a list that holds one empty string.
        const std::vector<std::string> expected =
            *c.warning != 0 ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
        EXPECT_EQ(document.warnings, expected) << c.attributes;
        const ArtNode rect = onlyPath(document);
        EXPECT_EQ(rect.style.strokePaint != 0, c.stroked) << c.attributes;
        EXPECT_NEAR(rect.style.stroke.width, c.strokeWidth, 1e-6f) << c.attributes;
        // The smallest anchor position gives the rect's left side whichever corner the path starts
        // with.
        float left = 1e9f;
        for (const SLPathSegment& segment : rect.segments) left = std::min(left, segment.p.h);
        EXPECT_NEAR(left, c.x, 1e-5f) << c.attributes;
    }
    // opacity="50%" is a half.
    const SvgDocument half = read(onPointPage(R"~(<rect width="4" height="2" opacity="50%"/>)~"));
    EXPECT_FLOAT_EQ(onlyPath(half).opacity, 0.5f);
    // An empty root height is left out, as if not given: 100% of the viewBox.
    const SvgDocument page = read(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100pt" )~"
                                  R"~(height="" viewBox="0 0 100 50"/>)~");
    EXPECT_NEAR(page.data.page.width, 100.0f, 1e-3f);
    // The viewBox counts in pixels, so its height of 50 becomes 37.5 points, while the width given
    // in points stays 100.
    EXPECT_NEAR(page.data.page.height, 50.0f * 0.75f, 1e-3f);
    EXPECT_EQ(page.warnings,
              std::vector<std::string>{"test.svg:1: <svg>: the value \"\" of 'height' cannot be "
                                       "read; the property is left out"});
}

TEST(SvgPaint, PropertiesInheritThroughGroupsAndStyleAttributes) {
    const SvgDocument document = read(onPointPage(
        R"(<g fill="blue" stroke="red" stroke-width="3" stroke-linecap="round" color="#010203" )"
        R"(   style="stroke-linejoin:bevel; fill-opacity:0.5">)"
        R"(  <g opacity="0.5" style="stroke:currentColor">)"
        R"(    <path d="M0 0 L1 0 L1 1 Z" stroke-miterlimit="9"/>)"
        R"(    <path d="M0 0 L1 0 L1 1 Z" fill="none" stroke-opacity="0.25"/>)"
        R"(    <path d="M0 0 L1 0 L1 1 Z" style="fill:yellow" fill="black" opacity="0.5"/>)"
        R"(  </g>)"
        R"(</g>)"
        R"(<path d="M0 0 L1 0 L1 1 Z"/>)"));
    ASSERT_EQ(document.data.art.size(), 2u);
    const ArtData& inner = document.data.art[0].children.at(0);
    EXPECT_FLOAT_EQ(inner.node.opacity, 0.5f);  // a group's own opacity stays on the group
    // Three paths give four objects: the first splits into a fill and a stroke, the second has no
    // fill and stays single, and the third becomes a group that holds its two copies.
    ASSERT_EQ(inner.children.size(), 4u);

    // The inherited fill-opacity is the fill's alone: a filled copy under a stroked one.
    const ArtNode& filled = inner.children[0].node;
    const ArtNode& stroked = inner.children[1].node;
    EXPECT_EQ(filled.style.strokePaint, 0);
    expectColour(filled.style.fill.colour, rgbOf(0, 0, 255), "inherited fill");
    EXPECT_FLOAT_EQ(filled.opacity, 0.5f);
    EXPECT_EQ(stroked.style.fillPaint, 0);
    EXPECT_FLOAT_EQ(stroked.opacity, 1.0f);
    // Both copies carry the whole outline; they differ in what they paint.
    EXPECT_EQ(filled.segments.size(), stroked.segments.size());
    const SLPathStyle& first = stroked.style;
    // The inner group sets the stroke to currentColor, which overrides the red further out and is
    // looked up in the color property inherited from there.
    expectColour(first.stroke.colour, rgbOf(1, 2, 3), "currentColor from the outer group");
    EXPECT_FLOAT_EQ(first.stroke.width, 3.0f);
    EXPECT_EQ(first.stroke.cap, SL_CAP_ROUND);
    EXPECT_EQ(first.stroke.join, SL_JOIN_BEVEL);
    EXPECT_FLOAT_EQ(first.stroke.miterLimit, 9.0f);

    // Without a fill the object's opacity is the stroke's.
    EXPECT_EQ(inner.children[2].node.style.fillPaint, 0);
    // The inherited fill-opacity of 0.5 plays no part here, because the path has no fill.
    EXPECT_FLOAT_EQ(inner.children[2].node.opacity, 0.25f);

    // The style attribute wins over the presentation attribute. The element's own opacity
    // applies to its fill and stroke together: the two copies are grouped under it.
    const ArtData& own = inner.children[3];
    EXPECT_EQ(own.node.type, SL_ART_GROUP);
    // The half of the opacity attribute sits on the group and the half of fill-opacity on the
    // filled copy. Putting both on the copies would let the fill show through the stroke where
    // they overlap.
    EXPECT_FLOAT_EQ(own.node.opacity, 0.5f);
    ASSERT_EQ(own.children.size(), 2u);
    expectColour(own.children[0].node.style.fill.colour, rgbOf(255, 255, 0), "style wins");
    EXPECT_FLOAT_EQ(own.children[0].node.opacity, 0.5f);
    EXPECT_FLOAT_EQ(own.children[1].node.opacity, 1.0f);

    // Outside the groups: SVG's initial values, black fill and no stroke.
    const SLPathStyle& plain = document.data.art[1].node.style;
    EXPECT_EQ(plain.fillPaint, 1);
    expectColour(plain.fill.colour, rgbOf(0, 0, 0), "initial fill");
    EXPECT_EQ(plain.strokePaint, 0);
    EXPECT_FLOAT_EQ(plain.stroke.width, 1.0f);
    EXPECT_EQ(plain.stroke.dash.count, 0);
    EXPECT_FLOAT_EQ(document.data.art[1].node.opacity, 1.0f);
}

TEST(SvgPaint, FillAndStrokeOpacityStayApart) {
    struct Case {
        const char* attributes;
        std::vector<std::pair<int, float>> objects;  // (fill paint, opacity) bottom to top
    };
    // One object has a single opacity, so fill and stroke are split only when theirs differ. If
    // they are equal, as in the third and fourth rows, one object carries both paints. A paint of
    // opacity 0 is dropped, which leaves one object with the other paint.
    const Case cases[] = {
        {R"~(fill="red" stroke="blue" fill-opacity="0.25")~", {{1, 0.25f}, {0, 1.0f}}},
        {R"~(fill="red" stroke="blue" stroke-opacity="0.5")~", {{1, 1.0f}, {0, 0.5f}}},
        {R"~(fill="rgba(255,0,0,0.5)" stroke="blue" stroke-opacity="0.5")~", {{1, 0.5f}}},
        {R"~(fill="red" stroke="blue" fill-opacity="0.3" stroke-opacity="0.3")~", {{1, 0.3f}}},
        {R"~(fill="red" stroke="blue" fill-opacity="0")~", {{0, 1.0f}}},
        {R"~(fill="red" stroke="blue" stroke-opacity="0" fill-opacity="0.5")~", {{1, 0.5f}}},
    };
    for (const Case& c : cases) {
        const SvgDocument document = read(onPointPage(
            std::string("<rect width=\"4\" height=\"2\" ") + c.attributes + "/>"));
        const auto& art = document.data.art;
        ASSERT_EQ(art.size(), c.objects.size()) << c.attributes;
        for (size_t i = 0; i < art.size(); ++i) {
            EXPECT_EQ(art[i].node.style.fillPaint, c.objects[i].first) << c.attributes << i;
            EXPECT_FLOAT_EQ(art[i].node.opacity, c.objects[i].second) << c.attributes << i;
            // When there are two objects, the fill must come first and the stroke second, because
            // later art lies on top and SVG paints the stroke over the fill.
            if (art.size() == 2) {
                EXPECT_EQ(art[i].node.style.strokePaint, i == 1 ? 1 : 0);
            }
        }
    }
}

TEST(SvgPaint, StyleSheetsOfSimpleSelectorsApplyWhereverTheyStand) {
    const SvgDocument document = read(onPointPage(
        "<defs><style>/* in defs, as Inkscape writes it */\n"
        "  rect { fill: blue; stroke: black }\n"
        "  .warm, #special { fill: orange !important }\n"
        "  rect.thin { stroke-width: 0.25 }\n"
        "  g > rect { fill: green }\n"
        "  @media print { rect { fill: gray } }\n"
        "</style></defs>\n"
        "<rect width=\"1\" height=\"1\" fill=\"red\"/>\n"
        "<rect class=\"warm thin\" width=\"1\" height=\"1\" style=\"fill:red\"/>\n"
        "<rect id=\"special\" width=\"1\" height=\"1\" style=\"stroke:none\"/>\n"
        "<style><![CDATA[ path { stroke: red } ]]></style>\n"
        "<path d=\"M0 0 L1 1\" marker-end=\"url(#arrow)\" fill=\"none\"/>"));
    const auto& art = document.data.art;
    ASSERT_EQ(art.size(), 4u);
    expectColour(art[0].node.style.fill.colour, rgbOf(0, 0, 255), "a rule wins over the attribute");
    expectColour(art[1].node.style.fill.colour, rgbOf(255, 165, 0), "!important wins over style");
    // The rect has two classes, so rect.thin applies to it together with .warm.
    EXPECT_FLOAT_EQ(art[1].node.style.stroke.width, 0.25f);
    EXPECT_EQ(art[2].node.style.strokePaint, 0);  // style="" wins over the rule
    expectColour(art[2].node.style.fill.colour, rgbOf(255, 165, 0), "by id");
    EXPECT_EQ(art[3].node.style.strokePaint, 1);  // a sheet after the element applies as well
    expectColour(art[3].node.style.stroke.colour, rgbOf(255, 0, 0), "the second sheet");
    // The two rules left out are the one for g > rect and the one inside the media block. Neither
    // may reach the art, or the first rect would turn green or gray.
    const std::vector<std::string> expected = {
        "test.svg:2: <style>: 2 rules of selectors other than element names, classes and ids "
        "(as \"g > rect\") left out",
        "test.svg:13: markers are not supported; 1 path is drawn without their markers",
    };
    EXPECT_EQ(document.warnings, expected);
}

TEST(SvgPaint, GroupsAndLinksAreKeptHiddenArtIsLeftOut) {
    // With display none, whatever the group holds is gone. Visibility is merely inherited, so a
    // child can turn itself visible again inside a hidden group. The path that holds one move
    // draws nothing and leaves no object, whereas the empty group stays as a group without
    // children.
    const SvgDocument document = read(onPointPage(
        R"(<g display="none"><path id="gone" d="M0 0 L1 1"/></g>)"
        R"(<path visibility="hidden" d="M0 0 L1 1"/>)"
        R"(<g visibility="hidden"><path visibility="visible" d="M0 0 L1 1"/></g>)"
        R"(<g/>)"
        R"(<path d="M0 0"/>)"
        R"(<a href="https://example.org/"><path d="M0 0 L1 1"/><path d="M0 0 L2 2"/></a>)"));
    ASSERT_EQ(document.data.art.size(), 3u);
    ASSERT_EQ(document.data.art[0].children.size(), 1u);  // visible inside a hidden group
    EXPECT_TRUE(document.data.art[1].children.empty());
    EXPECT_EQ(document.data.art[1].node.type, SL_ART_GROUP);
    EXPECT_EQ(document.data.art[2].node.type, SL_ART_GROUP);  // a link groups what it holds
    EXPECT_EQ(document.data.art[2].children.size(), 2u);
}

// ---- what is left out -----------------------------------------------------------------------

TEST(SvgLeftOut, OneWarningPerKindNeverAFailure) {
    const SvgDocument document = read(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" height=\"10\">\n"
        "<title>t</title><desc>d</desc><metadata/><sodipodi:namedview/>\n"
        "<defs><linearGradient id=\"g\"/><path id=\"p\" d=\"M0 0L1 1\"/></defs>\n"
        "<text>one</text>\n"
        "<g><text>two</text><image xlink:href=\"x.png\" width=\"1\" height=\"1\"/></g>\n"
        "<use xlink:href=\"#p\"/>\n"
        "<path d=\"M0 0 L1 0 L1 1 Z\" fill=\"url(#g)\"/>\n"
        "<path d=\"M0 0 L1 0 L1 1 Z\" stroke=\"url(#g) #ff0000\" filter=\"url(#f)\"/>\n"
        "</svg>\n");
    const std::vector<std::string> expected = {
        "test.svg:4: <text> is not supported; 2 elements left out",
        "test.svg:5: <image> is not supported; 1 element left out",
        "test.svg:6: <use> is not supported; 1 element left out",
        "test.svg:7: gradient and pattern paints are not supported; such fills and strokes take "
        "their fallback colour, or none",
        "test.svg:8: filters, clipping paths and masks are not supported; the art is read without "
        "them",
    };
    EXPECT_EQ(document.warnings, expected);
    // The definitions are not drawn by themselves; the group of left-out elements stays.
    ASSERT_EQ(document.data.art.size(), 3u);
    EXPECT_TRUE(document.data.art[0].children.empty());
    // This fill names a gradient and no fallback, so it is not painted. The stroke below gives
    // #ff0000 after the reference and takes that.
    EXPECT_EQ(document.data.art[1].node.style.fillPaint, 0);
    EXPECT_EQ(document.data.art[2].node.style.strokePaint, 1);
    expectColour(document.data.art[2].node.style.stroke.colour, rgbOf(255, 0, 0), "fallback");
}

TEST(SvgLeftOut, FilesWithoutTheSvgNamespaceAreReadAsSvg) {
    // With no namespace declared the elements count as SVG. A root in some other namespace is a
    // different matter and is refused, as the error tests show.
    const SvgDocument document =
        read(R"(<svg width="10pt" height="10pt"><g><rect width="1" height="2"/></g></svg>)");
    ASSERT_EQ(document.data.art.size(), 1u);
    ASSERT_EQ(document.data.art[0].children.size(), 1u);
    EXPECT_NEAR(document.data.page.width, 10.0f, 1e-4f);
}

// ---- errors ---------------------------------------------------------------------------------

TEST(SvgErrors, BadFilesAreRefusedWithTheLine) {
    struct Case {
        std::string svg;
        std::string message;  // the whole error
    };
    const std::string open =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n";
    const Case cases[] = {
        {"", "test.svg:1: not well-formed XML: Document is empty"},
        {open + "<g>\n</svg>\n",
         "test.svg:3: not well-formed XML: Opening and ending tag mismatch: g line 2 and svg"},
        {"<html xmlns=\"http://www.w3.org/1999/xhtml\"/>",
         "test.svg: not an SVG file: the root element is not <svg>"},
        {"<svg xmlns=\"urn:other\"/>",
         "test.svg:1: not an SVG file: the root <svg> is not in the SVG namespace"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"10\"/>",
         "test.svg:1: <svg>: the page width and height must be above 0"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2e9\" height=\"10\"/>",
         "test.svg:1: <svg>: the page width and height must be above 0 and at most 1000000 "
         "points"},
        {open + "<path d=\"M0 0L1e300 1\"/></svg>",
         "test.svg:2: <path>: a point lies beyond the range the document holds"},
        {open + "<g stroke-width=\"1e300\">\n<path d=\"M0 0L1 1\"/></g></svg>",
         "test.svg:3: <path>: a stroke length lies beyond the range the document holds"},
    };
    for (const Case& c : cases) EXPECT_EQ(readError(c.svg), c.message) << c.svg;
}

// A value that cannot be read leaves out that property (path data is drawn up to the fault,
// as browsers draw it), with a warning; the rest of the file is read.
TEST(SvgErrors, BadValuesAreLeftOutWithTheLine) {
    struct Case {
        std::string svg;
        std::string warning;
        size_t objects;
    };
    const std::string open =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n";
    const std::string square = "<rect width=\"1\" height=\"1\"/>";
    // The object count shows what survives. A rect that loses its width draws nothing, so the
    // negative width row counts just the square, while a circle with a bad fill is still drawn.
    // Groups count too, which makes two for the path inside a group.
    const Case cases[] = {
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"ten\">" + square + "</svg>",
         "test.svg:1: <svg>: the value \"ten\" of 'width' cannot be read; the property is left out",
         1},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1\">" + square + "</svg>",
         "test.svg:1: <svg>: the value \"0 0 1\" of 'viewBox' cannot be read; the property is "
         "left out",
         1},
        {open + "<g>\n<path d=\"M0 0 L 10 10 X 4\"/>\n</g>\n</svg>",
         "test.svg:3: <path>: the value \"M0 0 L 10 10 X 4\" of 'd' cannot be read; the "
         "property is left out",
         2},  // the group and the path
        {open + "<rect width=\"-1\" height=\"2\"/>" + square + "</svg>",
         "test.svg:2: <rect>: 'width' must not be negative; the property is left out", 1},
        {open + "<circle r=\"1\" fill=\"#12\"/></svg>",
         "test.svg:2: <circle>: the value \"#12\" of 'fill' cannot be read; the property is left "
         "out",
         1},
        {open + "<rect width=\"1\" height=\"1\" stroke=\"red\" stroke-dasharray=\"1 -2\"/></svg>",
         "test.svg:2: <rect>: 'stroke-dasharray' must not hold negative lengths; the property is "
         "left out",
         1},
    };
    for (const Case& c : cases) {
        const SvgDocument document = read(c.svg);
        EXPECT_EQ(document.warnings, std::vector<std::string>{c.warning}) << c.svg;
        EXPECT_EQ(countArt(document.data.art), c.objects) << c.svg;
    }
    // The path is drawn up to the fault; a bad fill leaves the initial black.
    const SvgDocument cut = read(open + "<path d=\"M0 0 L 10 10 X 4\"/><circle r=\"1\" "
                                        "fill=\"#12\"/></svg>");
    ASSERT_EQ(cut.data.art.size(), 2u);
    // The move and the line before the unknown X give two anchors.
    EXPECT_EQ(cut.data.art[0].node.segments.size(), 2u);
    expectColour(cut.data.art[1].node.style.fill.colour, rgbOf(0, 0, 0), "initial fill");
}

TEST(SvgErrors, LongValuesAreCutShortInMessages) {
    // The L gets one number where it needs two, so reading stops at the Q. Just the opening move
    // is left, which draws nothing, so the hundred digits never become a point and cause no range
    // error.
    const std::string data = "M0 0 L" + std::string(100, '1') + " Q";
    const SvgDocument document = read(onPointPage("<path d=\"" + data + "\"/>"));
    // The message shows the first 40 characters of the value followed by three dots.
    EXPECT_EQ(document.warnings,
              std::vector<std::string>{"test.svg:2: <path>: the value \"" + data.substr(0, 40) +
                                       "...\" of 'd' cannot be read; the property is left out"});
}

TEST(SvgErrors, CompressedFilesAreInflated) {
    const std::string svg = onPointPage(R"(<rect width="4" height="2" fill="red"/>)");
    test::TempDir folder;
    const std::string plain = folder.path() + "/plain.svg";
    {
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // gzip runs.
        std::ofstream(plain) << svg;
    }
    // Needs a gzip command on the machine. -k keeps the plain file, and -n leaves its name and
    // time out of the header.
    ASSERT_EQ(std::system(("gzip -k -n " + plain).c_str()), 0);
    // This local hides the helper read() for the rest of the test, so the parser is called
    // directly below.
    auto read = readSvgDocumentFile(plain + ".gz");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(countArt(read.value().data.art), 1u);
    EXPECT_NEAR(read.value().data.page.width, 100.0f, 1e-4f);
    // Cut short, it is refused with one line.
    auto file = readWholeFile(plain + ".gz", 1 << 20);
    ASSERT_TRUE(file.ok());
    // Half of the file keeps the gzip header, so it is still taken for compressed data and fails
    // while it is being inflated.
    const std::string cut = file.value().substr(0, file.value().size() / 2);
    auto refused = parseSvgDocument(cut, "cut.svgz");
    ASSERT_FALSE(refused.ok());
    // A search that may match just at position 0 is a test for the start of the text.
    EXPECT_EQ(refused.error().rfind("cut.svgz: a damaged gzip stream", 0), 0u) << refused.error();
}

// ---- selection ------------------------------------------------------------------------------

TEST(SvgSelection, ObjectsNamedByIdAreSelectedWithTheirContents) {
    // The ids cover each case: a plain path, a group with nested art, a path that becomes
    // compound, a path under display none, and an element of a kind that is not drawn.
    const std::string svg = onPointPage(
        R"(<path id="a" d="M0 0 L1 1" stroke="black"/>)"
        R"(<g id="b"><path d="M0 0 L1 1"/><g><path id="c" d="M0 0 L1 0 M5 5 L6 6"/></g></g>)"
        R"(<path id="d" d="M0 0 L1 1"/>)"
        R"(<g display="none"><path id="hidden" d="M0 0 L1 1"/></g>)"
        R"(<text id="words">x</text>)");
    const SvgDocument nothing = read(svg);
    for (const ArtData& object : nothing.data.art)
        EXPECT_EQ(object.node.userAttr & SL_ATTR_SELECTED, 0);

    const SvgDocument document = read(svg, {"b", "d"});
    const auto& art = document.data.art;
    // The hidden group and the text are not in the art, so a, b and d are objects 0, 1 and 2.
    ASSERT_EQ(art.size(), 3u);
    auto selected = [](const ArtData& object) {
        return (object.node.userAttr & SL_ATTR_SELECTED) != 0;
    };
    EXPECT_FALSE(selected(art[0]));
    EXPECT_TRUE(selected(art[1]));
    ASSERT_EQ(art[1].children.size(), 2u);
    EXPECT_TRUE(selected(art[1].children[0]));
    // The path c, two levels down, has two subpaths. The selection made on the group b must reach
    // the compound path and both of its children.
    const ArtData& compound = art[1].children[1].children.at(0);
    EXPECT_TRUE(selected(compound));
    ASSERT_EQ(compound.children.size(), 2u);
    EXPECT_TRUE(selected(compound.children[0]));
    EXPECT_TRUE(selected(compound.children[1]));
    EXPECT_TRUE(selected(art[2]));

    // An id that no element has refuses the file, even though the other id, a, is found. An id
    // that exists but is not drawn merely gives a warning, as checked next.
    EXPECT_EQ(readError(svg, {"a", "nope"}),
              "test.svg: no drawn path, shape or group has the id 'nope'");
    // Elements that are not drawn stay out of the selection, with a warning.
    const SvgDocument some = read(svg, {"a", "hidden", "words"});
    EXPECT_TRUE((some.data.art[0].node.userAttr & SL_ATTR_SELECTED) != 0);
    const std::vector<std::string> expected = {
        "test.svg:2: the selected <path> 'hidden' is not a drawn path, shape or group; it is left "
        "out of the selection",
        "test.svg:2: the selected <text> 'words' is not a drawn path, shape or group; it is left "
        "out of the selection",
    };
    std::vector<std::string> selectionWarnings;
    // The text element also gives the usual warning that it is not supported, so the list is
    // narrowed to the warnings about the selection.
    for (const std::string& warning : some.warnings)
        if (warning.find("selected") != std::string::npos) selectionWarnings.push_back(warning);
    EXPECT_EQ(selectionWarnings, expected);
}

// ---- safety ---------------------------------------------------------------------------------

TEST(SvgSafety, NothingOutsideTheFileIsLoaded) {
    // Path data in an external DTD and an external entity: were either loaded, a path of
    // three anchors would appear. The same data in the file's own DTD does appear.
    test::TempDir dir;
    std::ofstream(dir.file("outside.dtd")) << "<!ENTITY outside \"M0 0 L5 5 L5 0 Z\">";
    std::ofstream(dir.file("outside.txt")) << "M0 0 L5 5 L5 0 Z";
    auto document = [&](const std::string& use) {
        return "<?xml version=\"1.0\"?>\n"
               "<!DOCTYPE svg SYSTEM \"file://" +
               dir.file("outside.dtd") +
               "\" [\n"
               "  <!ENTITY text SYSTEM \"file://" +
               dir.file("outside.txt") +
               "\">\n"
               "  <!ENTITY inside \"M0 0 L5 5 L5 0 Z\">\n"
               "]>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n"
               "<title>&text;</title>\n"
               "<path d=\"" +
               use +
               "\"/>\n"
               "</svg>\n";
    };
    // The control case: the same path data from the file's own DTD draws a path, so the empty
    // result for the outside entity comes from its not being loaded.
    EXPECT_EQ(read(document("&inside;")).data.art.size(), 1u);
    EXPECT_TRUE(read(document("&outside;")).data.art.empty());
    // XML forbids a reference to an external entity inside an attribute, so the file is refused
    // here and not read with a gap.
    EXPECT_EQ(readError(document("&text;")),
              "test.svg:8: not well-formed XML: Attribute references external entity 'text'");
}

TEST(SvgSafety, EntityExpansionAndDeepNestingStopCleanly) {
    // A billion laughs: ten levels of ten copies each.
    std::string entities = "<!ENTITY l0 \"lol\">\n";
    // Level i names level i - 1 ten times, so l10 would grow to 10 to the 10th copies of three
    // letters, about 30 GB. The parser has to give up long before that.
    for (int i = 1; i <= 10; ++i) {
        entities += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) entities += "&l" + std::to_string(i - 1) + ";";
        entities += "\">\n";
    }
    const std::string laughs = "<!DOCTYPE svg [\n" + entities +
                               "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" "
                               "height=\"1\"><path id=\"&l10;\" d=\"M0 0L1 1\"/></svg>";
    const std::string laughError = readError(laughs);
    EXPECT_NE(laughError.find("not well-formed XML"), std::string::npos) << laughError;

    // Builds depth groups, one inside the other, around a single path.
    auto nested = [](int depth) {
        std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\">\n";
        for (int i = 0; i < depth; ++i) svg += "<g>\n";
        svg += "<path d=\"M0 0L1 1\"/>\n";
        for (int i = 0; i < depth; ++i) svg += "</g>";
        return svg + "</svg>";
    };
    const SvgDocument deep = read(nested(200));
    const std::vector<ArtData>* level = &deep.data.art;
    // Goes down one group at a time and stops early if a level does not hold exactly one object,
    // so front() is never called on an empty list; the assertion below then reports it.
    for (int i = 0; i < 200 && level->size() == 1; ++i) level = &level->front().children;
    ASSERT_EQ(level->size(), 1u);
    EXPECT_EQ(level->front().node.type, SL_ART_PATH);
    // Depth has a limit somewhere between 200, which must be read, and 100000, which must end in
    // an error and not exhaust the stack.
    const std::string tooDeep = readError(nested(100000));
    EXPECT_NE(tooDeep.find("not well-formed XML: Excessive depth"), std::string::npos) << tooDeep;
}

TEST(SvgSafety, OversizedInputIsRefusedBeforeParsing) {
    // One byte above the limit. Blanks alone are not XML either, so getting the size message shows
    // that the size is checked first.
    const std::string big(kMaxSvgBytes + 1, ' ');
    EXPECT_EQ(readError(big), "test.svg: larger than " + std::to_string(kMaxSvgBytes) + " bytes");
    test::TempDir dir;
    const std::string file = dir.file("big.svg");
    // Eleven bytes: a limit of 10 refuses them and a limit of 11 takes them, so the limit itself
    // is still allowed.
    std::ofstream(file) << "0123456789A";
    auto capped = readWholeFile(file, 10);
    ASSERT_FALSE(capped.ok());
    EXPECT_EQ(capped.error(), file + ": larger than 10 bytes");
    EXPECT_TRUE(readWholeFile(file, 11).ok());
}

// ---- round trip -----------------------------------------------------------------------------

// What a path draws, piece by piece: (from, out-handle, in-handle, to); a closed path's
// closing piece included. A first in-handle and a last out-handle of an open path draw
// nothing and are not compared.
std::vector<std::array<SLRealPoint, 4>> pieces(const ArtNode& path) {
    std::vector<std::array<SLRealPoint, 4>> out;
    const auto& s = path.segments;
    for (size_t i = 1; i < s.size(); ++i)
        out.push_back({s[i - 1].p, s[i - 1].out, s[i].in, s[i].p});
    // A closed path of three anchors gives three pieces, an open one two. With a single anchor
    // there is no closing piece.
    if (path.closed && s.size() > 1)
        out.push_back({s.back().p, s.back().out, s.front().in, s.front().p});
    return out;
}

// Compares two trees of art from the top down, with the path of child numbers in the message, such
// as art.1.0. The second argument is the source and decides what is expected; the first is what
// was read back.
void expectSameDrawing(const ArtData& read, const ArtData& written, const std::string& where) {
    ASSERT_EQ(read.node.type, written.node.type) << where;
    EXPECT_NEAR(read.node.opacity, written.node.opacity, 1e-6f) << where;
    std::vector<const ArtData*> shown;
    // Hidden and placed art is not expected in the SVG, so it is taken out of the source before
    // the children are paired up by position.
    for (const ArtData& child : written.children)
        if ((child.node.userAttr & SL_ATTR_HIDDEN) == 0 && child.node.type != SL_ART_PLACED)
            shown.push_back(&child);
    ASSERT_EQ(read.children.size(), shown.size()) << where;
    for (size_t i = 0; i < shown.size(); ++i)
        expectSameDrawing(read.children[i], *shown[i], where + "." + std::to_string(i));
    // For a group just type, opacity and children are compared, not its style.
    if (read.node.type == SL_ART_GROUP) return;

    const SLPathStyle& a = read.node.style;
    const SLPathStyle& b = written.node.style;
    EXPECT_EQ(a.fillPaint, b.fillPaint) << where;
    EXPECT_EQ(a.strokePaint, b.strokePaint) << where;
    if (b.fillPaint) {
        // Source colours can be gray or process while the SVG holds RGB, so the source is
        // converted first. Half a byte step is allowed for the rounding to whole bytes.
        const Srgb expected = toSrgb(b.fill.colour);
        EXPECT_NEAR(a.fill.colour.values[0], expected.r, 0.5f / 255) << where;
        EXPECT_NEAR(a.fill.colour.values[1], expected.g, 0.5f / 255) << where;
        EXPECT_NEAR(a.fill.colour.values[2], expected.b, 0.5f / 255) << where;
    }
    if (b.strokePaint) {
        // The tolerance grows with the width, so a stroke of width 0 has to come back as exactly
        // 0.
        EXPECT_NEAR(a.stroke.width, b.stroke.width, 1e-5f * b.stroke.width) << where;
        EXPECT_EQ(a.stroke.cap, b.stroke.cap) << where;
        EXPECT_EQ(a.stroke.join, b.stroke.join) << where;
        EXPECT_EQ(a.stroke.dash.count, b.stroke.dash.count) << where;
    }
    // The even-odd rule is expected back only where there is a fill for it to act on.
    EXPECT_EQ(a.evenOdd, b.evenOdd && b.fillPaint) << where;
    // A compound path has its outline in its children, which the recursion above has compared
    // already.
    if (read.node.type != SL_ART_PATH) return;
    EXPECT_EQ(read.node.closed, written.node.closed) << where;
    const auto drawn = pieces(read.node), expected = pieces(written.node);
    ASSERT_EQ(drawn.size(), expected.size()) << where;
    for (size_t i = 0; i < drawn.size(); ++i) {
        for (size_t k = 0; k < 4; ++k) {
            const SLRealPoint p = drawn[i][k], q = expected[i][k];
            // The sample reaches about 3.4e38, where a fixed tolerance would be meaningless, so it
            // is one millionth of the larger coordinate and at least 1e-6.
            const float tolerance = 1e-6f * std::max({1.0f, std::fabs(q.h), std::fabs(q.v)});
            expectNear(p, q, where + " piece " + std::to_string(i) + " point " + std::to_string(k),
                       tolerance);
        }
    }
}

TEST(SvgRoundTrip, WhatTheWriterWritesReadsBackAsTheSameDrawing) {
    DocumentData original = test::everyFieldDocument();
    // A circle-like closed curve and a straight closed path with a dash beside the sample's
    // extreme numbers.
    ArtNode loop;
    loop.type = SL_ART_PATH;
    loop.closed = true;
    loop.style = test::paintStyle(true, test::rgb(0.2f, 0.4f, 0.6f), true, test::gray(0.5f), 0.5f);
    loop.style.stroke.dash.count = 2;
    loop.style.stroke.dash.array[0] = 3;
    loop.style.stroke.dash.array[1] = 1;
    loop.style.stroke.join = SL_JOIN_ROUND;
    loop.opacity = 0.6f;
    loop.segments = {SLPathSegment{{300, 400}, {300, 420}, {300, 380}, 0},
                     SLPathSegment{{320, 360}, {300, 360}, {340, 360}, 0},
                     SLPathSegment{{340, 400}, {340, 380}, {340, 420}, 0}};
    original.art.push_back(ArtData{loop, {}});
    // A stroke of width 0 without a fill: it must come back as painted with width 0, not as
    // unpainted or with the initial width of 1.
    original.art.push_back(ArtData{
        test::rectangle(1.5f, 2.25f, 590.125f, 840.0625f,
                        test::paintStyle(false, test::gray(0), true, test::process(0, 1, 0, 0), 0)),
        {}});

    Document document;
    ASSERT_TRUE(loadDocument(original, document).ok());
    const std::string svg = formatSvg(document);
    const SvgDocument back = read(svg);
    EXPECT_TRUE(back.warnings.empty());
    EXPECT_NEAR(back.data.page.width, original.page.width, 1e-4f);
    EXPECT_NEAR(back.data.page.height, original.page.height, 1e-4f);
    // The writer puts the art in one group that turns y up; read back, it is a group too.
    ASSERT_EQ(back.data.art.size(), 1u);
    // The source art gets a group of its own to match the one the writer adds. That also lets the
    // comparison skip the placed object at the top level, since it filters children.
    ArtData root;
    root.node.type = SL_ART_GROUP;
    root.children = original.art;
    expectSameDrawing(back.data.art[0], root, "art");
}

}  // namespace
}  // namespace sl::host
