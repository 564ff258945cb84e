// Puts a record's settings into the dialog's items, so the items show what code has written.
#pragma once

#include <span>

#include "dialog/record_access.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

// The items written, in order. The view zoom field and the presets popup are not among them.
std::span<const ItemField> writtenItems();

// Sets every item of writtenItems() from the record; setting from code does not notify.
void writeAllItems(SLDialogRef dialog, const FilterParams& record);

}  // namespace stormlace
