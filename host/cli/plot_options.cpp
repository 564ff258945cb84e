#include "plot_options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

#include "cli_error.h"
#include "output_file.h"
#include "platform/text_number.h"
#include "plot/pen_map.h"
#include "plot/plot.h"

namespace sl::cli {

namespace {

// The options that only make sense for plotter output, by name.
constexpr const char* kPlotOnly[] = {"--pens",      "--hatch",         "--margin",
                                     "--tolerance", "--occlude",       "--no-occlude"};
constexpr const char* kGcodeOnly[] = {"--gcode-pen-up", "--gcode-pen-down", "--gcode-feed",
                                      "--gcode-travel-feed"};

double parseMm(const std::string& option, const std::string& text, const char* what) {
    std::string number = text;
    if (number.size() > 2 && number.compare(number.size() - 2, 2, "mm") == 0)
        number.resize(number.size() - 2);
    const auto value = host::parseReal(number);
    if (!value) throw BadInput(option + ": expected " + what + " in millimetres, got '" + text + "'");
    return *value;
}

double parseFeed(const std::string& option, const std::string& text) {
    const auto value = host::parseReal(text);
    if (!value || *value < 0.0 || *value > 1.0e6)
        throw BadInput(option + ": expected a feed in mm/min from 0 to 1000000, got '" + text + "'");
    return *value;
}

std::string checkCommand(const std::string& option, const std::string& text) {
    if (text.empty()) throw BadInput(option + ": expected a G-code command, got nothing");
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20)
            throw BadInput(option + ": the command must be one line of text");
    }
    return text;
}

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
    command.add_flag("--occlude,!--no-occlude", args.occlude,
                     "Plot: remove what later filled objects cover (on by default)");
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

std::optional<host::PlotSettings> plotSettingsFor(const CLI::App& command, const PlotOptions& args,
                                                  host::ExportFormat format,
                                                  const host::PageSize& page) {
    const bool plotFormat = host::isPlotFormat(format);
    if (args.plot && !plotFormat && format != host::ExportFormat::Svg)
        throw BadInput("--plot writes .svg, .hpgl or .gcode; this output is " + formatName(format));
    if (!args.plot && !plotFormat) {
        for (const char* name : kPlotOnly)
            if (command.count(name) > 0)
                throw BadInput(std::string(name) +
                               " shapes plotter output: add --plot, or write .hpgl or .gcode");
    }
    if (format != host::ExportFormat::Gcode) {
        for (const char* name : kGcodeOnly)
            if (command.count(name) > 0)
                throw BadInput(std::string(name) + " shapes G-code output; this output is " +
                               formatName(format));
    }
    if (!args.plot && !plotFormat) return std::nullopt;
    if (!host::plottingAvailable()) throw BadInput(std::string("--plot: ") + host::plottingUnavailableReason());

    host::PlotSettings settings;
    settings.occlude = args.occlude;
    if (!args.hatch.empty()) {
        settings.hatchMm = parseMm("--hatch", args.hatch, "a spacing");
        if (!(*settings.hatchMm > 0.0))
            throw BadInput("--hatch: the spacing must be above 0 mm, got '" + args.hatch + "'");
    }
    if (!args.margin.empty()) {
        settings.marginMm = parseMm("--margin", args.margin, "a margin");
        if (settings.marginMm < 0.0)
            throw BadInput("--margin: the margin must be 0 mm or more, got '" + args.margin + "'");
    }
    if (!args.tolerance.empty()) {
        settings.toleranceMm = parseMm("--tolerance", args.tolerance, "a tolerance");
        if (!(settings.toleranceMm >= 0.001) || settings.toleranceMm > 10.0)
            throw BadInput("--tolerance: expected 0.001 to 10 mm, got '" + args.tolerance + "'");
    }
    if (command.count("--pens") > 0) {
        const bool palette = std::filesystem::path(args.pens).extension() == ".gpl";
        auto pens = palette ? host::readPenPalette(args.pens) : host::parsePenMap(args.pens);
        if (!pens) throw BadInput("--pens: " + pens.error());
        settings.pens = std::move(pens.value());
    }
    if (!args.gcodePenUp.empty() || command.count("--gcode-pen-up") > 0)
        settings.gcode.penUp = checkCommand("--gcode-pen-up", args.gcodePenUp);
    if (!args.gcodePenDown.empty() || command.count("--gcode-pen-down") > 0)
        settings.gcode.penDown = checkCommand("--gcode-pen-down", args.gcodePenDown);
    if (!args.gcodeFeed.empty()) {
        settings.gcode.feedMmPerMin = parseFeed("--gcode-feed", args.gcodeFeed);
        if (!(settings.gcode.feedMmPerMin > 0.0))
            throw BadInput("--gcode-feed: the feed must be above 0 mm/min, got '" + args.gcodeFeed + "'");
    }
    if (!args.gcodeTravelFeed.empty())
        settings.gcode.travelFeedMmPerMin = parseFeed("--gcode-travel-feed", args.gcodeTravelFeed);
    if (settings.gcode.penUp == settings.gcode.penDown)
        throw BadInput("--gcode-pen-up and --gcode-pen-down must differ, both are '" +
                       settings.gcode.penUp + "'");
    if (const auto fits = host::checkPlotSettings(settings, page); !fits)
        throw BadInput((command.count("--margin") > 0 ? "--margin " + args.margin + ": " : std::string()) +
                       fits.error());
    return settings;
}

std::string plotSummary(const host::PlotStats& stats) {
    return "plot: " + std::to_string(stats.pens) + (stats.pens == 1 ? " pen" : " pens") +
           ", pen down " + metres(stats.penDownMm) + ", pen-up travel " +
           metres(stats.travelBeforeMm) + " as painted, " + metres(stats.travelAfterMm) +
           " ordered";
}

}  // namespace sl::cli
