// Geometry of the art host: matrices, Bezier extents and the shapes of shape construction.
// Artwork coordinates, y up; a matrix maps x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sl_types.h"

namespace sl::host {

SLMatrix identityMatrix();

// The small helpers below run for every point of every path a generation run makes, so they
// live here where every caller can inline them.

// `first` followed by `second`.
inline SLMatrix concatMatrix(const SLMatrix& f, const SLMatrix& s) {
    // Computed in double so a chain of concatenations does not lose more than one rounding.
    const double fa = f.a, fb = f.b, fc = f.c, fd = f.d, ftx = f.tx, fty = f.ty;
    const double sa = s.a, sb = s.b, sc = s.c, sd = s.d;
    SLMatrix r;
    r.a = static_cast<SLReal>(sa * fa + sc * fb);
    r.b = static_cast<SLReal>(sb * fa + sd * fb);
    r.c = static_cast<SLReal>(sa * fc + sc * fd);
    r.d = static_cast<SLReal>(sb * fc + sd * fd);
    r.tx = static_cast<SLReal>(sa * ftx + sc * fty + static_cast<double>(s.tx));
    r.ty = static_cast<SLReal>(sb * ftx + sd * fty + static_cast<double>(s.ty));
    return r;
}

inline bool isSingular(const SLMatrix& m) {
    const double det = static_cast<double>(m.a) * static_cast<double>(m.d) -
                       static_cast<double>(m.b) * static_cast<double>(m.c);
    return !(std::fabs(det) > 0.0) || !std::isfinite(det);
}

inline SLRealPoint transformPoint(const SLMatrix& m, SLRealPoint p) {
    const double x = p.h, y = p.v;
    return SLRealPoint{
        static_cast<SLReal>(static_cast<double>(m.a) * x + static_cast<double>(m.c) * y +
                            static_cast<double>(m.tx)),
        static_cast<SLReal>(static_cast<double>(m.b) * x + static_cast<double>(m.d) * y +
                            static_cast<double>(m.ty))};
}

inline bool isFinite(const SLMatrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}
inline bool isFinite(SLRealPoint p) { return std::isfinite(p.h) && std::isfinite(p.v); }
inline bool isFinite(const SLPathSegment& s) {
    return isFinite(s.p) && isFinite(s.in) && isFinite(s.out);
}

// Running union of points and rectangles; empty until something is added.
struct Extent {
    bool empty = true;
    double left = 0, bottom = 0, right = 0, top = 0;
    void add(double x, double y) {
        if (empty) {
            left = right = x;
            bottom = top = y;
            empty = false;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    void add(const Extent& other) {
        if (other.empty) return;
        add(other.left, other.bottom);
        add(other.right, other.top);
    }
    SLRealRect rect() const;  // {0,0,0,0} when empty
};

// The extent of a path: anchors and the extrema of every cubic between them (the closing
// curve too when `closed`), not the control polygon. `anchorsOnly`, when given, tells whether
// every cubic kept its handles inside the box of its two anchors, so that the extent is the
// anchors' box and no extremum had to be solved.
Extent pathExtent(const std::vector<SLPathSegment>& segments, bool closed);
Extent pathExtent(const SLPathSegment* segments, size_t count, bool closed,
                  bool* anchorsOnly = nullptr);

// The extent `before` of a path whose every cubic keeps its handles within its anchors' box,
// after each of its points has gone through transformPoint(m, .): exactly what pathExtent of
// the moved path gives, when m neither rotates nor shears (b == c == 0; each coordinate then
// moves on its own, by a monotonic map, so the anchors' box maps corner to corner and the
// handles stay within it). Empty when that does not hold, or when a side lands on zero (where
// the sign of the zero could differ from a fresh measurement's).
Extent movedAnchorsExtent(const Extent& before, const SLMatrix& m);

// Shape construction outlines (closed). `reversed` runs the other way round; the first
// segment stays the same (rectangle: top left; the others: straight above the centre).
// The forms taking `out` replace its contents, so a caller can reuse one buffer.
std::vector<SLPathSegment> rectangleOutline(SLReal cx, SLReal cy, SLReal height, SLReal width,
                                            bool reversed);
std::vector<SLPathSegment> ovalOutline(SLReal cx, SLReal cy, SLReal height, SLReal width,
                                       bool reversed);
std::vector<SLPathSegment> polygonOutline(int32_t sides, SLReal cx, SLReal cy, SLReal radius,
                                          bool reversed);
std::vector<SLPathSegment> starOutline(int32_t points, SLReal cx, SLReal cy, SLReal radius1,
                                       SLReal radius2, bool reversed);
void rectangleOutline(SLReal cx, SLReal cy, SLReal height, SLReal width, bool reversed,
                      std::vector<SLPathSegment>& out);
void ovalOutline(SLReal cx, SLReal cy, SLReal height, SLReal width, bool reversed,
                 std::vector<SLPathSegment>& out);
void polygonOutline(int32_t sides, SLReal cx, SLReal cy, SLReal radius, bool reversed,
                    std::vector<SLPathSegment>& out);
void starOutline(int32_t points, SLReal cx, SLReal cy, SLReal radius1, SLReal radius2,
                 bool reversed, std::vector<SLPathSegment>& out);

// A corner segment at p (both handles on the anchor).
SLPathSegment cornerSegment(SLReal x, SLReal y);

}  // namespace sl::host
