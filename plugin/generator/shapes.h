// Shapes at the ends of a line set: what is built (buildShape) and how it is finished
// (finishShape).
#pragma once

#include "generator/run_context.h"
#include "sl_sdk.h"

namespace stormlace {

enum class ShapeEnd { Start, End };

// Builds the shape of `kind` (0..27, already in its list) for one end of a line centred on
// `at` plus the random jitter, with size `size`. Kind 26 draws its own kind first; kind 27
// duplicates `firstSelected` (or, without one, builds a circle of `size`). Answers the error
// that ends the run (bounds or transform of a duplicate); *shape is null when nothing was
// made (a construction or duplication the host refused), and then the shape is skipped.
SLErr buildShape(int32_t kind, ShapeEnd end, SLRealPoint at, float size, SLArtHandle firstSelected,
                 float jitterX, float jitterY, SLArtHandle* shape);

// Styles, colours, widens, turns, scales and mirrors a shape just built. Answers the error
// of a bounds call or a transform, which ends the run.
SLErr finishShape(SLArtHandle shape, const RunContext& run, const LineSetFrame& frame);

}  // namespace stormlace
