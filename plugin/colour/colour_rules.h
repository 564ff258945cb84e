// What each colour mode does to one colour record: the component formulas and the effect on
// the paint flag. Pure functions; the host calls (style, swatches, randoms) live in
// colour_steps.cpp.
#pragma once

#include "colour/color_mode.h"
#include "sl_sdk.h"

namespace stormlace {

// Where the current line set stands on the mode's ramp.
struct RampPosition {
    int32_t setIndex;  // 0-based line set
    int32_t span;      // ramp length in line sets, never 0 when a rule runs
    int32_t midpoint;  // span / 2, truncated
};

enum class PaintEffect { Keep, Set, Clear };

// Components the rules work on: gray 1, process 4, three-colour 3, every other kind 0.
int componentCount(int32_t kind);

// Randoms RandomColors draws for a colour of this kind (cyan, magenta, yellow, black factor;
// red, green, blue; gray level), 0 for kinds the rules leave alone.
int randomColourDraws(int32_t kind);

// Whether the mode takes its colour from a swatch position (and so fetches a swatch).
bool usesSwatch(ColorMode mode);

PaintEffect paintEffect(ColorMode mode);

// Applies the component rule of `mode` to `colour`. `swatch` is the fetched swatch colour, or
// null when the mode uses none or the list holds no swatch at the position (then the swatch
// modes keep the colour). `randoms` holds randomColourDraws(colour.kind) values for
// RandomColors. RandomSwatches is not a component rule: the caller replaces the record.
void applyComponentRule(ColorMode mode, SLColour& colour, const RampPosition& ramp,
                        const SLColour* swatch, const float* randoms);

}  // namespace stormlace
