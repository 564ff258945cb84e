// Init procedure of the parameter dialog (resource 16100): builds its items from the record
// given as the dialog's user data.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

SLErr SLAPI dialogInitProc(SLDialogRef dialog);

}  // namespace stormlace
