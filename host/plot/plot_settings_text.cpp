/*
 * Turns typed text into plot settings, starting from the defaults and overwriting only the values
 * that were given. Each value is parsed, held to its own range and then stored, and the first
 * failure returns at once with the name the caller uses for that value. Tests that involve two
 * values or the page come last, when everything has been read.
 */
#include "plot/plot_settings_text.h"

#include <filesystem>

#include "platform/text_number.h"
#include "plot/pen_map.h"

namespace sl::host {

namespace {

// Strips one trailing "mm" before parsing, so "0.3mm" reads as 0.3. A bare "mm" is left whole and
// fails as a number, and the message quotes the text as it was typed.
Result<double> readMm(const std::string& name, const std::string& text, const char* what) {
    std::string number = text;
    if (number.size() > 2 && number.compare(number.size() - 2, 2, "mm") == 0)
        number.resize(number.size() - 2);
    const auto value = parseReal(number);
    if (!value) return fail(name + ": expected " + what + " in millimetres, got '" + text + "'");
    return *value;
}

// Zero passes here because the travel feed uses it for rapid moves; the drawing feed refuses it in
// the caller.
Result<double> readFeed(const std::string& name, const std::string& text) {
    const auto value = parseReal(text);
    if (!value || *value < 0.0 || *value > 1.0e6)
        return fail(name + ": expected a feed in mm/min from 0 to 1000000, got '" + text + "'");
    return *value;
}

Status checkCommand(const std::string& name, const std::string& text) {
    if (text.empty()) return fail(name + ": expected a G-code command, got nothing");
    for (const char c : text) {
        // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 text, would be
        // negative and be refused as control characters. Tabs and line breaks are both below 0x20
        // and are refused.
        if (static_cast<unsigned char>(c) < 0x20)
            return fail(name + ": the command must be one line of text");
    }
    return {};
}

}  // namespace

Result<PlotSettings> readPlotSettings(const PlotSettingsText& text, const PageSize& page,
                                      const PlotSettingNames& names) {
    PlotSettings settings;
    settings.occlude = text.occlude;
    if (!text.hatch.empty()) {
        auto hatch = readMm(names.hatch, text.hatch, "a spacing");
        SL_PROPAGATE(hatch);
        if (!(hatch.value() > 0.0))
            return fail(names.hatch + ": the spacing must be above 0 mm, got '" + text.hatch + "'");
        settings.hatchMm = hatch.value();
    }
    if (!text.margin.empty()) {
        auto margin = readMm(names.margin, text.margin, "a margin");
        SL_PROPAGATE(margin);
        if (margin.value() < 0.0)
            return fail(names.margin + ": the margin must be 0 mm or more, got '" + text.margin + "'");
        settings.marginMm = margin.value();
    }
    if (!text.tolerance.empty()) {
        auto tolerance = readMm(names.tolerance, text.tolerance, "a tolerance");
        SL_PROPAGATE(tolerance);
        // The lower bound is negated so that a NaN is refused here, under the option's own name.
        if (!(tolerance.value() >= 0.001) || tolerance.value() > 10.0)
            return fail(names.tolerance + ": expected 0.001 to 10 mm, got '" + text.tolerance + "'");
        settings.toleranceMm = tolerance.value();
    }
    if (!text.penWidth.empty()) {
        auto width = readMm(names.penWidth, text.penWidth, "a pen width");
        SL_PROPAGATE(width);
        if (!(width.value() >= 0.01) || width.value() > 10.0)
            return fail(names.penWidth + ": expected 0.01 to 10 mm, got '" + text.penWidth + "'");
        settings.penWidthMm = width.value();
    }
    if (text.pens) {
        // The extension alone decides, and its case counts: "inks.gpl" is opened as a palette,
        // while "inks.GPL" is parsed as pen map text.
        const bool palette = std::filesystem::path(*text.pens).extension() == ".gpl";
        auto pens = palette ? readPenPalette(*text.pens) : parsePenMap(*text.pens);
        if (!pens) return fail(names.pens + ": " + pens.error());
        settings.pens = std::move(pens.value());
    }
    // Tested for presence, not for emptiness, so a command given as an empty string reaches the
    // check and is refused instead of falling back to the default.
    if (text.gcodePenUp) {
        SL_PROPAGATE(checkCommand(names.penUp, *text.gcodePenUp));
        settings.gcode.penUp = *text.gcodePenUp;
    }
    if (text.gcodePenDown) {
        SL_PROPAGATE(checkCommand(names.penDown, *text.gcodePenDown));
        settings.gcode.penDown = *text.gcodePenDown;
    }
    if (!text.gcodeFeed.empty()) {
        auto feed = readFeed(names.feed, text.gcodeFeed);
        SL_PROPAGATE(feed);
        if (!(feed.value() > 0.0))
            return fail(names.feed + ": the feed must be above 0 mm/min, got '" + text.gcodeFeed + "'");
        settings.gcode.feedMmPerMin = feed.value();
    }
    if (!text.gcodeTravelFeed.empty()) {
        auto feed = readFeed(names.travelFeed, text.gcodeTravelFeed);
        SL_PROPAGATE(feed);
        settings.gcode.travelFeedMmPerMin = feed.value();
    }
    // Compared after both are settled, so one given command that matches the other's default is
    // caught: pen up typed as "M3 S90 G4 P0.2" fails even when pen down was not given.
    if (settings.gcode.penUp == settings.gcode.penDown)
        return fail(names.penUp + " and " + names.penDown + " must differ, both are '" +
                    settings.gcode.penUp + "'");
    // The margin can be weighed against the page only here. A typed margin is put before the
    // message, as in "--margin 120: the page (...", while without one the message stands alone.
    if (const auto fits = checkPlotSettings(settings, page); !fits)
        return fail((text.margin.empty() ? std::string() : names.margin + " " + text.margin + ": ") +
                    fits.error());
    return settings;
}

}  // namespace sl::host
