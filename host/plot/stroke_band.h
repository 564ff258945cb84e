// The band a stroke paints on screen, as an area that hides what lies beneath it: each piece
// the pen paints (dashes.h) widened by half the stroke's width to either side, with the
// stroke's caps at open ends and its joins at corners, by Clipper's ClipperOffset in the
// pen's own space. Only clipper_band.cpp includes Clipper (a build without it returns none).
//
// A corner the screen bevels (every corner under a bevel join, a miter past its limit) is
// built as cairo builds it, from each segment's rectangle and the bevel's triangle, since
// ClipperOffset would square it off at half the width from the corner, further out. Round
// caps and joins are polygons whose corners lie on the circle, no further from it than
// `arcToleranceUm`. A dot (a dash of no length) is a disc under a round cap and a square
// along the page's axes under a square one.
#pragma once

#include <vector>

#include "plot/area_ops.h"
#include "plot/dashes.h"
#include "plot/stroke_pen.h"

namespace sl::host {

Area strokeBand(const std::vector<StrokePiece>& pieces, const StrokePen& pen, double arcToleranceUm);

}  // namespace sl::host
