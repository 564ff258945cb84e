// Item procedures shared by the plug-in's small modal boxes (about box, error box).
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// Notify procedure that leaves everything to the dialog manager's default handling.
void SLAPI notifyWithDefaultHandling(SLItemRef item, SLNotifierRef notifier);

// Gives item `itemId` of `dialog` the default-only notify procedure (nothing if it is absent).
void useDefaultNotify(SLDialogRef dialog, int32_t itemId);

}  // namespace stormlace
