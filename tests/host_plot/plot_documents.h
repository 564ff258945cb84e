// Small documents of known geometry for the plot tests, in points, and the micrometres a
// plot gives for them.
#pragma once

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/document.h"
#include "core/geometry.h"
#include "plot/plot.h"

namespace sl::plot_test {

using host::ArtNode;
using host::Document;
using host::PlotPoint;
using host::Polyline;

// Rounds to the nearest whole micrometre, halves away from zero. Expected points must go through
// this so that they can be compared exactly with integer plot points.
inline int64_t um(double points) { return std::llround(points * host::kMicronsPerPoint); }
inline PlotPoint at(double x, double y) { return PlotPoint{um(x), um(y)}; }

inline SLColour rgb(float r, float g, float b) { return SLColour{SL_COLOUR_RGB, {r, g, b, 0.0f}, 0}; }
inline SLColour process(float c, float m, float y, float k) {
    return SLColour{SL_COLOUR_PROCESS, {c, m, y, k}, 0};
}

// The defaults describe an open path with a solid black stroke one point wide and no fill; the
// helpers below change only what a case needs. The white fill colour has no effect until filled is
// set.
struct Shape {
    std::vector<std::pair<float, float>> points;
    bool closed = false;
    bool stroked = true;
    SLColour stroke = rgb(0, 0, 0);
    bool filled = false;
    SLColour fill = rgb(1, 1, 1);
    float opacity = 1.0f;
    float width = 1.0f;  // the stroke's, in points
    int32_t cap = SL_CAP_BUTT;
    int32_t join = SL_JOIN_MITER;
    float miterLimit = 4.0f;
    std::vector<float> dashes;  // points; empty: solid
    float dashOffset = 0.0f;
    std::array<double, 4> strokeSpace{1.0, 0.0, 0.0, 1.0};
};

// Starts from the default path style and overwrites the parts that Shape describes, so style
// fields without a counterpart in Shape keep their defaults. Every point becomes a corner, which
// gives straight sides.
inline ArtNode node(const Shape& shape) {
    ArtNode n;
    n.type = SL_ART_PATH;
    n.closed = shape.closed;
    for (const auto& [x, y] : shape.points) n.segments.push_back(host::cornerSegment(x, y));
    n.style = host::defaultPathStyle();
    n.style.strokePaint = shape.stroked ? 1 : 0;
    n.style.stroke.colour = shape.stroke;
    n.style.fillPaint = shape.filled ? 1 : 0;
    n.style.fill.colour = shape.fill;
    n.opacity = shape.opacity;
    n.style.stroke.width = shape.width;
    n.style.stroke.cap = shape.cap;
    n.style.stroke.join = shape.join;
    n.style.stroke.miterLimit = shape.miterLimit;
    n.style.stroke.dash.count = static_cast<int32_t>(shape.dashes.size());
    for (size_t i = 0; i < shape.dashes.size() && i < SL_DASH_MAX; ++i) n.style.stroke.dash.array[i] = shape.dashes[i];
    n.style.stroke.dash.offset = shape.dashOffset;
    n.strokeSpace = shape.strokeSpace;
    return n;
}

// A page of `width` x `height` points holding the shapes bottom to top.
inline void fill(Document& document, float width, float height, std::initializer_list<Shape> shapes) {
    document.setPage(width, height);
    for (const Shape& shape : shapes) document.addArt(node(shape));
}

// The ends keep the order given, which matters to tests that check the drawing direction.
inline Shape line(float x0, float y0, float x1, float y1, SLColour colour = rgb(0, 0, 0)) {
    Shape s;
    s.points = {{x0, y0}, {x1, y1}};
    s.stroke = colour;
    return s;
}

// The line drawn `width` points wide with the cap.
inline Shape thick(Shape s, float width, int32_t cap = SL_CAP_BUTT) {
    s.width = width;
    s.cap = cap;
    return s;
}

// Takes the shape by value, as thick does, so calls can be nested, for example
// dashed(thick(line(...), 4), {6, 3}), without changing the original.
inline Shape dashed(Shape s, std::vector<float> dashes, float offset = 0.0f) {
    s.dashes = std::move(dashes);
    s.dashOffset = offset;
    return s;
}

// Fill only, without a stroke, so what is drawn for it comes from the filled area. The fill is
// white unless the caller sets another. The corners run anticlockwise with y up, and closed
// supplies the last side.
inline Shape square(float left, float bottom, float right, float top) {
    Shape s;
    s.points = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    s.closed = true;
    s.stroked = false;
    s.filled = true;
    return s;
}

// The paths of the pen named `name`, or none.
inline std::vector<Polyline> pathsOf(const host::Plot& plot, const std::string& name) {
    // The first pen with the name wins. An unknown name gives an empty list rather than a failure,
    // so callers check the pens or the path count themselves.
    for (const host::PenLayer& pen : plot.pens)
        if (pen.name == name) return pen.paths;
    return {};
}

}  // namespace sl::plot_test
