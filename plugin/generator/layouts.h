// Start-point layouts: where each line set starts on the page (0,0)-(W,H).
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// The start point of line set `setIndex` for `layoutMode` (0..20; other values read as 0),
// from the set's randoms r0, r1, r2 and the run's gridCount G and burstRadius R. Draws no
// randoms; layout 20 asks the host's math suite for the angle, cosine and sine. Single
// precision throughout.
SLRealPoint layoutStartPoint(int32_t layoutMode, int32_t setIndex, float pageWidth,
                             float pageHeight, float r0, float r1, float r2, float gridCount,
                             float burstRadius);

}  // namespace stormlace
