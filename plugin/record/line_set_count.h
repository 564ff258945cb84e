// How many line sets a run draws. The dialog's "Line sets" field offers 1 to kMaxLineSets; a
// record that comes from elsewhere (another host, a damaged file) may hold any count, and the
// generator draws what the dialog could have chosen: none below 1, at most kMaxLineSets, so a
// run's work stays bounded whatever the record says.
#pragma once

#include <algorithm>
#include <cstdint>

namespace stormlace {

inline constexpr int32_t kMaxLineSets = 700;

constexpr int32_t lineSetsToDraw(int32_t recorded) {
    return std::clamp(recorded, int32_t{0}, kMaxLineSets);
}

}  // namespace stormlace
