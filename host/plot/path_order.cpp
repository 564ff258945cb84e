/*
 * Turns one pen's loose polylines into fewer, longer ones and puts them in a sequence with little
 * pen-up travel. Joining and greedy ordering both file the ends of the paths in a grid of cells
 * and ask it for ends near the current point, crossing off used paths through an `alive` test, so
 * a search need not measure every path. The greedy tour is the input that improveOrder shortens,
 * hence their order in orderPaths. The ordering functions read front() and back() unchecked, so
 * each path handed to them needs a point.
 */
#include "plot/path_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

namespace sl::host {

namespace {

// Ends of paths in square cells, for finding the ends near a point.
class EndGrid {
public:
    struct End {
        uint32_t path;
        bool last;  // the path's last point, else its first
    };

    // The cell size is raised to at least 1 because cellOf divides by it. Both ends go in, so a
    // path can be found from either side.
    EndGrid(const std::vector<Polyline>& paths, int64_t cell) : cell_(std::max<int64_t>(cell, 1)) {
        for (uint32_t i = 0; i < paths.size(); ++i) {
            cells_[key(paths[i].front())].push_back(End{i, false});
            cells_[key(paths[i].back())].push_back(End{i, true});
        }
    }

    // Rounds down for negative values too, where plain division would round towards zero and make
    // the cell at 0 twice as wide. With cells of 10, -1 and -10 give -1, and -11 gives -2.
    int64_t cellOf(int64_t v) const {
        return v >= 0 ? v / cell_ : -((-v + cell_ - 1) / cell_);
    }
    int64_t cellSize() const { return cell_; }

    // The ends in cell (cx, cy) whose path `alive` accepts; ends of dead paths are dropped.
    template <class Alive>
    std::vector<End>* cell(int64_t cx, int64_t cy, const Alive& alive) {
        // find, unlike operator[], adds no entry for an empty cell, and the searches probe many of
        // those.
        auto it = cells_.find(pack(cx, cy));
        if (it == cells_.end()) return nullptr;
        std::vector<End>& ends = it->second;
        // The ends are erased for good, so a path that `alive` has refused once must stay refused.
        // Both callers keep to this: `used` marks are set and not cleared.
        ends.erase(std::remove_if(ends.begin(), ends.end(),
                                  [&](const End& e) { return !alive(e.path); }),
                   ends.end());
        return &ends;
    }

private:
    // Two different cells can get the same key and then share one list. That costs an extra
    // distance check but cannot give a wrong match, since the callers measure the real distance to
    // each end.
    static uint64_t pack(int64_t cx, int64_t cy) {
        return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(cy);
    }
    uint64_t key(const PlotPoint& p) const { return pack(cellOf(p.x), cellOf(p.y)); }

    int64_t cell_;
    std::unordered_map<uint64_t, std::vector<EndGrid::End>> cells_;
};

// A two-point path with equal ends is a dot rather than a loop, so it can still be joined.
bool isLoop(const Polyline& path) { return path.size() > 2 && path.front() == path.back(); }

// The live end within `tolerance` of `at` with the lowest path index (a first point before a
// last one), or none.
template <class Alive>
std::optional<EndGrid::End> nearbyEnd(EndGrid& grid, const std::vector<Polyline>& paths,
                                      const PlotPoint& at, int64_t tolerance, const Alive& alive) {
    std::optional<EndGrid::End> best;
    // Nine cells are enough because joinPaths makes a cell one wider than the tolerance: with
    // tolerance 100 and cells of 101, an end 100 away is at most one cell over.
    const int64_t cx = grid.cellOf(at.x), cy = grid.cellOf(at.y);
    for (int64_t y = cy - 1; y <= cy + 1; ++y) {
        for (int64_t x = cx - 1; x <= cx + 1; ++x) {
            std::vector<EndGrid::End>* ends = grid.cell(x, y, alive);
            if (ends == nullptr) continue;
            for (const EndGrid::End& e : *ends) {
                const Polyline& path = paths[e.path];
                if (distanceUm(e.last ? path.back() : path.front(), at) >
                    static_cast<double>(tolerance))
                    continue;
                // Picks by index, not by distance, so the result does not depend on the order in
                // which cells and lists are visited.
                if (!best || e.path < best->path || (e.path == best->path && !e.last))
                    best = e;
            }
        }
    }
    return best;
}

struct Step {
    uint32_t path;
    bool reversed;
};

}  // namespace

double distanceUm(const PlotPoint& a, const PlotPoint& b) {
    const double dx = static_cast<double>(a.x - b.x), dy = static_cast<double>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

double lengthUm(const Polyline& path) {
    double length = 0.0;
    for (size_t i = 1; i < path.size(); ++i) length += distanceUm(path[i - 1], path[i]);
    return length;
}

// An empty path is skipped and leaves the pen where it was.
double travelUm(const std::vector<Polyline>& paths, const PlotPoint& home) {
    double travel = 0.0;
    PlotPoint at = home;
    for (const Polyline& path : paths) {
        if (path.empty()) continue;
        travel += distanceUm(at, path.front());
        at = path.back();
    }
    return travel;
}

std::vector<Polyline> joinPaths(std::vector<Polyline> paths, int64_t toleranceUm) {
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [](const Polyline& p) { return p.size() < 2; }),
                paths.end());
    const int64_t tolerance = std::max<int64_t>(toleranceUm, 0);
    EndGrid grid(paths, tolerance + 1);
    std::vector<char> used(paths.size(), 0);
    // Loops are refused here, so no chain takes one in; a loop met as the starting path passes
    // through unchanged.
    auto alive = [&](uint32_t i) { return used[i] == 0 && !isLoop(paths[i]); };
    std::vector<Polyline> joined;
    for (uint32_t i = 0; i < paths.size(); ++i) {
        if (used[i] != 0) continue;
        // Marked before the search, or the chain would find its own ends and join itself.
        used[i] = 1;
        Polyline chain = std::move(paths[i]);
        if (!isLoop(chain)) {
            // Onwards from the last point, then backwards from the first.
            while (auto next = nearbyEnd(grid, paths, chain.back(), tolerance, alive)) {
                used[next->path] = 1;
                Polyline& piece = paths[next->path];
                if (next->last) std::reverse(piece.begin(), piece.end());
                // The piece's first point is dropped and the chain's own end stands for both.
                // Joining (0,0)-(10,0) with (11,0)-(20,0) gives (0,0), (10,0), (20,0), so no extra
                // point marks the gap.
                chain.insert(chain.end(), piece.begin() + 1, piece.end());
            }
            while (auto before = nearbyEnd(grid, paths, chain.front(), tolerance, alive)) {
                used[before->path] = 1;
                Polyline& piece = paths[before->path];
                // Here the piece must end where the chain begins, so it is turned round when its
                // first point is the one that matched.
                if (!before->last) std::reverse(piece.begin(), piece.end());
                chain.insert(chain.begin(), piece.begin(), piece.end() - 1);
            }
        }
        joined.push_back(std::move(chain));
    }
    return joined;
}

