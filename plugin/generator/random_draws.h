// The generator's draws from the host's random source: single numbers, numbers in a range the
// record gives, and the random stroke width of a path. Each draw takes the next number of the
// source, so the order of the calls is the order of the numbers. Used by every generator step
// (the run, line sets, layouts, step modes, shapes); valid only inside a message, while the
// host's suites are held.
#pragma once

#include <cstdint>

#include "sl_sdk.h"

namespace stormlace {

// The next value of the host's random source, in [0, 1).
float drawRandom();

// The whole part of `value` (truncated toward zero) as an integer; values beyond the integer
// range are held at its ends and NaN gives 0, so no random can make the conversion undefined.
int32_t wholePart(float value);

// A (lo, hi) range as the record gives it: hi := lo when linked, then ordered.
struct SizeRange {
    float lo;
    float hi;
};
SizeRange linkedRange(float lo, float hi, bool linked);

// random x (hi - lo) + lo: one draw.
float drawInRange(const SizeRange& range);

// Gives `art` a random stroke width from `range` (0 when the draw is negative). Style errors
// are not looked at.
void drawStrokeWidth(SLArtHandle art, const SizeRange& range);

}  // namespace stormlace
