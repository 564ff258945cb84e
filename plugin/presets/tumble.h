// The "Tumble" button: a fixed base and 28 gated random draws that may replace settings.
#pragma once

#include <cstdint>

#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

// Writes the tumble base and runs the 28 gates in order, drawing from `nextRandom`. Fields
// outside the base and the gates keep their values.
void tumbleRecord(FilterParams& record, int32_t swatchCount, SLReal (*nextRandom)());

// Notify procedure of the "Tumble" button (item 81).
void SLAPI tumbleButtonProc(SLItemRef item, SLNotifierRef notifier);

}  // namespace stormlace
