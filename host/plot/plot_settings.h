// What a user chooses about a plot: pens, hatching, margin, flattening, hidden lines, and the
// G-code dialect's commands. Front ends fill it from their options (the tool's --plot
// options, cli/plot_options.cpp); checkPlotSettings refuses values no plot can use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/srgb.h"
#include "platform/result.h"

namespace sl::host {

// One pen of the user's map: its number, its name and the colour of its ink. Every colour of
// the art goes to the pen whose ink is nearest to it (in CIELAB), so a map of four pens
// plots art of any number of colours with those four.
struct PenMapEntry {
    int number = 1;
    std::string name;
    Srgb colour;
};

struct GcodeSettings {
    std::string penUp = "M3 S30 G4 P0.2";    // a servo pen lift on the spindle's PWM output,
    std::string penDown = "M3 S90 G4 P0.2";  // with a dwell while the servo turns
    double feedMmPerMin = 3000.0;            // drawing moves (G1)
    double travelFeedMmPerMin = 0.0;         // pen-up moves: 0 rapid (G0), else G1 at this feed
};

struct PlotSettings {
    double toleranceMm = 0.05;          // curves flattened to within this of the true curve
    double marginMm = 0.0;              // nothing is drawn nearer the page's edge than this
    std::optional<double> hatchMm;      // fills as hatch lines this far apart, else outlines
    double hatchAngleDegrees = 45.0;    // the hatch lines' direction, counter-clockwise from x
    bool occlude = true;                // what a later opaque fill or stroke covers is not drawn
    double penWidthMm = 0.3;            // the plotter's pen: a stroke no wider hides nothing
    double joinToleranceMm = 0.05;      // paths whose ends lie this close are drawn as one
    std::vector<PenMapEntry> pens;      // empty: one pen per colour of the art
    GcodeSettings gcode;
    int threads = 0;  // 0: as the thread policy says; the plot is the same on any number
};

// Fails with one line for a tolerance, hatch spacing or feed that is not above 0, a margin
// or pen width below 0, or a page no larger than twice the margin.
Status checkPlotSettings(const PlotSettings& settings, const PageSize& page);

}  // namespace sl::host
