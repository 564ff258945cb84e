// Records the preset and tumble tests start from and compare with.
#pragma once

#include "stormlace_params.h"

namespace stormlace::dialogtest {

// A record that differs from both bases in every field they write, within every item's
// range, with Preview off, on page 2 and at zoom 80.
FilterParams farRecord();

// The preset base written over `record` (every other field kept).
FilterParams withPresetBase(FilterParams record);

// The tumble base written over `record`.
FilterParams withTumbleBase(FilterParams record);

}  // namespace stormlace::dialogtest
