// Step modes: where each line set ends, as a step from its start anchor.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// One random: +1 when 10 x random is at most 5, else -1.
float jitterSign();

// The start segment with its anchor moved by the step of `stepMode` (0..22; other values
// read as 0). sx, sy: the run's current steps; s1, s2: the set's shape sizes. With `linkStep`
// non-zero dy equals dx. The mode's randoms are drawn whatever `linkStep` says. Handles and
// corner flag come back unchanged.
SLPathSegment stepEndPoint(int32_t stepMode, int32_t setIndex, float sx, float sy, float s1,
                           float s2, SLBool linkStep, SLPathSegment start);

}  // namespace stormlace
