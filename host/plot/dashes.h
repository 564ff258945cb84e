// The parts of a path a stroke's pen paints: the whole path when solid, else its dashes, laid
// as cairo and SVG lay them: the pattern starts afresh at each subpath's start, `offset` into
// it, lengths measured along the flattened path in the pen's own space; a dash goes on round
// corners; on a closed path the last dash runs on into the first when both are on there.
#pragma once

#include <vector>

#include "plot/flatten.h"
#include "plot/plot_types.h"
#include "plot/stroke_pen.h"

namespace sl::host {

struct StrokePiece {
    Polyline line;  // one point: a dash of no length, a dot under a round or square cap
    bool closed = false;  // a whole closed path: it has corners all round and no ends
};

// The pieces of `line` (a subpath; `closed` as the path is) in path order. Only the part of
// the path within `keep` is laid dash by dash; along the rest the pattern is advanced by
// length alone, so a path reaching far past the page costs no more dashes than the page holds.
std::vector<StrokePiece> strokePieces(const Polyline& line, bool closed, const StrokePen& pen,
                                      const FlattenBox& keep);

}  // namespace sl::host
