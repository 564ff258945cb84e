// Keeping the dialog where the user left it: the bounds of an accepted dialog are stored in
// the record, and the next opening places the dialog there.
#pragma once

#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

// Places the dialog at the record's stored rectangle when dialogBoundsValid is set.
void restoreDialogBounds(SLDialogRef dialog, const FilterParams& record);

// Destroy procedure of the dialog: with the accept result, stores the dialog's rectangle in
// dialogBounds and sets dialogBoundsValid; a cancelled dialog stores nothing.
void SLAPI saveDialogBoundsProc(SLDialogRef dialog);

}  // namespace stormlace
