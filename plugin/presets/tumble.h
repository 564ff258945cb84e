// The tumble: a fixed base and 28 gated random draws that may replace settings. Record data
// only; the "Tumble" button that runs it over the dialog is dialog/preset_actions.h.
#pragma once

#include <cstdint>

#include "stormlace_params.h"

namespace stormlace {

// Writes the tumble base and runs the 28 gates in order, drawing from `nextRandom`. Fields
// outside the base and the gates keep their values.
void tumbleRecord(FilterParams& record, int32_t swatchCount, SLReal (*nextRandom)());

}  // namespace stormlace
