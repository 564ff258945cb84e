// Geometry of the art host: matrices, Bezier extents and the shapes of shape construction.
// Artwork coordinates, y up; a matrix maps x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sl_types.h"

namespace sl::host {

SLMatrix identityMatrix();
// `first` followed by `second`.
SLMatrix concatMatrix(const SLMatrix& first, const SLMatrix& second);
SLRealPoint transformPoint(const SLMatrix& m, SLRealPoint p);
bool isFinite(const SLMatrix& m);
bool isSingular(const SLMatrix& m);
bool isFinite(SLRealPoint p);
bool isFinite(const SLPathSegment& s);

// Running union of points and rectangles; empty until something is added.
struct Extent {
    bool empty = true;
    double left = 0, bottom = 0, right = 0, top = 0;
    void add(double x, double y);
    void add(const Extent& other);
    SLRealRect rect() const;  // {0,0,0,0} when empty
};

// The extent of a path: anchors and the extrema of every cubic between them (the closing
// curve too when `closed`), not the control polygon.
Extent pathExtent(const std::vector<SLPathSegment>& segments, bool closed);

// Shape construction outlines (closed). `reversed` runs the other way round; the first
// segment stays the same (rectangle: top left; the others: straight above the centre).
std::vector<SLPathSegment> rectangleOutline(SLReal cx, SLReal cy, SLReal height, SLReal width,
                                            bool reversed);
std::vector<SLPathSegment> ovalOutline(SLReal cx, SLReal cy, SLReal height, SLReal width,
                                       bool reversed);
std::vector<SLPathSegment> polygonOutline(int32_t sides, SLReal cx, SLReal cy, SLReal radius,
                                          bool reversed);
std::vector<SLPathSegment> starOutline(int32_t points, SLReal cx, SLReal cy, SLReal radius1,
                                       SLReal radius2, bool reversed);

// A corner segment at p (both handles on the anchor).
SLPathSegment cornerSegment(SLReal x, SLReal y);

}  // namespace sl::host
