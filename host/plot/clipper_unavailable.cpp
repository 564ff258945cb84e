// A build without Clipper (the Windows build) has no clipping: plotDocument refuses before it
// gets here, so these only keep the library whole.
#include "plot/area_ops.h"
#include "plot/stroke_band.h"

namespace sl::host {

bool clippingAvailable() { return false; }
Area plainArea(const std::vector<Polyline>&, bool) { return {}; }
std::vector<Polyline> areaOutline(const Area&) { return {}; }
std::vector<Polyline> hatchArea(const Area&, double, double, const AreaBox&) { return {}; }
std::vector<Polyline> clipLines(const std::vector<Polyline>&, const Area&) { return {}; }
std::vector<Polyline> cutLines(const std::vector<Polyline>& lines, const std::vector<CoverRef>&) {
    return lines;
}
bool coversPoint(const std::vector<const Area*>&, const PlotPoint&) { return false; }
Area strokeBand(const std::vector<StrokePiece>&, const StrokePen&, double) { return {}; }

}  // namespace sl::host
