// The two colour steps the generator runs on every new path: the fill step and the stroke
// step. Each copies the template's fill (or stroke) onto the path and applies its mode.
#pragma once

#include "colour/color_mode.h"
#include "sl_sdk.h"

namespace stormlace {

// `span` 0 does nothing at all (no host call). Host errors are not looked at: a failing call
// leaves the step working with what it has.
void applyFillColorMode(ColorMode mode, const SLPathStyle& templateStyle, SLArtHandle path,
                        int32_t swatchCount, int32_t swatchIndex, int32_t midpoint,
                        int32_t setIndex, int32_t span);
void applyStrokeColorMode(ColorMode mode, const SLPathStyle& templateStyle, SLArtHandle path,
                          int32_t swatchCount, int32_t swatchIndex, int32_t midpoint,
                          int32_t setIndex, int32_t span);

}  // namespace stormlace
