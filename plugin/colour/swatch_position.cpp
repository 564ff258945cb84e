#include "colour/swatch_position.h"

namespace stormlace {

int32_t swatchPosition(int32_t swatchCount, int32_t swatchIndex) {
    int32_t p = swatchIndex;
    if (p > swatchCount) p = swatchCount;
    if (p < 0) p = 0;
    if (p == 0 || p == 1) p = 2;
    return p;
}

int32_t randomSwatchPosition(int32_t swatchCount, float r) {
    // r < 1 keeps the product below swatchCount; the guards only keep a random outside
    // [0, 1) (or NaN) from making the conversion undefined.
    const float scaled = r * static_cast<float>(swatchCount);
    int32_t whole = 0;
    if (scaled >= static_cast<float>(swatchCount))
        whole = swatchCount;
    else if (scaled > 0.0f)
        whole = static_cast<int32_t>(scaled);
    return swatchPosition(swatchCount, whole < INT32_MAX ? whole + 1 : whole);
}

}  // namespace stormlace
