// The "Tumble" button: a fixed base and 28 gated random draws that may replace settings.
#pragma once

#include <cstdint>
#include <span>

#include "presets/field_values.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

inline constexpr int32_t kTumbleGateCount = 28;

// One gate: a draw r passes when r x 100 > threshold; only then are `draws` further numbers
// drawn and handed to `apply` in the order drawn.
struct TumbleGate {
    double threshold;
    int32_t draws;
    void (*apply)(FilterParams& record, const SLReal* r, int32_t swatchCount);
};

std::span<const FieldValue> tumbleBase();
std::span<const TumbleGate> tumbleGates();

// Writes TumbleBase and runs the gates in order, drawing from `nextRandom`. Fields outside
// the base and the gates keep their values.
void tumbleRecord(FilterParams& record, int32_t swatchCount, SLReal (*nextRandom)());

// Notify procedure of the "Tumble" button (item 81).
void SLAPI tumbleButtonProc(SLItemRef item, SLNotifierRef notifier);

}  // namespace stormlace
