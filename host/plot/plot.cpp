#include "plot/plot.h"

#include <algorithm>
#include <cmath>

#include "platform/parallel.h"
#include "plot/area_ops.h"
#include "plot/path_order.h"
#include "plot/pens.h"
#include "plot/plot_scene.h"

namespace sl::host {

namespace {

// What one object draws and hides, before and after the objects above it have their say.
struct ItemWork {
    Area area;                         // the filled region, when filled
    AreaBox areaBox;
    std::vector<Polyline> strokeLines;  // in the stroke's colour
    std::vector<Polyline> fillLines;    // hatch or outline, in the fill's colour
};

// The opaque fills by the cells of the page they reach, so an object asks only those near it.
class CoverGrid {
public:
    CoverGrid(const std::vector<ItemWork>& work, const std::vector<size_t>& covers,
              const AreaBox& region)
        : work_(work), region_(region) {
        side_ = std::clamp(static_cast<int64_t>(std::sqrt(static_cast<double>(covers.size()))),
                           int64_t{1}, int64_t{64});
        cells_.resize(static_cast<size_t>(side_ * side_));
        for (const size_t i : covers) {
            int64_t x0, y0, x1, y1;
            if (!cellsOf(work[i].areaBox, x0, y0, x1, y1)) continue;
            for (int64_t y = y0; y <= y1; ++y)
                for (int64_t x = x0; x <= x1; ++x) cells_[static_cast<size_t>(y * side_ + x)].push_back(i);
        }
    }

    // The covers above object `item` (later in paint order) whose box meets the box of some
    // piece of `lines`: pieces of at most a cell, so a long slanting line asks only the
    // cells along it, not every cell of its box.
    std::vector<const Area*> coversAbove(size_t item, const std::vector<Polyline>& lines) const {
        std::vector<size_t> found;
        const double step = static_cast<double>(std::max<int64_t>(
            std::min(region_.right - region_.left, region_.top - region_.bottom) / side_, 1));
        auto ask = [&](const AreaBox& box) {
            int64_t x0, y0, x1, y1;
            if (!cellsOf(box, x0, y0, x1, y1)) return;
            for (int64_t y = y0; y <= y1; ++y) {
                for (int64_t x = x0; x <= x1; ++x) {
                    const std::vector<size_t>& cell = cells_[static_cast<size_t>(y * side_ + x)];
                    for (auto it = std::upper_bound(cell.begin(), cell.end(), item); it != cell.end(); ++it)
                        if (meets(work_[*it].areaBox, box)) found.push_back(*it);
                }
            }
        };
        for (const Polyline& line : lines) {
            for (size_t i = 1; i < line.size(); ++i) {
                const PlotPoint& a = line[i - 1];
                const PlotPoint& b = line[i];
                const double length = std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y));
                const int pieces = static_cast<int>(std::min(std::ceil(length / step), 4096.0));
                PlotPoint from = a;
                for (int k = 1; k <= std::max(pieces, 1); ++k) {
                    const PlotPoint to =
                        k >= pieces ? b
                                    : PlotPoint{a.x + static_cast<int64_t>(static_cast<double>(b.x - a.x) * k / pieces),
                                                a.y + static_cast<int64_t>(static_cast<double>(b.y - a.y) * k / pieces)};
                    ask(AreaBox{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                                std::max(from.y, to.y), false});
                    from = to;
                }
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        std::vector<const Area*> areas;
        areas.reserve(found.size());
        for (const size_t i : found) areas.push_back(&work_[i].area);
        return areas;
    }

private:
    bool cellsOf(const AreaBox& box, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const {
        if (!meets(box, region_)) return false;
        auto cell = [this](int64_t v, int64_t low, int64_t high) {
            const int64_t span = std::max<int64_t>(high - low, 1);
            return std::clamp((std::clamp(v, low, high) - low) * side_ / span, int64_t{0}, side_ - 1);
        };
        x0 = cell(box.left, region_.left, region_.right);
        x1 = cell(box.right, region_.left, region_.right);
        y0 = cell(box.bottom, region_.bottom, region_.top);
        y1 = cell(box.top, region_.bottom, region_.top);
        return true;
    }

    const std::vector<ItemWork>& work_;
    AreaBox region_;
    int64_t side_ = 1;
    std::vector<std::vector<size_t>> cells_;
};

bool inside(const AreaBox& box, const AreaBox& region) {
    return !box.empty && box.left >= region.left && box.right <= region.right &&
           box.bottom >= region.bottom && box.top <= region.top;
}

// The part of `lines` the plot shows: cut to the region, then out of the covers above.
std::vector<Polyline> visible(std::vector<Polyline> lines, size_t item, const Area& regionArea,
                              const AreaBox& region, const CoverGrid* covers) {
    if (lines.empty()) return lines;
    if (!inside(boxOf(lines), region)) lines = clipLines(lines, regionArea);
    if (covers != nullptr && !lines.empty()) {
        const std::vector<const Area*> above = covers->coversAbove(item, lines);
        if (!above.empty()) lines = cutLines(lines, above);
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const Polyline& p) { return p.size() < 2 || lengthUm(p) <= 0.0; }),
                lines.end());
    return lines;
}

}  // namespace