void orderGreedy(std::vector<Polyline>& paths, const PlotPoint& home) {
    // A single path needs no grid, only the choice of which end to start from; on a tie it keeps
    // its direction.
    if (paths.size() < 2) {
        if (paths.size() == 1 && distanceUm(home, paths[0].back()) <
                                     distanceUm(home, paths[0].front()))
            std::reverse(paths[0].begin(), paths[0].end());
        return;
    }
    // Cells about as many as the paths, over the ends' extent.
    int64_t left = home.x, right = home.x, bottom = home.y, top = home.y;
    for (const Polyline& p : paths) {
        for (const PlotPoint* q : {&p.front(), &p.back()}) {
            left = std::min(left, q->x);
            right = std::max(right, q->x);
            bottom = std::min(bottom, q->y);
            top = std::max(top, q->y);
        }
    }
    const double span = std::max(static_cast<double>(right - left), static_cast<double>(top - bottom));
    // For 100 paths over a span of 100000 the cell is 100000 / 10 + 1 = 10001. The added 1 also
    // keeps the size above zero when all the ends coincide.
    const int64_t cell = std::max<int64_t>(
        1, static_cast<int64_t>(span / std::sqrt(static_cast<double>(paths.size()))) + 1);
    EndGrid grid(paths, cell);
    // The extent includes home, so the pen is inside it at each step, and rings up to this count
    // cover all its cells from there. That is why `best` is set whenever a path is left.
    const int64_t reach = std::max(grid.cellOf(right) - grid.cellOf(left),
                                   grid.cellOf(top) - grid.cellOf(bottom)) + 1;
    std::vector<char> used(paths.size(), 0);
    auto alive = [&](uint32_t i) { return used[i] == 0; };
    std::vector<Step> steps;
    steps.reserve(paths.size());
    PlotPoint at = home;
    for (size_t n = 0; n < paths.size(); ++n) {
        const int64_t cx = grid.cellOf(at.x), cy = grid.cellOf(at.y);
        double bestDistance = std::numeric_limits<double>::infinity();
        std::optional<EndGrid::End> best;
        // Rings of cells outwards; a ring r cells out holds no end nearer than (r - 1) cells.
        for (int64_t r = 0; r <= reach + 1; ++r) {
            // The comparison is strict, so ends at exactly the best distance are still seen and
            // the tie rule can decide. With cells of 1000 and a best of 1500, ring 2 is searched
            // (1000) and ring 3 is not (2000).
            if (best && static_cast<double>(r - 1) * static_cast<double>(grid.cellSize()) >
                            bestDistance)
                break;
            for (int64_t y = cy - r; y <= cy + r; ++y) {
                const bool edgeRow = y == cy - r || y == cy + r;
                // Visits only the ring's border: whole rows at top and bottom, two cells in the
                // rows between. For r = 2 that is 5 + 5 + 3 * 2 = 16 cells; the inner 9 were
                // searched before.
                for (int64_t x = cx - r; x <= cx + r; x += (edgeRow ? 1 : 2 * std::max<int64_t>(r, 1))) {
                    std::vector<EndGrid::End>* ends = grid.cell(x, y, alive);
                    if (ends != nullptr) {
                        for (const EndGrid::End& e : *ends) {
                            const Polyline& p = paths[e.path];
                            const double d = distanceUm(at, e.last ? p.back() : p.front());
                            if (!best || d < bestDistance ||
                                (d == bestDistance &&
                                 (e.path < best->path || (e.path == best->path && !e.last)))) {
                                best = e;
                                bestDistance = d;
                            }
                        }
                    }
                    if (r == 0) break;
                }
            }
        }
        used[best->path] = 1;
        // Entering at the last point means drawing backwards, so the pen comes to rest at the
        // first point. The reversal itself waits until the search is over, because the grid's
        // `last` flags refer to the paths as they were filed.
        steps.push_back(Step{best->path, best->last});
        const Polyline& p = paths[best->path];
        at = best->last ? p.front() : p.back();
    }
    std::vector<Polyline> ordered;
    ordered.reserve(paths.size());
    for (const Step& s : steps) {
        Polyline& p = paths[s.path];
        if (s.reversed) std::reverse(p.begin(), p.end());
        ordered.push_back(std::move(p));
    }
    paths = std::move(ordered);
}

