// The plain values a plot is made of. Coordinates are whole micrometres from the page's
// lower-left corner, x to the right and y up (artwork orientation), so that every writer
// (plot SVG, HPGL, G-code) converts the same exact numbers and a plot's bytes never depend on
// floating-point rounding after the clipping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/srgb.h"

namespace sl::host {

struct PlotPoint {
    int64_t x = 0;  // micrometres
    int64_t y = 0;
    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// One pen-down stroke: at least two points; a closed loop repeats its first point at the end.
using Polyline = std::vector<PlotPoint>;

// One pen: a layer of the plot, drawn in one go.
struct PenLayer {
    int number = 1;                // the plotter's pen number (HPGL SP, the SVG layer's id)
    std::string name;              // as the user knows the colour: a swatch name or #rrggbb
    Srgb colour;                   // the layer's stroke colour in the plot SVG
    std::vector<Polyline> paths;   // in plotting order
};

struct PlotStats {
    double penDownMm = 0.0;         // length drawn
    double travelBeforeMm = 0.0;    // pen-up travel with the paths as the document paints them
    double travelAfterMm = 0.0;     // pen-up travel in the plotted order
    size_t pathsBefore = 0;         // paths before joining
    size_t pathsAfter = 0;          // paths after joining
    size_t pens = 0;
};

struct Plot {
    int64_t widthUm = 0;  // the page
    int64_t heightUm = 0;
    std::vector<PenLayer> pens;  // in plotting order
    PlotStats stats;
};

// Micrometres in a point, and the conversions the writers share.
inline constexpr double kMicronsPerPoint = 25400.0 / 72.0;
inline double toMm(int64_t microns) { return static_cast<double>(microns) / 1000.0; }

}  // namespace sl::host
