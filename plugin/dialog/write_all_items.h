// Puts a record's settings into the dialog's items, so the items show what code has written.
#pragma once

#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

// Sets every item that shows a setting (all but the view zoom field and the presets popup)
// from the record; setting from code does not notify.
void writeAllItems(SLDialogRef dialog, const FilterParams& record);

}  // namespace stormlace
