// The presets menu: 17 named starting points, each a few changes to the record's defaults.
#pragma once

#include <cstdint>

#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

inline constexpr int32_t kPresetCount = 17;

// Writes the setting defaults and the changes of preset `id` into the record (an id outside
// 0..16 applies none) and stores the id in presetIndex. viewZoom and dialogPage are not
// touched.
void applyPreset(FilterParams& record, int32_t id);

// Notify procedure of the presets popup (item 83).
void SLAPI presetsPopupProc(SLItemRef item, SLNotifierRef notifier);

}  // namespace stormlace
