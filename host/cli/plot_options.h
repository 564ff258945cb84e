// The options of pen-plotter output on `stormlace generate`: --plot and what shapes the plot
// (pens, hatching, margin, tolerance, hidden lines, the G-code dialect's commands). Kept apart
// from the other options so the plot's rules live in one place: plotSettingsFor checks them
// all before anything is drawn.
#pragma once

#include <optional>
#include <string>

#include "core/document.h"
#include "plot/plot_settings.h"
#include "plot/plot_types.h"
#include "render/export_file.h"

namespace CLI {
class App;
}  // namespace CLI

namespace sl::cli {

// The options as given, still text.
struct PlotOptions {
    bool plot = false;
    bool occlude = true;
    std::string pens, hatch, margin, tolerance, penWidth;
    std::string gcodePenUp, gcodePenDown, gcodeFeed, gcodeTravelFeed;
};

// Adds the options to `command`; `args` must outlive it.
void addPlotOptions(CLI::App& command, PlotOptions& args);

// The plot's settings when the output is a plot (--plot, or an .hpgl or .gcode file), else
// none. Throws BadInput naming the option: a plot option without plot output, a plot written
// as PNG, PDF or JSON, a value out of range, a page smaller than twice the margin, a pen map
// naming no colour, or a build that cannot plot.
std::optional<host::PlotSettings> plotSettingsFor(const CLI::App& command, const PlotOptions& args,
                                                  host::ExportFormat format,
                                                  const host::PageSize& page);

// "plot: 3 pens, pen down 12.4 m, pen-up travel 6.62 m as painted, 1.58 m ordered".
std::string plotSummary(const host::PlotStats& stats);

}  // namespace sl::cli
