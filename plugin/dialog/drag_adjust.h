// The sixteen drag-adjust buttons: the pointer's place over the document sets the value of
// the field beside the button.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// Track procedure of the drag-adjust buttons; acts only while bit 0x20 of the current
// event's modifiers is set, then refreshes the dialog. Always answers true.
SLBool SLAPI dragAdjustProc(SLItemRef item, SLTrackerRef tracker);

}  // namespace stormlace
