// Bezier paths as polylines in plot micrometres: each cubic cut into as many straight pieces
// as keep it within the tolerance (Wang's bound on the second differences), so the count
// depends on the curve alone. A cubic whose control points all lie outside `keep` (the
// region the plot can show) is drawn as its chord: the curve and its chord both lie inside
// the control points' hull, so neither reaches the region, and a far-away curve costs no
// pieces.
#pragma once

#include <vector>

#include "core/geometry.h"
#include "plot/plot_types.h"
#include "sl_types.h"

namespace sl::host {

struct FlattenBox {
    double left = 0, bottom = 0, right = 0, top = 0;  // micrometres
};

// The path's anchors and flattened curves, in order; a closed path ends on its first point
// again. Consecutive equal points are kept once. Fails (returns false) when a coordinate lies
// beyond the plot's numeric range.
bool flattenPath(const std::vector<SLPathSegment>& segments, bool closed, double toleranceUm,
                 const FlattenBox& keep, Polyline& out);

// The largest distance from the page, in micrometres, that plotting accepts (1000 km).
inline constexpr double kPlotReachUm = 1.0e12;

}  // namespace sl::host
