// The clipping a plot needs, over the Clipper library: filled areas made plain, hatch lines,
// and open lines cut to an area or out of areas. Clipper works in the same whole micrometres
// as the plot, so its results are exact integers and the same on every machine. Only
// clipper_ops.cpp includes Clipper; a build without it (clipper_unavailable.cpp) has these
// functions refuse, and plotDocument says so before it calls them.
#pragma once

#include <vector>

#include "plot/plot_types.h"

namespace sl::host {

// A filled region as rings without their closing point: outer rings counter-clockwise,
// holes clockwise, so that the non-zero rule over any number of areas is their union.
using Area = std::vector<Polyline>;

struct AreaBox {
    int64_t left = 0, bottom = 0, right = 0, top = 0;
    bool empty = true;
};
AreaBox boxOf(const std::vector<Polyline>& lines);
bool meets(const AreaBox& a, const AreaBox& b);

// The region the outlines enclose under their fill rule (open outlines closed implicitly).
Area plainArea(const std::vector<Polyline>& outlines, bool evenOdd);

// The area's rings as closed polylines (each ends on its first point).
std::vector<Polyline> areaOutline(const Area& area);

// Parallel lines `spacingUm` apart at `angleDegrees`, clipped to the area, only over the part
// of it within `within` (the region the plot shows: an area reaching far past the page costs
// no more lines than the page holds). The lines lie on one grid for the whole page (through
// the page's origin), so neighbouring areas' hatches line up.
std::vector<Polyline> hatchArea(const Area& area, double spacingUm, double angleDegrees,
                                const AreaBox& within);

// What of `lines` lies inside `inside`.
std::vector<Polyline> clipLines(const std::vector<Polyline>& lines, const Area& inside);
// One area that hides lines; `alone`: it holds a stroke's band and is cut on its own.
struct CoverRef {
    const Area* area = nullptr;
    AreaBox box;  // the area's (boxOf), worked out once
    bool alone = false;
};
// What of `lines` lies outside every one of `covers` (nearest first).
std::vector<Polyline> cutLines(const std::vector<Polyline>& lines, const std::vector<CoverRef>& covers);

// Whether the point lies inside one of `covers` (on an edge is not inside).
bool coversPoint(const std::vector<const Area*>& covers, const PlotPoint& point);

// Whether this build has the library.
bool clippingAvailable();

}  // namespace sl::host
