// The user's selection, captured when the dialog opens and kept in the globals until the Go
// run that follows has used it.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

SLErr captureSelection(); // fills gGlobals->selectionArt / selectionCount; see selection.cpp
void releaseSelection();  // disposes the list (if any); selectionCount becomes -1

}  // namespace stormlace
