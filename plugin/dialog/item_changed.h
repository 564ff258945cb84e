// The general notify procedure shared by nearly every item, and the view zoom field's own.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// Reads every value item back into the record, applies the enabling rules and, with Preview
// on, regenerates the preview.
void SLAPI itemChangedProc(SLItemRef item, SLNotifierRef notifier);

// Item 4: stores viewZoom and sets the zoom of document view 0; draws nothing.
void SLAPI viewZoomProc(SLItemRef item, SLNotifierRef notifier);

}  // namespace stormlace
