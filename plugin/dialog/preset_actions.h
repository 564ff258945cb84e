// The two items that rewrite many settings at once: the presets popup and the "Tumble"
// button. Each changes the record (presets/), then puts every setting back into the items and
// refreshes the shown page, which reads back, applies the enabling rules and previews. The
// init procedure attaches both; the host calls them, guarded, when the user acts.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// Notify procedure of the presets popup (the presetIndex item): applies the chosen preset.
void SLAPI presetsPopupProc(SLItemRef item, SLNotifierRef notifier);

// Notify procedure of the "Tumble" button (item 81): tumbles the record with the host's
// random source over the document's swatches.
void SLAPI tumbleButtonProc(SLItemRef item, SLNotifierRef notifier);

}  // namespace stormlace
