// The stroke's band over Clipper's ClipperOffset. A pen drawn through its own map is widened
// in the pen's space, its points scaled up there by the map's largest stretch so that
// rounding to Clipper's integers costs no more than a micrometre back on the page.
#include <clipper.hpp>

#include <algorithm>
#include <cmath>

#include "plot/stroke_band.h"

namespace sl::host {

namespace {

namespace cl = ClipperLib;

cl::JoinType joinOf(const StrokePen& pen) {
    if (pen.join == SL_JOIN_ROUND) return cl::jtRound;
    if (pen.join == SL_JOIN_BEVEL || pen.miterLimit <= 1.0) return cl::jtSquare;
    return cl::jtMiter;
}

cl::EndType endOf(const StrokePen& pen) {
    if (pen.cap == SL_CAP_ROUND) return cl::etOpenRound;
    if (pen.cap == SL_CAP_SQUARE) return cl::etOpenSquare;
    return cl::etOpenButt;
}

}  // namespace

Area strokeBand(const std::vector<StrokePiece>& pieces, const StrokePen& pen, double arcToleranceUm) {
    if (!(pen.widthUm > 0.0) || pieces.empty()) return {};
    double scale = 1.0;
    if (pen.ownSpace) {
        const auto& m = pen.space;
        scale = std::clamp(std::max(std::hypot(m[0], m[1]), std::hypot(m[2], m[3])), 1.0, 1.0e4);
    }
    auto toPen = [&](const PlotPoint& p) {
        if (!pen.ownSpace) return cl::IntPoint(p.x, p.y);
        const auto& m = pen.inverse;
        const double x = static_cast<double>(p.x), y = static_cast<double>(p.y);
        return cl::IntPoint(std::llround((m[0] * x + m[2] * y) * scale),
                            std::llround((m[1] * x + m[3] * y) * scale));
    };
    auto toPage = [&](const cl::IntPoint& q) {
        if (!pen.ownSpace) return PlotPoint{q.X, q.Y};
        const auto& m = pen.space;
        const double x = static_cast<double>(q.X) / scale, y = static_cast<double>(q.Y) / scale;
        return PlotPoint{std::llround(m[0] * x + m[2] * y), std::llround(m[1] * x + m[3] * y)};
    };
    const cl::JoinType join = joinOf(pen);
    cl::ClipperOffset offset(pen.miterLimit, std::max(arcToleranceUm * scale, 0.25));
    for (const StrokePiece& piece : pieces) {
        cl::Path path;
        path.reserve(piece.line.size());
        for (const PlotPoint& p : piece.line) path.push_back(toPen(p));
        if (piece.closed) {
            if (path.size() >= 2 && path.front() == path.back()) path.pop_back();
            offset.AddPath(path, join, cl::etClosedLine);
        } else if (path.size() == 1 || std::all_of(path.begin(), path.end(),
                                                    [&](const cl::IntPoint& q) { return q == path.front(); })) {
            // A dot: ClipperOffset makes a disc of a lone point under a round join and a
            // square under any other; a butt cap paints nothing there.
            if (pen.cap == SL_CAP_BUTT) continue;
            offset.AddPath(cl::Path{path.front()}, pen.cap == SL_CAP_ROUND ? cl::jtRound : cl::jtSquare,
                           cl::etOpenSquare);
        } else {
            offset.AddPath(path, join, endOf(pen));
        }
    }
    cl::Paths solution;
    offset.Execute(solution, pen.widthUm * scale / 2.0);
    // A map that mirrors (an imported SVG's flipped y, say) turns the rings round: they are
    // turned back, so that outer rings stay counter-clockwise and the band winds once about
    // what it covers, as the covers' union needs.
    const auto& m = pen.space;
    const bool mirrors = pen.ownSpace && m[0] * m[3] - m[1] * m[2] < 0.0;
    Area band;
    band.reserve(solution.size());
    for (const cl::Path& ring : solution) {
        if (ring.size() < 3) continue;
        Polyline line;
        line.reserve(ring.size());
        for (const cl::IntPoint& q : ring) line.push_back(toPage(q));
        if (mirrors) std::reverse(line.begin(), line.end());
        band.push_back(std::move(line));
    }
    return band;
}

}  // namespace sl::host
