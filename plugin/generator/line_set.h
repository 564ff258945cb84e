// One line set: its path from start to end point, the shapes at both ends, its finishing.
#pragma once

#include "generator/run_context.h"

namespace stormlace {

// Draws line set `setIndex` and grows the run's steps. In set 0 it also takes the template
// style and the first start point into `run`. Answers the host error that ends the run.
SLErr drawLineSet(RunContext& run, int32_t setIndex);

}  // namespace stormlace
