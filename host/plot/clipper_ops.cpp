// The plot's clipping over Clipper (libpolyclipping). Open paths are clipped as subjects
// against closed clip polygons, which Clipper returns through a PolyTree.
#include <clipper.hpp>

#include <algorithm>
#include <cmath>

#include "plot/area_ops.h"

namespace sl::host {

namespace {

namespace cl = ClipperLib;

cl::Path toPath(const Polyline& line) {
    cl::Path path;
    path.reserve(line.size());
    for (const PlotPoint& p : line) path.emplace_back(p.x, p.y);
    return path;
}

Polyline toPolyline(const cl::Path& path) {
    Polyline line;
    line.reserve(path.size());
    for (const cl::IntPoint& p : path) line.push_back(PlotPoint{p.X, p.Y});
    return line;
}

std::vector<Polyline> toPolylines(const cl::Paths& paths) {
    std::vector<Polyline> lines;
    lines.reserve(paths.size());
    for (const cl::Path& path : paths) {
        if (path.size() >= 2) lines.push_back(toPolyline(path));
    }
    return lines;
}

// One clip with the open `lines` as subjects and the areas' rings as closed clips, the
// non-zero rule making the clips one region.
std::vector<Polyline> clipOpen(const std::vector<Polyline>& lines,
                               const std::vector<const Area*>& clips, cl::ClipType type) {
    cl::Clipper clipper;
    for (const Polyline& line : lines) {
        if (line.size() >= 2) clipper.AddPath(toPath(line), cl::ptSubject, false);
    }
    for (const Area* area : clips) {
        for (const Polyline& ring : *area) {
            if (ring.size() >= 3) clipper.AddPath(toPath(ring), cl::ptClip, true);
        }
    }
    cl::PolyTree tree;
    clipper.Execute(type, tree, cl::pftNonZero, cl::pftNonZero);
    cl::Paths open;
    cl::OpenPathsFromPolyTree(tree, open);
    return toPolylines(open);
}

// Exact tests on the plot's integers: within this reach the products of coordinate
// differences stay below 2^53, exact in a double.
constexpr int64_t kExactReach = int64_t{1} << 25;  // 33 m in micrometres

bool exactRange(const AreaBox& box) {
    return box.left > -kExactReach && box.right < kExactReach && box.bottom > -kExactReach &&
           box.top < kExactReach;
}

int side(const PlotPoint& a, const PlotPoint& b, const PlotPoint& c) {
    const double cross = static_cast<double>(b.x - a.x) * static_cast<double>(c.y - a.y) -
                         static_cast<double>(b.y - a.y) * static_cast<double>(c.x - a.x);
    return (cross > 0.0) - (cross < 0.0);
}

bool within(const PlotPoint& a, const PlotPoint& b, const PlotPoint& c) {  // c on line ab
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

// Whether the closed segments pq and ab have a point in common.
bool touch(const PlotPoint& p, const PlotPoint& q, const PlotPoint& a, const PlotPoint& b) {
    if (std::max(p.x, q.x) < std::min(a.x, b.x) || std::max(a.x, b.x) < std::min(p.x, q.x) ||
        std::max(p.y, q.y) < std::min(a.y, b.y) || std::max(a.y, b.y) < std::min(p.y, q.y))
        return false;
    const int d1 = side(a, b, p), d2 = side(a, b, q), d3 = side(p, q, a), d4 = side(p, q, b);
    if (d1 != d2 && d3 != d4 && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0) return true;
    return (d1 == 0 && within(a, b, p)) || (d2 == 0 && within(a, b, q)) || (d3 == 0 && within(p, q, a)) ||
           (d4 == 0 && within(p, q, b));
}

enum class Contact { outside, inside, crossing };

// Where a piece lies against an area: wholly outside, wholly inside (it meets no edge, and
// its first point is covered), or across or on an edge, which only the clip can settle.
Contact contactOf(const Polyline& piece, const Area& area, const AreaBox& areaBox) {
    const AreaBox box = boxOf({piece});
    if (!meets(box, areaBox)) return Contact::outside;
    if (!exactRange(box) || !exactRange(areaBox)) return Contact::crossing;
    for (const Polyline& ring : area) {
        for (size_t k = 0; k < ring.size(); ++k) {
            const PlotPoint& a = ring[k];
            const PlotPoint& b = ring[(k + 1) % ring.size()];
            if (std::max(a.x, b.x) < box.left || std::min(a.x, b.x) > box.right ||
                std::max(a.y, b.y) < box.bottom || std::min(a.y, b.y) > box.top)
                continue;
            for (size_t i = 1; i < piece.size(); ++i)
                if (touch(piece[i - 1], piece[i], a, b)) return Contact::crossing;
        }
    }
    int winding = 0;
    const cl::IntPoint first(piece.front().x, piece.front().y);
    for (const Polyline& ring : area) {
        if (ring.size() < 3) continue;
        const cl::Path path = toPath(ring);
        if (cl::PointInPolygon(first, path) == 1) winding += cl::Orientation(path) ? 1 : -1;
    }
    return winding > 0 ? Contact::inside : Contact::outside;
}

// `lines` less one area: the pieces that meet no edge of it are kept or dropped whole, so
// only those across an edge go through Clipper's sweep.
std::vector<Polyline> cutByOne(std::vector<Polyline> lines, const Area& area, const AreaBox& areaBox) {
    std::vector<Polyline> kept, across;
    for (Polyline& piece : lines) {
        switch (contactOf(piece, area, areaBox)) {
            case Contact::outside: kept.push_back(std::move(piece)); break;
            case Contact::inside: break;
            case Contact::crossing: across.push_back(std::move(piece)); break;
        }
    }
    if (!across.empty()) {
        std::vector<Polyline> cut = clipOpen(across, {&area}, cl::ctDifference);
        for (Polyline& piece : cut) kept.push_back(std::move(piece));
    }
    return kept;
}

}  // namespace

bool clippingAvailable() { return true; }

Area plainArea(const std::vector<Polyline>& outlines, bool evenOdd) {
    cl::Paths rings;
    rings.reserve(outlines.size());
    for (const Polyline& line : outlines) {
        cl::Path ring = toPath(line);
        if (ring.size() >= 2 && ring.front() == ring.back()) ring.pop_back();
        if (ring.size() >= 3) rings.push_back(std::move(ring));
    }
    if (rings.empty()) return {};
    cl::Clipper clipper;
    clipper.AddPaths(rings, cl::ptSubject, true);
    cl::Paths solution;
    const cl::PolyFillType rule = evenOdd ? cl::pftEvenOdd : cl::pftNonZero;
    clipper.Execute(cl::ctUnion, solution, rule, rule);
    Area area;
    area.reserve(solution.size());
    for (const cl::Path& ring : solution) {
        if (ring.size() >= 3) area.push_back(toPolyline(ring));
    }
    return area;
}

std::vector<Polyline> areaOutline(const Area& area) {
    std::vector<Polyline> lines;
    lines.reserve(area.size());
    for (const Polyline& ring : area) {
        Polyline line = ring;
        line.push_back(ring.front());
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<Polyline> hatchArea(const Area& area, double spacingUm, double angleDegrees,
                                const AreaBox& within) {
    AreaBox box = boxOf(area);
    if (!meets(box, within)) return {};
    box.left = std::max(box.left, within.left);
    box.right = std::min(box.right, within.right);
    box.bottom = std::max(box.bottom, within.bottom);
    box.top = std::min(box.top, within.top);
    const double angle = angleDegrees * (3.14159265358979323846 / 180.0);
    const double dx = std::cos(angle), dy = std::sin(angle);  // along the lines
    const double nx = -dy, ny = dx;                            // across them
    double low = 0, high = 0, first = 0, last = 0;
    bool any = false;
    for (const int64_t x : {box.left, box.right}) {
        for (const int64_t y : {box.bottom, box.top}) {
            const double across = static_cast<double>(x) * nx + static_cast<double>(y) * ny;
            const double along = static_cast<double>(x) * dx + static_cast<double>(y) * dy;
            if (!any) {
                low = high = across;
                first = last = along;
                any = true;
            }
            low = std::min(low, across);
            high = std::max(high, across);
            first = std::min(first, along);
            last = std::max(last, along);
        }
    }
    first -= 1.0;
    last += 1.0;
    std::vector<Polyline> lines;
    for (double k = std::ceil(low / spacingUm); k * spacingUm <= high; k += 1.0) {
        const double offset = k * spacingUm;
        const double ox = offset * nx, oy = offset * ny;
        lines.push_back(Polyline{
            PlotPoint{std::llround(ox + first * dx), std::llround(oy + first * dy)},
            PlotPoint{std::llround(ox + last * dx), std::llround(oy + last * dy)}});
    }
    if (lines.empty()) return {};
    return clipOpen(lines, {&area}, cl::ctIntersection);
}

std::vector<Polyline> clipLines(const std::vector<Polyline>& lines, const Area& inside) {
    if (lines.empty()) return {};
    return clipOpen(lines, {&inside}, cl::ctIntersection);
}

// A few covers at a time: Clipper's sweep costs more than linearly in the edges it holds at
// once, and what one batch cuts away the next need not look at. The batches go from the
// nearest cover above upwards, so the lines left shrink fastest where covers pile up. Up to
// eight filled areas go in one batch; a cover with a stroke's band goes alone: bands come
// many to an object's neighbourhood, each cuts off little, and the lines they leave are
// often gone after the first few, before a larger batch would have been done. Alone, the
// pieces a cover holds whole or misses are settled without Clipper.
std::vector<Polyline> cutLines(const std::vector<Polyline>& lines, const std::vector<CoverRef>& covers) {
    if (lines.empty() || covers.empty()) return lines;
    constexpr size_t kBatch = 8;
    std::vector<Polyline> left = lines;
    for (size_t first = 0; first < covers.size() && !left.empty();) {
        size_t end = first + 1;
        if (!covers[first].alone)
            while (end < covers.size() && end < first + kBatch && !covers[end].alone) ++end;
        const AreaBox reach = boxOf(left);
        if (covers[first].alone) {
            if (meets(covers[first].box, reach)) left = cutByOne(std::move(left), *covers[first].area, covers[first].box);
            first = end;
            continue;
        }
        std::vector<const Area*> batch;
        for (size_t i = first; i < end; ++i)
            if (meets(covers[i].box, reach)) batch.push_back(covers[i].area);
        if (!batch.empty()) left = clipOpen(left, batch, cl::ctDifference);
        first = end;
    }
    return left;
}

// The winding number of the rings about the point: a cover's fill and band each wind once
// about what they cover (outer rings counter-clockwise, holes clockwise), so a point is
// covered where the sum is above 0.
bool coversPoint(const std::vector<const Area*>& covers, const PlotPoint& point) {
    const cl::IntPoint at(point.x, point.y);
    int winding = 0;
    for (const Area* area : covers) {
        for (const Polyline& ring : *area) {
            if (ring.size() < 3) continue;
            const cl::Path path = toPath(ring);
            if (cl::PointInPolygon(at, path) == 1) winding += cl::Orientation(path) ? 1 : -1;
        }
    }
    return winding > 0;
}

}  // namespace sl::host
