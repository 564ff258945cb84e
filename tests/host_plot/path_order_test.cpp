// The order a pen draws its paths in: from home to the nearest free end, a path taken
// backwards when its far end is nearer, then shortened by reversing runs; never longer than
// the greedy tour, and always the same paths.
#include <gtest/gtest.h>

#include <algorithm>

#include "plot/path_order.h"
#include "plot_documents.h"

namespace sl::plot_test {
namespace {

using host::distanceUm;

// Makes short two-point paths that are the same for a given seed. The generator relies on unsigned
// wraparound, and braced initialisers evaluate left to right, so the sequence of draws is fixed.
std::vector<Polyline> scattered(int count, uint32_t seed) {
    std::vector<Polyline> paths;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low eight bits are dropped, as they vary least in such a generator; the rest gives 0
        // to 199999 micrometres.
        return static_cast<int64_t>(seed >> 8) % 200000;
    };
    for (int i = 0; i < count; ++i) {
        const PlotPoint a{next(), next()};
        // The second end lies -4000 to 3999 from the first on each axis, so the paths are short
        // beside the gaps between them and the order matters. Coordinates may fall below zero.
        const PlotPoint b{a.x + next() % 8000 - 4000, a.y + next() % 8000 - 4000};
        paths.push_back({a, b});
    }
    return paths;
}

// Makes two path sets comparable whatever their order and directions: each path is turned to start
// at its end with the smaller x, then y, and the paths are sorted by that start.
std::vector<Polyline> sortedCanonical(std::vector<Polyline> paths) {
    for (Polyline& p : paths) {
        Polyline r(p.rbegin(), p.rend());
        if (r.front().x < p.front().x || (r.front().x == p.front().x && r.front().y < p.front().y))
            p = r;
    }
    std::sort(paths.begin(), paths.end(), [](const Polyline& a, const Polyline& b) {
        return a.front().x != b.front().x ? a.front().x < b.front().x : a.front().y < b.front().y;
    });
    return paths;
}

// From home the pen travels 10 to x = 10, draws to 50, travels 10 to 60 and draws to 100. The
// total of 20 shows that a return home is not counted.
TEST(PathOrder, TakesAPathBackwardsWhenItsFarEndIsNearer) {
    std::vector<Polyline> paths{{PlotPoint{100, 0}, PlotPoint{60, 0}},
                                {PlotPoint{10, 0}, PlotPoint{50, 0}}};
    host::orderPaths(paths, PlotPoint{0, 0});
    EXPECT_EQ(paths, (std::vector<Polyline>{{PlotPoint{10, 0}, PlotPoint{50, 0}},
                                            {PlotPoint{60, 0}, PlotPoint{100, 0}}}));
    EXPECT_EQ(host::travelUm(paths, PlotPoint{0, 0}), 20.0);
}

// With one path there is nothing to sort, yet its direction still counts: travel before is home to
// (90, 90), travel after is home to (10, 10).
TEST(PathOrder, ALonePathStartsAtItsNearerEnd) {
    if (!STORMLACE_PLOTS) GTEST_SKIP() << "this build has no Clipper";
    Document document;
    fill(document, 100, 100, {line(90, 90, 10, 10)});
    const auto plot = host::plotDocument(document, {});
    ASSERT_TRUE(plot) << plot.error();
    ASSERT_EQ(plot.value().pens.size(), 1u);
    EXPECT_EQ(plot.value().pens[0].paths, (std::vector<Polyline>{{at(10, 10), at(90, 90)}}));
    EXPECT_DOUBLE_EQ(plot.value().stats.travelAfterMm, distanceUm({0, 0}, at(10, 10)) / 1000.0);
    EXPECT_DOUBLE_EQ(plot.value().stats.travelBeforeMm, distanceUm({0, 0}, at(90, 90)) / 1000.0);
}

TEST(PathOrder, ImprovingNeverLengthensTheGreedyTourAndKeepsEveryPath) {
    for (const int count : {2, 3, 50, 700}) {
        const std::vector<Polyline> original = scattered(count, static_cast<uint32_t>(count));
        std::vector<Polyline> greedy = original;
        host::orderGreedy(greedy, PlotPoint{0, 0});
        std::vector<Polyline> improved = greedy;
        host::improveOrder(improved, PlotPoint{0, 0});
        const double unsorted = host::travelUm(original, PlotPoint{0, 0});
        const double greedyTravel = host::travelUm(greedy, PlotPoint{0, 0});
        const double improvedTravel = host::travelUm(improved, PlotPoint{0, 0});
        EXPECT_LE(improvedTravel, greedyTravel) << count;
        EXPECT_LE(greedyTravel, unsorted) << count;
        // With 2 or 3 paths there is too little to gain for a fixed ratio, so the threefold saving
        // is asked of the larger sets only.
        if (count >= 50) {
            EXPECT_LT(improvedTravel, unsorted / 3.0) << count;
        }
        EXPECT_EQ(sortedCanonical(improved), sortedCanonical(original)) << count;
        // orderPaths must equal orderGreedy followed by improveOrder, point for point.
        std::vector<Polyline> again = original;
        host::orderPaths(again, PlotPoint{0, 0});
        EXPECT_EQ(again, improved) << "the same paths, another order";
    }
}

// The gap between (100, 3) and (100, 0) is 3, so it closes at tolerance 5 and not at 2. The joined
// chain keeps (100, 0) once. The loop stays separate although it touches the chain's start at (0,
// 0).
TEST(PathOrder, JoinsChainsBothWaysAndLeavesLoopsAlone) {
    const Polyline loop{{0, 0}, {10, 0}, {10, 10}, {0, 0}};
    std::vector<Polyline> paths{{{100, 0}, {200, 0}},  // the middle piece comes first
                                {{300, 0}, {200, 0}},  // joins its end, reversed
                                {{0, 0}, {100, 3}},    // within the tolerance of its start
                                loop};
    const auto joined = host::joinPaths(paths, 5);
    EXPECT_EQ(joined, (std::vector<Polyline>{{{0, 0}, {100, 0}, {200, 0}, {300, 0}}, loop}));
    // Nothing is joined at a tolerance below the gap.
    EXPECT_EQ(host::joinPaths(paths, 2).size(), 3u);
}

}  // namespace
}  // namespace sl::plot_test