void improveOrder(std::vector<Polyline>& paths, const PlotPoint& home) {
    const size_t n = paths.size();
    if (n < 2) return;
    // The tour's ends, kept apart from the points so a reversal costs only these.
    std::vector<PlotPoint> first(n), last(n);
    std::vector<uint32_t> index(n);
    std::vector<char> reversed(n, 0);
    for (size_t i = 0; i < n; ++i) {
        first[i] = paths[i].front();
        last[i] = paths[i].back();
        index[i] = static_cast<uint32_t>(i);
    }
    // Reversing positions a..b (a <= b) replaces the travel end(a-1) -> start(a) and
    // end(b) -> start(b+1) with end(a-1) -> end(b) and start(a) -> start(b+1); the travel
    // inside the run stays, each path now drawn the other way.
    constexpr size_t kWindow = 48;
    constexpr int kPasses = 8;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool improved = false;
        for (size_t a = 0; a < n; ++a) {
            // Stays valid through the inner loop, since a reversal changes positions a to b and
            // not a - 1.
            const PlotPoint before = a == 0 ? home : last[a - 1];
            for (size_t b = a; b < n && b < a + kWindow; ++b) {
                // After the last path there is no link to count, as the trip home is not part of
                // the travel. With the pen at 0, a path from 10 to 1 and the next start at 12, now
                // is 10 + 11 = 21 and then is 1 + 2 = 3, so the path is flipped.
                const double now = distanceUm(before, first[a]) +
                                   (b + 1 < n ? distanceUm(last[b], first[b + 1]) : 0.0);
                const double then = distanceUm(before, last[b]) +
                                    (b + 1 < n ? distanceUm(first[a], first[b + 1]) : 0.0);
                if (now - then <= 0.5) continue;  // half a micrometre: no endless tiny gains
                std::reverse(first.begin() + static_cast<std::ptrdiff_t>(a),
                             first.begin() + static_cast<std::ptrdiff_t>(b + 1));
                std::reverse(last.begin() + static_cast<std::ptrdiff_t>(a),
                             last.begin() + static_cast<std::ptrdiff_t>(b + 1));
                std::reverse(index.begin() + static_cast<std::ptrdiff_t>(a),
                             index.begin() + static_cast<std::ptrdiff_t>(b + 1));
                std::reverse(reversed.begin() + static_cast<std::ptrdiff_t>(a),
                             reversed.begin() + static_cast<std::ptrdiff_t>(b + 1));
                // Reversing the run also turns each path in it, so its ends swap and its flag
                // toggles; a path turned twice is back in its given direction.
                for (size_t k = a; k <= b; ++k) {
                    std::swap(first[k], last[k]);
                    reversed[k] = reversed[k] == 0 ? 1 : 0;
                }
                improved = true;
            }
        }
        // A pass without a change would only repeat itself.
        if (!improved) break;
    }
    std::vector<Polyline> ordered;
    ordered.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // `index` is a permutation, so each path is moved out once.
        Polyline& p = paths[index[i]];
        if (reversed[i] != 0) std::reverse(p.begin(), p.end());
        ordered.push_back(std::move(p));
    }
    paths = std::move(ordered);
}

void orderPaths(std::vector<Polyline>& paths, const PlotPoint& home) {
    orderGreedy(paths, home);
    improveOrder(paths, home);
}

}  // namespace sl::host
