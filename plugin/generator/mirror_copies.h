// Four-fold mirrored tiles: three reflected duplicates of a finished line or shape.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// Mirrors `art` about the centre of `patternMode` (1..5; 0 and values outside the list make
// no copies): copy 1 across the vertical line through the centre, copy 2 through the centre
// point, copy 3 across the horizontal line. Copies go at `paintOrder`. Host errors are not
// looked at; a copy the host fails to duplicate is left out, the others are still made.
void mirrorCopies(int32_t patternMode, SLArtHandle art, int32_t paintOrder, SLRealPoint firstStart,
                  float rotateCenterX, float rotateCenterY);

}  // namespace stormlace
