/*
 * Measures outlines made of cubic curves and builds the outlines of rectangles, ovals, polygons
 * and stars. The curve between two segments runs from the first anchor by its `out` handle and the
 * next segment's `in` handle to the next anchor. pathExtent adds the curves one after another to
 * an Extent, solving for extrema only where handles leave the box of their anchors. The builders
 * go clockwise with v pointing up, and `reversed` turns that round. Each builder has a form that
 * refills the caller's vector and one that returns a new vector.
 */
#include "core/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sl::host {

SLMatrix identityMatrix() { return SLMatrix{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}; }

SLRealRect Extent::rect() const {
    // The rectangle has no mark for emptiness, so a caller who must tell nothing from a point at
    // the origin has to look at `empty`.
    if (empty) return SLRealRect{0.0f, 0.0f, 0.0f, 0.0f};
    return SLRealRect{static_cast<SLReal>(left), static_cast<SLReal>(top),
                      static_cast<SLReal>(right), static_cast<SLReal>(bottom)};
}

namespace {

// Value of one coordinate of a cubic at t.
double cubicAt(double p0, double p1, double p2, double p3, double t) {
    // The four weights add up to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so the values 0, 1,
    // 1, 0 give 0.75.
    const double u = 1.0 - t;
    return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

// Parameters in (0, 1) where one coordinate of the cubic has a zero derivative.
int cubicExtremaParams(double p0, double p1, double p2, double p3, double out[2]) {
    // B'(t)/3 = a t^2 + b t + c
    const double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
    const double b = 2.0 * (p0 - 2.0 * p1 + p2);
    const double c = p1 - p0;
    int n = 0;
    // The largest coefficient sets the measure for "nearly zero" below, so the test works alike
    // for tiny and huge artwork.
    const double scale = std::max(std::max(std::fabs(a), std::fabs(b)), std::fabs(c));
    // All coefficients are zero only when the coordinate is the same at all four points: it never
    // changes and has no extremum to report.
    if (scale == 0.0) return 0;
    // With almost no square term the derivative is a line, and dividing by `a` would blow up
    // rounding errors. The values 0, 1, 1, 0 give a = 0, b = -2, c = 1 and so t = 0.5.
    if (std::fabs(a) <= 1e-12 * scale) {
        if (std::fabs(b) > 0.0) {
            const double t = -c / b;
            if (t > 0.0 && t < 1.0) out[n++] = t;
        }
        return n;
    }
    const double disc = b * b - 4.0 * a * c;
    // Without a real root the coordinate runs one way only, and its ends are its extremes.
    if (disc < 0.0) return 0;
    const double sq = std::sqrt(disc);
    // Numerically stable roots.
    const double q = -0.5 * (b + std::copysign(sq, b));
    // Adding values of the same sign in q avoids the loss of digits when b and the root nearly
    // cancel; the second root follows from the product c / a. For 0, 2, -1, 1: a = 10, b = -10, c
    // = 2, q is about 7.236, and the roots are about 0.724 and 0.276. q is zero only when b and
    // the discriminant both are.
    const double roots[2] = {q / a, q != 0.0 ? c / q : -b / (2.0 * a)};
    for (double t : roots)
        if (t > 0.0 && t < 1.0) out[n++] = t;
    return n;
}

// Takes the bounds in either order and counts them as inside, so a handle lying on its anchor
// passes.
bool between(SLReal v, SLReal a, SLReal b) { return a <= b ? a <= v && v <= b : b <= v && v <= a; }

// Adds the cubic's end and extrema; false when it had extrema to solve.
bool addCubic(Extent& e, SLRealPoint p0, SLRealPoint p1, SLRealPoint p2, SLRealPoint p3) {
    // The start point is not added here: it is the end of the previous curve or the first anchor,
    // which pathExtent has added already.
    e.add(p3.h, p3.v);
    // A cubic lies inside the hull of its four points: when both handles sit inside the box
    // of the two anchors (a straight segment, an axis-aligned oval quarter, every corner of a
    // polygon), no extremum can reach beyond the anchors and none needs solving.
    if (between(p1.h, p0.h, p3.h) && between(p2.h, p0.h, p3.h) && between(p1.v, p0.v, p3.v) &&
        between(p2.v, p0.v, p3.v))
        return true;
    double ts[2];
    // Each axis has its own extrema. The whole point is added each time, which cannot make the box
    // too large because the point lies on the curve.
    int n = cubicExtremaParams(p0.h, p1.h, p2.h, p3.h, ts);
    for (int i = 0; i < n; ++i)
        e.add(cubicAt(p0.h, p1.h, p2.h, p3.h, ts[i]), cubicAt(p0.v, p1.v, p2.v, p3.v, ts[i]));
    n = cubicExtremaParams(p0.v, p1.v, p2.v, p3.v, ts);
    for (int i = 0; i < n; ++i)
        e.add(cubicAt(p0.h, p1.h, p2.h, p3.h, ts[i]), cubicAt(p0.v, p1.v, p2.v, p3.v, ts[i]));
    // Also false when no extremum was found or none reached beyond the anchors: the answer tells
    // only that the handles left the anchors' box.
    return false;
}

SLPathSegment smoothSegment(double x, double y, double inX, double inY, double outX, double outY) {
    SLPathSegment s;
    s.p = {static_cast<SLReal>(x), static_cast<SLReal>(y)};
    s.in = {static_cast<SLReal>(inX), static_cast<SLReal>(inY)};
    s.out = {static_cast<SLReal>(outX), static_cast<SLReal>(outY)};
    s.corner = 0;
    return s;
}

// Reverses the direction of a closed outline, keeping its first segment first.
void reverseOutline(std::vector<SLPathSegment>& segs) {
    // The order 0, 1, 2, 3 becomes 0, 3, 2, 1. The size test also keeps begin() + 1 valid for an
    // empty outline.
    if (segs.size() > 1) std::reverse(segs.begin() + 1, segs.end());
    // Walked the other way, the handle that led into an anchor now leads out of it.
    for (auto& s : segs) std::swap(s.in, s.out);
}

// Places `count` corners at equal angles round the centre, taking the radii in turn. Four corners
// with radius 10 round the origin give (0, 10), (10, 0), (0, -10) and (-10, 0), up to rounding.
void radialOutline(int32_t count, double cx, double cy, const double* radii, int radiusCount,
                   bool reversed, std::vector<SLPathSegment>& segs) {
    segs.clear();
    segs.reserve(static_cast<size_t>(count));
    const double step = 2.0 * std::numbers::pi / count;
    for (int32_t k = 0; k < count; ++k) {
        const double r = radii[k % radiusCount];
        // Measured clockwise from straight up, so vertex 0 sits exactly above the centre.
        const double phi = step * k;
        const double x = cx + r * std::sin(phi);
        const double y = cy + r * std::cos(phi);
        segs.push_back(cornerSegment(static_cast<SLReal>(x), static_cast<SLReal>(y)));
    }
    if (reversed) reverseOutline(segs);
}

}  // namespace

// No segments give an empty extent, and a single one gives just its anchor, closed or not.
// `anchorsOnly` may be null; it is set to true when no curve had to be solved, also for an empty
// path.
Extent pathExtent(const SLPathSegment* segs, size_t count, bool closed, bool* anchorsOnly) {
    Extent e;
    bool hull = true;
    if (count > 0) {
        e.add(segs[0].p.h, segs[0].p.v);
        // The &= evaluates addCubic even when `hull` is already false. A short-circuiting && would
        // leave the later curves out of the extent.
        for (size_t i = 1; i < count; ++i)
            hull &= addCubic(e, segs[i - 1].p, segs[i - 1].out, segs[i].in, segs[i].p);
        if (closed && count > 1)
            hull &= addCubic(e, segs[count - 1].p, segs[count - 1].out, segs[0].in, segs[0].p);
    }
    if (anchorsOnly) *anchorsOnly = hull;
    return e;
}

// Works out the box of a moved path from its old box, without visiting the segments. It holds only
// when the sides of `before` come from anchors, as pathExtent reports through `anchorsOnly`. An
// empty result means no box was worked out here. With b or c set, the sides would not stay
// parallel to the axes in general.
Extent movedAnchorsExtent(const Extent& before, const SLMatrix& m) {
    if (before.empty || m.b != 0.0f || m.c != 0.0f) return Extent{};
    // The box's sides are anchor coordinates, so floats: transformPoint gives them exactly as
    // it gave the anchors that lie on them.
    const SLRealPoint low =
        transformPoint(m, {static_cast<SLReal>(before.left), static_cast<SLReal>(before.bottom)});
    const SLRealPoint high =
        transformPoint(m, {static_cast<SLReal>(before.right), static_cast<SLReal>(before.top)});
    if (low.h == 0.0f || low.v == 0.0f || high.h == 0.0f || high.v == 0.0f) return Extent{};
    Extent after;
    after.empty = false;
    // A negative scale swaps the sides: with a = -2 and no shift, left 1 and right 3 become -2 and
    // -6, so the new left is -6.
    after.left = std::min(low.h, high.h);
    after.right = std::max(low.h, high.h);
    after.bottom = std::min(low.v, high.v);
    after.top = std::max(low.v, high.v);
    return after;
}

Extent pathExtent(const std::vector<SLPathSegment>& segs, bool closed) {
    return pathExtent(segs.data(), segs.size(), closed);
}

SLPathSegment cornerSegment(SLReal x, SLReal y) {
    SLPathSegment s;
    s.p = {x, y};
    // With both handles on the anchor, the curve between two corners is a straight line, and
    // addCubic needs no solving for it.
    s.in = s.p;
    s.out = s.p;
    s.corner = 1;
    return s;
}

void rectangleOutline(SLReal cx, SLReal cy, SLReal height, SLReal width, bool reversed,
                      std::vector<SLPathSegment>& segs) {
    // The sign of a size is dropped, so a negative width or height neither mirrors the outline nor
    // turns its direction. Width 10 and height 20 round the origin start at (-5, 10) and go on to
    // (5, 10).
    const SLReal hw = std::fabs(width) * 0.5f, hh = std::fabs(height) * 0.5f;
    segs.assign({cornerSegment(cx - hw, cy + hh), cornerSegment(cx + hw, cy + hh),
                 cornerSegment(cx + hw, cy - hh), cornerSegment(cx - hw, cy - hh)});
    if (reversed) reverseOutline(segs);
}

void ovalOutline(SLReal cx, SLReal cy, SLReal height, SLReal width, bool reversed,
                 std::vector<SLPathSegment>& segs) {
    // Four cubics, one per quadrant; the handle length makes each a close circle quarter.
    constexpr double kappa = 0.5522847498307936;
    const double x = cx, y = cy;
    const double rx = std::fabs(static_cast<double>(width)) * 0.5;
    const double ry = std::fabs(static_cast<double>(height)) * 0.5;
    // For a width of 200, rx is 100 and kx about 55.23. As kappa is below 1, the handles stay
    // within the box of their anchors.
    const double kx = kappa * rx, ky = kappa * ry;
    segs.assign({
        smoothSegment(x, y + ry, x - kx, y + ry, x + kx, y + ry),  // top
        smoothSegment(x + rx, y, x + rx, y + ky, x + rx, y - ky),  // right
        smoothSegment(x, y - ry, x + kx, y - ry, x - kx, y - ry),  // bottom
        smoothSegment(x - rx, y, x - rx, y - ky, x - rx, y + ky),  // left
    });
    if (reversed) reverseOutline(segs);
}

void polygonOutline(int32_t sides, SLReal cx, SLReal cy, SLReal radius, bool reversed,
                    std::vector<SLPathSegment>& segs) {
    // radialOutline takes an array of radii, so the single radius is passed as an array of one.
    const double r = radius;
    radialOutline(sides, cx, cy, &r, 1, reversed, segs);
}

void starOutline(int32_t points, SLReal cx, SLReal cy, SLReal radius1, SLReal radius2,
                 bool reversed, std::vector<SLPathSegment>& segs) {
    // Even vertices get radius1 and odd ones radius2, so the first point, straight above the
    // centre, uses radius1. Five points make ten vertices, 36 degrees apart.
    const double r[2] = {radius1, radius2};
    radialOutline(points * 2, cx, cy, r, 2, reversed, segs);
}

// For callers without a vector to reuse; the work is done by the form that fills one.
std::vector<SLPathSegment> rectangleOutline(SLReal cx, SLReal cy, SLReal height, SLReal width,
                                            bool reversed) {
    std::vector<SLPathSegment> segs;
    rectangleOutline(cx, cy, height, width, reversed, segs);
    return segs;
}

std::vector<SLPathSegment> ovalOutline(SLReal cx, SLReal cy, SLReal height, SLReal width,
                                       bool reversed) {
    std::vector<SLPathSegment> segs;
    ovalOutline(cx, cy, height, width, reversed, segs);
    return segs;
}

std::vector<SLPathSegment> polygonOutline(int32_t sides, SLReal cx, SLReal cy, SLReal radius,
                                          bool reversed) {
    std::vector<SLPathSegment> segs;
    polygonOutline(sides, cx, cy, radius, reversed, segs);
    return segs;
}

std::vector<SLPathSegment> starOutline(int32_t points, SLReal cx, SLReal cy, SLReal radius1,
                                       SLReal radius2, bool reversed) {
    std::vector<SLPathSegment> segs;
    starOutline(points, cx, cy, radius1, radius2, reversed, segs);
    return segs;
}

}  // namespace sl::host
