// The lengths of the generator's mode lists, and how a stored value maps into them. A record
// can hold any integer (a damaged file, a foreign tool); a value outside its list reads as the
// list's first entry so that no table is ever indexed out of range.
#pragma once

#include <cstdint>

namespace stormlace {

inline constexpr int32_t kLayoutCount = 21;
inline constexpr int32_t kStepModeCount = 23;
inline constexpr int32_t kShapeKindCount = 28;
inline constexpr int32_t kRotateModeCount = 4;
inline constexpr int32_t kPatternModeCount = 6;

// Shape kinds with rules of their own.
inline constexpr int32_t kShapeRandomPick = 26;  // a random kind 0..24 per shape
inline constexpr int32_t kShapeSelected = 27;    // duplicates of the first selected object

constexpr int32_t modeInList(int32_t value, int32_t count) {
    return value >= 0 && value < count ? value : 0;
}

}  // namespace stormlace
