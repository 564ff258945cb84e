/*
 * Tests the settings one after another against fixed limits and the page size, and returns at the
 * first that fails with a message quoting the value. The comparisons are negated, as in !(x > 0),
 * because a NaN makes any ordering test false and would slip through the plain form; isfinite then
 * stops infinity.
 */
#include "plot/plot_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/text_number.h"

namespace sl::host {

namespace {

// Six significant digits keep messages short: 209.902778 reads 209.903.
std::string mm(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

Status checkPlotSettings(const PlotSettings& settings, const PageSize& page) {
    if (!(settings.toleranceMm > 0.0) || !std::isfinite(settings.toleranceMm))
        return fail("the flattening tolerance must be above 0 mm, got " + mm(settings.toleranceMm));
    // An unset spacing means no hatching and passes; only a given one is tested.
    if (settings.hatchMm && (!(*settings.hatchMm > 0.0) || !std::isfinite(*settings.hatchMm)))
        return fail("the hatch spacing must be above 0 mm, got " + mm(*settings.hatchMm));
    if (!(settings.marginMm >= 0.0) || !std::isfinite(settings.marginMm))
        return fail("the margin must be 0 mm or more, got " + mm(settings.marginMm));
    if (!(settings.joinToleranceMm >= 0.0) || !std::isfinite(settings.joinToleranceMm))
        return fail("the join tolerance must be 0 mm or more, got " + mm(settings.joinToleranceMm));
    if (!(settings.penWidthMm >= 0.0) || !std::isfinite(settings.penWidthMm))
        return fail("the pen width must be 0 mm or more, got " + mm(settings.penWidthMm));
    // Page sizes are in points, 72 to the inch: a width of 595 is about 209.9 mm.
    const double widthMm = static_cast<double>(page.width) * 25.4 / 72.0;
    const double heightMm = static_cast<double>(page.height) * 25.4 / 72.0;
    // Equality is refused too, as margins that meet leave no area to draw in: on a page 209.9 mm
    // wide the margin must stay below 104.95 mm.
    if (2.0 * settings.marginMm >= std::min(widthMm, heightMm))
        return fail("the page (" + mm(widthMm) + " x " + mm(heightMm) +
                    " mm) is smaller than twice the margin of " + mm(settings.marginMm) + " mm");
    if (!(settings.gcode.feedMmPerMin > 0.0) || !std::isfinite(settings.gcode.feedMmPerMin))
        return fail("the G-code feed must be above 0 mm/min, got " + mm(settings.gcode.feedMmPerMin));
    // Zero is allowed here, unlike the drawing feed, because it selects rapid moves.
    if (!(settings.gcode.travelFeedMmPerMin >= 0.0) ||
        !std::isfinite(settings.gcode.travelFeedMmPerMin))
        return fail("the G-code travel feed must be 0 (rapid) or more mm/min, got " +
                    mm(settings.gcode.travelFeedMmPerMin));
    return {};
}

}  // namespace sl::host
