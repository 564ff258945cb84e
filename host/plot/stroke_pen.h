// How a stroke's pen paints, in plot micrometres: its width, its ends and corners, its dash
// pattern, and the linear map the pen is drawn through (imported strokes under a non-uniform
// transform measure their width and dashes in their own space). Dashes (dashes.h) and the
// band a stroke hides (stroke_band.h) both read it, so the two agree on what the screen shows.
#pragma once

#include <array>
#include <vector>

#include "sl_types.h"

namespace sl::host {

struct StrokePen {
    double widthUm = 0.0;          // across the stroke, in the pen's own space
    int32_t cap = SL_CAP_BUTT;     // SL_CAP_*
    int32_t join = SL_JOIN_MITER;  // SL_JOIN_*
    double miterLimit = 4.0;       // at least 1
    // The pattern as on and off lengths, always an even count so that entry j is on when j is
    // even (an odd pattern is repeated once, as cairo and SVG repeat it); empty: solid.
    std::vector<double> dashesUm;
    double dashPeriodUm = 0.0;     // the pattern's whole length
    double dashOffsetUm = 0.0;     // where the pattern starts, within [0, period)
    bool ownSpace = false;         // drawn through `space` (else the identity)
    std::array<double, 4> space{1.0, 0.0, 0.0, 1.0};    // pen space to art space (a, b, c, d)
    std::array<double, 4> inverse{1.0, 0.0, 0.0, 1.0};  // art space to pen space
};

// The pen of a stroke style, its lengths turned from points to micrometres. Negative dash
// lengths count as 0; a pattern of no length, or one whose period is shorter than
// `shortestPeriodUm` (finer than a plotter can draw, and each dash would cost a pen lift),
// is solid. A map that cannot be inverted is taken as the identity.
StrokePen strokePenOf(const SLStrokeStyle& stroke, const std::array<double, 4>& space,
                      double shortestPeriodUm);

// The narrowest and widest the stroke is on the page, however the map stretches it.
double narrowestWidthUm(const StrokePen& pen);
double widestWidthUm(const StrokePen& pen);

}  // namespace sl::host
