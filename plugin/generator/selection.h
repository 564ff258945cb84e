// The user's selection, captured when the dialog opens and kept in the globals until the Go
// run that follows has used it. The dialog's init procedure captures it, the generator copies
// its first art for the "Selected" shape and gives it back when a run fails, and the filter
// releases it when the operation ends.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// Fills gGlobals->selectionArt / selectionCount with the selected art, first releasing a list
// still held. Any failure releases the new list and is returned (SL_ERR_BAD_HANDLE for a list
// smaller than its count).
SLErr captureSelection();

// Disposes the list (if any); selectionCount becomes -1.
void releaseSelection();

}  // namespace stormlace
