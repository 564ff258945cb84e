// The two colour steps the generator runs on every new path: the fill step and the stroke
// step. Each copies the template's fill (or stroke) onto the path and applies its mode.
#pragma once

#include "colour/color_mode.h"
#include "sl_sdk.h"

namespace stormlace {

// A colour step's ramp: `span` line sets long (the record's amount, or lineSets - 1 when
// that is 0), `midpoint` = span / 2 truncated.
struct ColorRamp {
    int32_t span;
    int32_t midpoint;
};

// One colour step's settings for the whole run.
struct ColorStepSettings {
    ColorMode mode;
    int32_t swatchIndex;
    ColorRamp ramp;
};

// Runs the step for line set `setIndex`. A ramp of span 0 does nothing at all (no host call).
// Host errors are not looked at: a failing call leaves the step working with what it has.
void applyFillColorMode(const ColorStepSettings& step, const SLPathStyle& templateStyle,
                        SLArtHandle path, int32_t swatchCount, int32_t setIndex);
void applyStrokeColorMode(const ColorStepSettings& step, const SLPathStyle& templateStyle,
                          SLArtHandle path, int32_t swatchCount, int32_t setIndex);

// The same steps with every input as its own argument, in the order the colour steps are
// known by: mode, template, path, swatch count, swatch index, midpoint, set index, span.
void applyFillColorMode(ColorMode mode, const SLPathStyle& templateStyle, SLArtHandle path,
                        int32_t swatchCount, int32_t swatchIndex, int32_t midpoint,
                        int32_t setIndex, int32_t span);
void applyStrokeColorMode(ColorMode mode, const SLPathStyle& templateStyle, SLArtHandle path,
                          int32_t swatchCount, int32_t swatchIndex, int32_t midpoint,
                          int32_t setIndex, int32_t span);

}  // namespace stormlace
