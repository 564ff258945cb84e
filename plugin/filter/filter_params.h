// The parameter record's defaults: what a new record holds before the first dialog.
#pragma once

#include "stormlace_params.h"

namespace stormlace {

// Writes the default of every word that has one. The words without a default (reserved32,
// finalRun, the four dialogBounds words) are left as they are, which in a fresh handle is 0.
void setDefaultParams(FilterParams& params);

}  // namespace stormlace
