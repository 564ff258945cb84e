// The presets menu: 17 named starting points, each a few changes to one fixed base.
#pragma once

#include <cstdint>
#include <span>

#include "presets/field_values.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

inline constexpr int32_t kPresetCount = 17;

struct Preset {
    const char* name;                   // the menu text, leading blank included
    int32_t extends;                    // id of the preset whose changes come first, or -1
    std::span<const FieldValue> changes; // applied over PresetBase (and `extends`)
};

// Every setting a preset starts from, previewArtPresent 0 included.
std::span<const FieldValue> presetBase();

std::span<const Preset> presets();

// Writes PresetBase and the changes of preset `id` into the record (an id outside 0..16
// applies none) and stores the id in presetIndex. viewZoom and dialogPage are not touched.
void applyPreset(FilterParams& record, int32_t id);

// Notify procedure of the presets popup (item 83).
void SLAPI presetsPopupProc(SLItemRef item, SLNotifierRef notifier);

}  // namespace stormlace
