// Which items are enabled, as a function of the record just read back.
#pragma once

#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

// Enables or disables every item of the rules, in order, explicitly each time.
void applyEnablingRules(SLDialogRef dialog, const FilterParams& record);

}  // namespace stormlace
