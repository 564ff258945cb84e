// The plot's settings as a user types them, each value still text (empty: the default), and
// their reading into PlotSettings. The tool's --plot options and the studio's plot settings
// dialog both read them here, so one value is taken or refused the same way in both.
#pragma once

#include <optional>
#include <string>

#include "core/document.h"
#include "platform/result.h"
#include "plot/plot_settings.h"

namespace sl::host {

struct PlotSettingsText {
    bool occlude = true;
    std::optional<std::string> pens;  // a pen map 'N=COLOUR [NAME];...' or a .gpl palette's path
    std::string hatch, margin, tolerance, penWidth;  // millimetres, "mm" after the number allowed
    std::optional<std::string> gcodePenUp, gcodePenDown;  // given, even empty, they are checked
    std::string gcodeFeed, gcodeTravelFeed;               // mm/min
};

// What each value is called at the start of its message: the tool's option names by default,
// the studio's labels for its dialog.
struct PlotSettingNames {
    std::string pens = "--pens", hatch = "--hatch", margin = "--margin", tolerance = "--tolerance";
    std::string penUp = "--gcode-pen-up", penDown = "--gcode-pen-down";
    std::string feed = "--gcode-feed", travelFeed = "--gcode-travel-feed";
    std::string penWidth = "--pen-width";
};

// The settings, or one line naming the value that is wrong: a number that is none or out of
// range (hatch spacing and feed above 0, margin 0 or more, tolerance 0.001 to 10 mm, pen
// width 0.01 to 10 mm), a pen map naming no colour or a palette that cannot be read, a G-code
// command that is empty or more than a line, pen up equal to pen down, a page no larger than
// twice the margin.
Result<PlotSettings> readPlotSettings(const PlotSettingsText& text, const PageSize& page,
                                      const PlotSettingNames& names = {});

}  // namespace sl::host
