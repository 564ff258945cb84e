// Which swatch of the document's list a swatch colour mode reads.
#pragma once

#include <cstdint>

namespace stormlace {

// The position for the swatch index field (or, for RandomSwatches, for the random `r`):
// limited to 0..swatchCount, and never 0 or 1 ("[None]" and "[Registration]"), which become 2.
// The result can lie past the list's end (swatchCount itself, or 2 in a short list); such a
// position holds no swatch and the colour step keeps its colour.
int32_t swatchPosition(int32_t swatchCount, int32_t swatchIndex);
int32_t randomSwatchPosition(int32_t swatchCount, float r);

}  // namespace stormlace