bool plottingAvailable() { return clippingAvailable(); }

const char* plottingUnavailableReason() {
    return "this build of Stormlace cannot write plotter output (it has no Clipper); write .svg "
           "or .json";
}

Result<Plot> plotDocument(const Document& document, const PlotSettings& settings) {
    if (!plottingAvailable()) return fail(plottingUnavailableReason());
    if (const Status ok = checkPlotSettings(settings, document.page()); !ok) return ok.failure();
    Plot plot;
    plot.widthUm = std::llround(static_cast<double>(document.page().width) * kMicronsPerPoint);
    plot.heightUm = std::llround(static_cast<double>(document.page().height) * kMicronsPerPoint);
    const int64_t margin = std::llround(settings.marginMm * 1000.0);
    const AreaBox region{margin, margin, plot.widthUm - margin, plot.heightUm - margin, false};
    const Area regionArea{Polyline{{region.left, region.bottom}, {region.right, region.bottom},
                                   {region.right, region.top}, {region.left, region.top}}};
    const double tolerance = settings.toleranceMm * 1000.0;
    const FlattenBox keep{static_cast<double>(region.left) - tolerance,
                          static_cast<double>(region.bottom) - tolerance,
                          static_cast<double>(region.right) + tolerance,
                          static_cast<double>(region.top) + tolerance};
    auto scene = collectScene(document, tolerance, keep);
    if (!scene) return scene.failure();
    const std::vector<SceneItem>& items = scene.value();
    const int count = static_cast<int>(items.size());
    const int threads = settings.threads > 0 ? settings.threads : workersFor(count);

    std::vector<ItemWork> work(items.size());
    runInParallel(count, threads, [&](int index) {
        const SceneItem& item = items[static_cast<size_t>(index)];
        ItemWork& w = work[static_cast<size_t>(index)];
        if (item.stroked) w.strokeLines = item.outlines;
        if (!item.filled) return;
        w.area = plainArea(item.outlines, item.evenOdd);
        w.areaBox = boxOf(w.area);
        if (settings.hatchMm) {
            w.fillLines = hatchArea(w.area, *settings.hatchMm * 1000.0, settings.hatchAngleDegrees, region);
        } else if (!item.stroked) {
            w.fillLines = areaOutline(w.area);
        }
    });

    std::vector<size_t> coverItems;
    if (settings.occlude) {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].filled && items[i].opaque && !work[i].area.empty()) coverItems.push_back(i);
    }
    const CoverGrid grid(work, coverItems, region);
    const CoverGrid* covers = coverItems.empty() ? nullptr : &grid;
    runInParallel(count, threads, [&](int index) {
        const size_t i = static_cast<size_t>(index);
        work[i].strokeLines = visible(std::move(work[i].strokeLines), i, regionArea, region, covers);
        work[i].fillLines = visible(std::move(work[i].fillLines), i, regionArea, region, covers);
    });

    PenChooser pens(document.swatches(), settings.pens);
    for (size_t i = 0; i < items.size(); ++i) {
        auto add = [&](const SLColour& colour, std::vector<Polyline>& lines) {
            if (lines.empty()) return;
            std::vector<Polyline>& paths = pens.layers()[pens.penFor(colour)].paths;
            for (Polyline& line : lines) paths.push_back(std::move(line));
        };
        add(items[i].strokeColour, work[i].strokeLines);
        add(items[i].fillColour, work[i].fillLines);
    }
    plot.pens = pens.takeLayers();

    const PlotPoint home{0, 0};
    const int64_t joinTolerance = std::llround(settings.joinToleranceMm * 1000.0);
    const int pensCount = static_cast<int>(plot.pens.size());
    const int penThreads = settings.threads > 0 ? settings.threads : workersFor(pensCount);
    std::vector<double> before(plot.pens.size()), after(plot.pens.size());
    std::vector<size_t> pathsBefore(plot.pens.size());
    runInParallel(static_cast<int>(plot.pens.size()), penThreads, [&](int index) {
        const size_t p = static_cast<size_t>(index);
        std::vector<Polyline>& paths = plot.pens[p].paths;
        before[p] = travelUm(paths, home);
        pathsBefore[p] = paths.size();
        paths = joinPaths(std::move(paths), joinTolerance);
        orderPaths(paths, home);
        after[p] = travelUm(paths, home);
    });
    plot.stats.pens = plot.pens.size();
    for (size_t p = 0; p < plot.pens.size(); ++p) {
        plot.stats.travelBeforeMm += before[p] / 1000.0;
        plot.stats.travelAfterMm += after[p] / 1000.0;
        plot.stats.pathsBefore += pathsBefore[p];
        plot.stats.pathsAfter += plot.pens[p].paths.size();
        for (const Polyline& path : plot.pens[p].paths) plot.stats.penDownMm += lengthUm(path) / 1000.0;
    }
    return plot;
}

}  // namespace sl::host
