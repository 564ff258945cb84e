#include "plot/plot.h"

#include <algorithm>
#include <cmath>

#include "platform/parallel.h"
#include "plot/area_ops.h"
#include "plot/path_order.h"
#include "plot/pens.h"
#include "plot/plot_scene.h"
#include "plot/stroke_band.h"

namespace sl::host {

namespace {

// What one object draws and hides, before and after the objects above it have their say.
struct ItemWork {
    Area area;                          // the filled region, when filled
    Area band;                          // the region its stroke paints, when that hides
    Area cover;                         // what it hides of the objects below: area and band
    // Boxes that together hold the cover: the filled area's, and one about each run of a few
    // points along the stroke, so a long slanting stroke claims only the cells along it.
    std::vector<AreaBox> coverBoxes;
    AreaBox coverBox;  // the whole cover's
    std::vector<Polyline> strokeLines;  // in the stroke's colour: the path or its dashes
    std::vector<Polyline> fillLines;    // hatch or outline, in the fill's colour
};

bool meetsOne(const std::vector<AreaBox>& boxes, const AreaBox& box) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const AreaBox& b) { return meets(b, box); });
}

// The covers (opaque fills and hiding strokes) by the cells of the page they reach, so an object asks only those near it.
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
            for (const AreaBox& box : work[i].coverBoxes) {
                if (!cellsOf(box, x0, y0, x1, y1)) continue;
                for (int64_t y = y0; y <= y1; ++y) {
                    for (int64_t x = x0; x <= x1; ++x) {
                        std::vector<size_t>& cell = cells_[static_cast<size_t>(y * side_ + x)];
                        if (cell.empty() || cell.back() != i) cell.push_back(i);
                    }
                }
            }
        }
    }

    // The covers above object `item` (later in paint order) whose box meets the box of some
    // piece of `lines`: pieces of at most a cell, so a long slanting line asks only the
    // cells along it, not every cell of its box.
    std::vector<CoverRef> coversAbove(size_t item, const std::vector<Polyline>& lines) const {
        // Each cover found once, however many cells and pieces meet it: a mark per cover for
        // this thread, this call's number in it.
        thread_local std::vector<uint64_t> marks;
        thread_local uint64_t call = 0;
        if (marks.size() < work_.size()) marks.assign(work_.size(), 0);
        ++call;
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
                        if (marks[*it] != call && meetsOne(work_[*it].coverBoxes, box)) {
                            marks[*it] = call;
                            found.push_back(*it);
                        }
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
        std::vector<CoverRef> areas;
        areas.reserve(found.size());
        for (const size_t i : found) areas.push_back(CoverRef{&work_[i].cover, work_[i].coverBox, !work_[i].band.empty()});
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

// Boxes about runs of the stroke's pieces, each grown by as far as the band reaches from
// the path: half the width, times the miter limit at a mitered corner, and a square cap's
// corner lies half the width times the square root of 2 away.
void addBandBoxes(const std::vector<StrokePiece>& pieces, const StrokePen& pen, std::vector<AreaBox>& boxes) {
    const double half = widestWidthUm(pen) / 2.0;
    const double reach = half * std::max(pen.join == SL_JOIN_MITER ? pen.miterLimit : 1.0, 1.5) + 2.0;
    const int64_t grow = static_cast<int64_t>(std::ceil(reach));
    constexpr size_t kRun = 8;
    for (const StrokePiece& piece : pieces) {
        for (size_t first = 0; first < piece.line.size(); first += kRun - 1) {
            const size_t end = std::min(piece.line.size(), first + kRun);
            AreaBox box = boxOf({Polyline(piece.line.begin() + static_cast<std::ptrdiff_t>(first),
                                          piece.line.begin() + static_cast<std::ptrdiff_t>(end))});
            box.left -= grow;
            box.bottom -= grow;
            box.right += grow;
            box.top += grow;
            boxes.push_back(box);
            if (end == piece.line.size()) break;
        }
    }
}

// The stroke's lines, the path or its dashes, and the band it paints when it hides what lies
// beneath (`hidesAbove` is the narrowest stroke that does; below 0, none). A stroke no wider
// than the plotter's pen hides nothing: the pen drawing its centre line covers at least that
// band of what was drawn before, so cutting the lines beneath would only break them into
// more pieces and pen lifts for nothing the plot could show. A hairline is such a stroke.
void strokeOf(const SceneItem& item, const FlattenBox& keep, double tolerance, double hidesAbove,
              ItemWork& w) {
    const StrokePen pen = strokePenOf(item.stroke, item.strokeSpace, tolerance);
    const double reach = widestWidthUm(pen) / 2.0 + tolerance;
    const FlattenBox near{keep.left - reach, keep.bottom - reach, keep.right + reach, keep.top + reach};
    std::vector<StrokePiece> pieces;
    for (size_t k = 0; k < item.outlines.size(); ++k) {
        std::vector<StrokePiece> more = strokePieces(item.outlines[k], item.closed[k], pen, near);
        for (StrokePiece& piece : more) pieces.push_back(std::move(piece));
    }
    for (const StrokePiece& piece : pieces) {
        if (piece.line.size() >= 2) {
            w.strokeLines.push_back(piece.line);
        } else if (pen.cap != SL_CAP_BUTT) {
            w.strokeLines.push_back(Polyline{piece.line[0], piece.line[0]});  // a dot
        }
    }
    if (hidesAbove >= 0.0 && item.opaque && narrowestWidthUm(pen) > hidesAbove) {
        w.band = strokeBand(pieces, pen, tolerance);
        if (!w.band.empty()) addBandBoxes(pieces, pen, w.coverBoxes);
    }
}

bool inside(const AreaBox& box, const AreaBox& region) {
    return !box.empty && box.left >= region.left && box.right <= region.right &&
           box.bottom >= region.bottom && box.top <= region.top;
}

bool isDot(const Polyline& line) { return line.size() == 2 && line[0] == line[1]; }

// The part of `lines` the plot shows: cut to the region, then out of `own` (the object's
// own stroke over its hatch) and the covers above. A dot (a dash of no length under a round
// or square cap) stays whole or goes: Clipper drops a path of no length, so it is asked
// whether the point is covered.
std::vector<Polyline> visible(std::vector<Polyline> lines, size_t item, const Area& regionArea,
                              const AreaBox& region, const CoverGrid* covers, const Area* own = nullptr) {
    if (lines.empty()) return lines;
    std::vector<Polyline> dots;
    if (std::any_of(lines.begin(), lines.end(), isDot)) {
        std::vector<Polyline> rest;
        for (Polyline& line : lines) (isDot(line) ? dots : rest).push_back(std::move(line));
        lines = std::move(rest);
    }
    if (!inside(boxOf(lines), region)) lines = clipLines(lines, regionArea);
    if (own != nullptr && !own->empty() && !lines.empty()) lines = cutLines(lines, {CoverRef{own, boxOf(*own), true}});
    if (covers != nullptr && !lines.empty()) {
        const std::vector<CoverRef> above = covers->coversAbove(item, lines);
        if (!above.empty()) lines = cutLines(lines, above);
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const Polyline& p) { return p.size() < 2 || lengthUm(p) <= 0.0; }),
                lines.end());
    for (Polyline& dot : dots) {
        const PlotPoint p = dot.front();
        if (p.x < region.left || p.x > region.right || p.y < region.bottom || p.y > region.top) continue;
        if (own != nullptr && coversPoint({own}, p)) continue;
        if (covers != nullptr) {
            std::vector<const Area*> above;
            for (const CoverRef& cover : covers->coversAbove(item, {dot})) above.push_back(cover.area);
            if (coversPoint(above, p)) continue;
        }
        lines.push_back(std::move(dot));
    }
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

    const double penWidth = settings.penWidthMm * 1000.0;
    std::vector<ItemWork> work(items.size());
    runInParallel(count, threads, [&](int index) {
        const SceneItem& item = items[static_cast<size_t>(index)];
        ItemWork& w = work[static_cast<size_t>(index)];
        if (item.stroked) strokeOf(item, keep, tolerance, settings.occlude ? penWidth : -1.0, w);
        if (item.filled) {
            w.area = plainArea(item.outlines, item.evenOdd);
            if (settings.hatchMm) {
                w.fillLines = hatchArea(w.area, *settings.hatchMm * 1000.0, settings.hatchAngleDegrees, region);
            } else if (!item.stroked) {
                w.fillLines = areaOutline(w.area);
            }
        }
        if (settings.occlude && item.opaque) {
            if (item.filled && !w.area.empty()) {
                w.cover = w.area;
                w.coverBoxes.push_back(boxOf(w.area));
            }
            if (w.cover.empty()) {
                w.cover = w.band;
            } else if (!w.band.empty()) {
                // One plain area of fill and band: the band's inner edge lies inside the
                // fill, and every cut against the cover would carry its edges for nothing.
                std::vector<Polyline> rings = w.cover;
                rings.insert(rings.end(), w.band.begin(), w.band.end());
                w.cover = plainArea(rings, false);
            }
            w.coverBox = boxOf(w.cover);
        }
    });

    std::vector<size_t> coverItems;
    if (settings.occlude) {
        for (size_t i = 0; i < items.size(); ++i)
            if (!work[i].cover.empty()) coverItems.push_back(i);
    }
    const CoverGrid grid(work, coverItems, region);
    const CoverGrid* covers = coverItems.empty() ? nullptr : &grid;
    runInParallel(count, threads, [&](int index) {
        const size_t i = static_cast<size_t>(index);
        work[i].strokeLines = visible(std::move(work[i].strokeLines), i, regionArea, region, covers);
        work[i].fillLines = visible(std::move(work[i].fillLines), i, regionArea, region, covers,
                                    items[i].opaque ? &work[i].band : nullptr);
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
