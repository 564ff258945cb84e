// The sixteen colour modes shared by line strokes, shape strokes and shape fills. The record
// stores a mode as its integer value; the popups list them in this order.
#pragma once

#include <cstdint>

namespace stormlace {

enum class ColorMode : int32_t {
    UseCurrent = 0,
    ToWhite = 1,
    ToBlack = 2,
    RandomColors = 3,
    RandomSwatches = 4,
    ToWhiteMidpoint = 5,
    ToSwatch = 6,
    ToHalfColor = 7,
    ToInverted = 8,
    AlternateWhite = 9,
    AlternateBlack = 10,
    AlternateSwatch = 11,
    AlternateInverted = 12,
    ToHalfColorInverted = 13,
    TenPercentReduction = 14,
    NoColor = 15,
};

inline constexpr int32_t kColourModeCount = 16;

// A stored mode value as a ColorMode; values outside the list read as UseCurrent, so a damaged
// record can never select a rule that does not exist.
constexpr ColorMode toColourMode(int32_t value) {
    return value >= 0 && value < kColourModeCount ? static_cast<ColorMode>(value)
                                                 : ColorMode::UseCurrent;
}

}  // namespace stormlace
