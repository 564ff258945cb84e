/*
 * Builds colours, styles, paths and one large document for tests. The small builders feed each
 * other: colours go into paintStyle(), the style into polygon(), and rectangle() calls polygon().
 * everyFieldDocument() combines them and then sets by hand the fields they leave at their
 * defaults.
 */
#include "sample_document.h"

namespace sl::host::test {

SLColour gray(float g) { return SLColour{SL_COLOUR_GRAY, {g, 0.0f, 0.0f, 0.0f}, 0}; }
SLColour process(float c, float m, float y, float k) {
    return SLColour{SL_COLOUR_PROCESS, {c, m, y, k}, 0};
}
SLColour rgb(float r, float g, float b) { return SLColour{SL_COLOUR_RGB, {r, g, b, 0.0f}, 0}; }

// Starts from the default style, so cap, join, dash and overprint keep their defaults. Colour and
// width are stored even for a paint that is switched off.
SLPathStyle paintStyle(bool fillPainted, SLColour fill, bool strokePainted, SLColour stroke,
                       float width) {
    SLPathStyle style = defaultPathStyle();
    style.fillPaint = fillPainted;
    style.fill.colour = fill;
    style.strokePaint = strokePainted;
    style.stroke.colour = stroke;
    style.stroke.width = width;
    return style;
}

ArtNode polygon(std::initializer_list<SLRealPoint> points, bool closed, const SLPathStyle& style) {
    ArtNode node;
    node.type = SL_ART_PATH;
    node.closed = closed;
    node.style = style;
    // Both handles lie on the anchor and the corner flag is 1, which makes the sides straight.
    for (const SLRealPoint& p : points) node.segments.push_back(SLPathSegment{p, p, p, 1});
    return node;
}

// The corners run from bottom left to bottom right, top right and top left. The path is closed, so
// the first corner is not repeated.
ArtNode rectangle(float left, float bottom, float right, float top, const SLPathStyle& style) {
    return polygon({{left, bottom}, {right, bottom}, {right, top}, {left, top}}, true, style);
}

DocumentData everyFieldDocument() {
    DocumentData data;
    // A4 in points: 210 mm / 25.4 * 72 is 595.2756.
    data.page = {595.2756f, 841.8898f};
    // The names hold quotes, angle brackets, an ampersand, a backslash and UTF-8 bytes, so a
    // writer that forgets to escape one of them is noticed. The spot, pattern and gradient colours
    // carry a non-zero reference as well.
    data.swatches = {
        {"[None]", SLColour{SL_COLOUR_NONE, {0, 0, 0, 0}, 0}},
        {"[Registration]", process(1, 1, 1, 1)},
        {"Quote \"and\" <tag> & back\\slash", gray(0.1f)},
        {"Spot \xC3\xA9t\xC3\xA9", SLColour{SL_COLOUR_SPOT, {0.2f, 0.4f, 0.6f, 0.8f}, 7}},
        {"Pattern", SLColour{SL_COLOUR_PATTERN, {0, 0, 0, 0}, 3}},
        {"Gradient", SLColour{SL_COLOUR_GRADIENT, {0, 0, 0, 0}, 4}},
        {"Overshoot", rgb(1.25f, -0.125f, 0.3333333f)},  // ramps may leave 0..1
    };
    SLPathStyle current =
        paintStyle(false, gray(0.0f), true, process(0.1f, 0.2f, 0.3f, 0.4f), 2.5f);
    current.stroke.cap = SL_CAP_ROUND;
    current.stroke.join = SL_JOIN_BEVEL;
    current.stroke.miterLimit = 10.0f;
    current.stroke.dash.offset = 1.5f;
    // The count says how many array entries are in use, so it must match the three set below.
    current.stroke.dash.count = 3;
    current.stroke.dash.array[0] = 4.0f;
    current.stroke.dash.array[1] = 2.0f;
    current.stroke.dash.array[2] = 0.5f;
    current.fill.overprint = 1;
    current.stroke.overprint = 1;
    current.evenOdd = 1;
    data.style = current;

    ArtNode curve;
    curve.type = SL_ART_PATH;
    curve.closed = false;
    curve.userAttr = SL_ATTR_SELECTED;
    curve.opacity = 0.3f;
    curve.style = paintStyle(true, rgb(0.1f, 0.2f, 0.3f), true, gray(1.0f), 12.000001f);
    curve.style.stroke.cap = SL_CAP_SQUARE;
    // The numbers go to the limits of a float: 16777216 is 2 to the 24th, 1.4e-45 the smallest
    // positive value, and -3.4028235e38 the lowest finite one.
    curve.segments = {
        SLPathSegment{{100.1f, 200.2f}, {50.5f, 250.25f}, {150.125f, 150.0625f}, 0},
        SLPathSegment{{1e-7f, -3.4028235e38f}, {0.1f, 0.2f}, {16777216.0f, 1.4e-45f}, 1},
    };
    curve.tags = {{"role", "line set 1"}, {"note", "tab\there \"quoted\""}};
    data.art.push_back(ArtData{curve, {}});

    ArtData group;
    group.node.type = SL_ART_GROUP;
    group.node.opacity = 0.75f;
    group.node.userAttr = SL_ATTR_LOCKED;
    ArtNode hidden = rectangle(10, 10, 20, 20, paintStyle(true, gray(0.5f), false, gray(1), 1));
    hidden.userAttr = SL_ATTR_HIDDEN | SL_ATTR_SELECTED;
    group.children.push_back(ArtData{hidden, {}});
    ArtData compound;
    compound.node.type = SL_ART_COMPOUND_PATH;
    compound.node.style = paintStyle(true, process(0, 1, 1, 0), false, gray(1), 1);
    // Must be set before the children are built, since they copy this style. With the even-odd
    // rule the inner rectangle is a hole in the outer one.
    compound.node.style.evenOdd = 1;
    compound.children.push_back(ArtData{rectangle(0, 0, 40, 40, compound.node.style), {}});
    compound.children.push_back(ArtData{rectangle(10, 10, 30, 30, compound.node.style), {}});
    // Moved from here on, so the compound needs its children before this step.
    group.children.push_back(std::move(compound));
    data.art.push_back(std::move(group));

    ArtNode placed;
    placed.type = SL_ART_PLACED;
    placed.hasArtStyle = true;
    placed.isEnvelope = true;
    data.art.push_back(ArtData{placed, {}});
    return data;
}

}  // namespace sl::host::test
