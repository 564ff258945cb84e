// The presets: 17 named starting points, each a few changes to the record's defaults. Record
// data only; the presets popup that applies them to the dialog is dialog/preset_actions.h.
#pragma once

#include <cstdint>

#include "stormlace_params.h"

namespace stormlace {

inline constexpr int32_t kPresetCount = 17;

// Writes the setting defaults and the changes of preset `id` into the record (an id outside
// 0..16 applies none) and stores the id in presetIndex. viewZoom and dialogPage are not
// touched.
void applyPreset(FilterParams& record, int32_t id);

}  // namespace stormlace
