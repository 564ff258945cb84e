/*
 * Declares the plotter options, checks that they suit the output format, and turns them into plot
 * settings. CLI11 fills a PlotOptions with text while it parses, and plotSettingsFor reads that
 * text afterwards. It also needs the parsed command, because the count of an option tells one that
 * was given from one left at its default. plotSummary words the statistics of a finished plot.
 */
#include "plot_options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "cli_error.h"
#include "output_file.h"
#include "plot/plot.h"
#include "plot/plot_settings_text.h"

namespace sl::cli {

namespace {

// The options that only make sense for plotter output, by name.
constexpr const char* kPlotOnly[] = {"--pens",      "--hatch",   "--margin",     "--tolerance",
                                     "--pen-width", "--occlude", "--no-occlude"};
// These names must match those registered in addPlotOptions: CLI11's count throws for a name the
// command does not have.
constexpr const char* kGcodeOnly[] = {"--gcode-pen-up", "--gcode-pen-down", "--gcode-feed",
                                      "--gcode-travel-feed"};

// Switches to metres from 1000 mm up: 12400 gives "12.40 m" and 850 gives "850 mm".
std::string metres(double mm) {
    char text[32];
    if (mm >= 1000.0) {
        std::snprintf(text, sizeof text, "%.2f m", mm / 1000.0);
    } else {
        std::snprintf(text, sizeof text, "%.0f mm", mm);
    }
    return text;
}

}  // namespace

// CLI11 keeps references to the fields of `args` and writes to them during parsing. Numbers are
// taken as text, so CLI11 does not judge them and readPlotSettings words the refusal. The type
// names also appear in parse errors, as in "--margin needs a value (MM)".
void addPlotOptions(CLI::App& command, PlotOptions& args) {
    command.add_flag("--plot", args.plot,
                     "Pen-plotter output: outlines only, one layer per pen, cut to the page, "
                     "hidden lines removed, paths ordered (.svg; .hpgl and .gcode plot anyway)");
    command.add_option("--pens", args.pens,
                       "Plot: your pens, 'N=COLOUR [NAME];...' or a GIMP palette (.gpl); each "
                       "colour of the art goes to the nearest ink")
        ->type_name("PENS");
    command.add_option("--hatch", args.hatch,
                       "Plot: fills as parallel lines SPACING mm apart instead of outlines")
        ->type_name("SPACING");
    command.add_option("--margin", args.margin, "Plot: nothing nearer the page's edge than MM (default 0)")
        ->type_name("MM");
    command.add_option("--tolerance", args.tolerance,
                       "Plot: curves flattened to within MM of the curve (default 0.05)")
        ->type_name("MM");
    command.add_option("--pen-width", args.penWidth,
                       "Plot: the pen's width in MM; a stroke no wider hides nothing (default 0.3)")
        ->type_name("MM");
    // One flag under two names: the "!" makes --no-occlude store false. When neither is given, the
    // field keeps its initial true.
    command.add_flag("--occlude,!--no-occlude", args.occlude,
                     "Plot: remove what later objects cover, fills and strokes wider than the pen "
                     "(on by default)");
    command.add_option("--gcode-pen-up", args.gcodePenUp,
                       "G-code: the command that lifts the pen (default 'M3 S30 G4 P0.2')")
        ->type_name("CMD");
    command.add_option("--gcode-pen-down", args.gcodePenDown,
                       "G-code: the command that lowers the pen (default 'M3 S90 G4 P0.2')")
        ->type_name("CMD");
    command.add_option("--gcode-feed", args.gcodeFeed, "G-code: drawing feed in mm/min (default 3000)")
        ->type_name("N");
    command.add_option("--gcode-travel-feed", args.gcodeTravelFeed,
                       "G-code: pen-up feed in mm/min (default 0: rapid G0 moves)")
        ->type_name("N");
}

// The checks on the combination of options come first, then whether this run plots at all, then
// whether this build can, and last the values themselves.
std::optional<host::PlotSettings> plotSettingsFor(const CLI::App& command, const PlotOptions& args,
                                                  host::ExportFormat format,
                                                  const host::PageSize& page) {
    const bool plotFormat = host::isPlotFormat(format);
    // SVG is the one format that is not a plot by itself but may become one through --plot.
    // "--plot -o art.png" is refused here.
    if (args.plot && !plotFormat && format != host::ExportFormat::Svg)
        throw BadInput("--plot writes .svg, .hpgl or .gcode; this output is " + formatName(format));
    // Without this, "--hatch 2 -o art.svg" would write an ordinary SVG and ignore the hatching
    // silently.
    if (!args.plot && !plotFormat) {
        for (const char* name : kPlotOnly)
            if (command.count(name) > 0)
                throw BadInput(std::string(name) +
                               " shapes plotter output: add --plot, or write .hpgl or .gcode");
    }
    // This holds with --plot as well: a plotted SVG or an HPGL file has no use for G-code commands
    // and feeds.
    if (format != host::ExportFormat::Gcode) {
        for (const char* name : kGcodeOnly)
            if (command.count(name) > 0)
                throw BadInput(std::string(name) + " shapes G-code output; this output is " +
                               formatName(format));
    }
    // Must stay below the checks above, or a stray plot option would pass unnoticed. It must also
    // precede the availability test, so that a build that cannot plot still writes ordinary
    // output.
    if (!args.plot && !plotFormat) return std::nullopt;
    if (!host::plottingAvailable()) throw BadInput(std::string("--plot: ") + host::plottingUnavailableReason());

    // The values themselves are read where the studio's export reads them too.
    host::PlotSettingsText text;
    text.occlude = args.occlude;
    text.hatch = args.hatch;
    text.margin = args.margin;
    text.tolerance = args.tolerance;
    text.penWidth = args.penWidth;
    // Copied only when given; otherwise the field keeps the value PlotSettingsText starts with.
    // The same goes for the two pen commands below, whereas the other texts are passed on even
    // when empty.
    if (command.count("--pens") > 0) text.pens = args.pens;
    if (command.count("--gcode-pen-up") > 0) text.gcodePenUp = args.gcodePenUp;
    if (command.count("--gcode-pen-down") > 0) text.gcodePenDown = args.gcodePenDown;
    text.gcodeFeed = args.gcodeFeed;
    text.gcodeTravelFeed = args.gcodeTravelFeed;
    // The page is needed because the margin is limited by it: 110 mm on each side does not fit a
    // page 210 mm wide.
    auto settings = host::readPlotSettings(text, page);
    if (!settings) throw BadInput(settings.error());
    return std::move(settings).value();
}

// For 3 pens, 12400 mm drawn and travel of 6620 mm cut to 1580 mm, the line ends "6.62 m as
// painted, 1.58 m ordered".
std::string plotSummary(const host::PlotStats& stats) {
    return "plot: " + std::to_string(stats.pens) + (stats.pens == 1 ? " pen" : " pens") +
           ", pen down " + metres(stats.penDownMm) + ", pen-up travel " +
           metres(stats.travelBeforeMm) + " as painted, " + metres(stats.travelAfterMm) +
           " ordered";
}

}  // namespace sl::cli
