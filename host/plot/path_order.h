// The order one pen draws its paths in. Joining makes one path of paths that end where the
// next begins (either way round); ordering picks, from the pen's home, always the nearest
// free end (greedy nearest neighbour, taking a path backwards when its far end is nearer),
// then improves that tour by reversing runs of paths where it shortens the travel (2-opt
// over a window of neighbours in the tour), so the result is never longer than the greedy
// one. Everything is decided by exact distances and path indices: the same paths always
// give the same order.
#pragma once

#include <cstdint>
#include <vector>

#include "plot/plot_types.h"

namespace sl::host {

double distanceUm(const PlotPoint& a, const PlotPoint& b);
double lengthUm(const Polyline& path);

// Pen-up travel from `home` through the paths in order (no return home at the end).
double travelUm(const std::vector<Polyline>& paths, const PlotPoint& home);

// Joins paths whose ends lie within `toleranceUm`, keeping the first path's place. Closed
// loops stay as they are.
std::vector<Polyline> joinPaths(std::vector<Polyline> paths, int64_t toleranceUm);

// Greedy nearest-neighbour order with reversal, from `home`.
void orderGreedy(std::vector<Polyline>& paths, const PlotPoint& home);
// Reverses runs of paths of the current order where that shortens the travel.
void improveOrder(std::vector<Polyline>& paths, const PlotPoint& home);
// Both.
void orderPaths(std::vector<Polyline>& paths, const PlotPoint& home);

}  // namespace sl::host
