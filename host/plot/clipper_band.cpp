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

// Whether ClipperOffset would square off a corner of the path that the screen bevels: every
// corner under a bevel join, and a miter corner past the limit (a miter's length over the
// width is 1 / cos of half the turn; Clipper also takes limits below 2 as 2).
bool bevelsCorners(const cl::Path& path, bool closed, const StrokePen& pen) {
    if (pen.join == SL_JOIN_ROUND || path.size() < 3) return false;
    if (pen.join == SL_JOIN_BEVEL) return true;
    const double least = 2.0 / (pen.miterLimit * pen.miterLimit);  // 1 + cos of the turn
    const size_t n = path.size();
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
        const cl::IntPoint& a = path[(i + n - 1) % n];
        const cl::IntPoint& v = path[i];
        const cl::IntPoint& b = path[(i + 1) % n];
        const double ax = static_cast<double>(v.X - a.X), ay = static_cast<double>(v.Y - a.Y);
        const double bx = static_cast<double>(b.X - v.X), by = static_cast<double>(b.Y - v.Y);
        const double cosTurn = (ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by));
        if (1.0 + cosTurn < least) return true;
    }
    return false;
}

cl::IntPoint pointAt(const cl::IntPoint& v, double dx, double dy) {
    return cl::IntPoint(std::llround(static_cast<double>(v.X) + dx), std::llround(static_cast<double>(v.Y) + dy));
}

void addPolygon(cl::Path polygon, cl::Paths& polygons) {
    if (!cl::Orientation(polygon)) std::reverse(polygon.begin(), polygon.end());
    polygons.push_back(std::move(polygon));
}

// The band of a path whose corners the screen bevels, built as cairo builds a stroke: each
// segment's rectangle (ClipperOffset of the segment alone, butt ended), on the outer side of
// each corner the bevel's triangle or, within the miter limit, the miter's quadrilateral, and
// the caps at the ends of an open path. The segments go to `offset`, the corners to `polygons`,
// to be united with it.
void addByParts(const cl::Path& path, bool closed, const StrokePen& pen, double half, cl::ClipperOffset& offset,
                cl::Paths& polygons) {
    const size_t n = path.size();
    auto unit = [](const cl::IntPoint& from, const cl::IntPoint& to, double& x, double& y) {
        x = static_cast<double>(to.X - from.X);
        y = static_cast<double>(to.Y - from.Y);
        const double length = std::hypot(x, y);
        x /= length;
        y /= length;
    };
    for (size_t i = 0; i + 1 < n; ++i) offset.AddPath(cl::Path{path[i], path[i + 1]}, cl::jtSquare, cl::etOpenButt);
    if (closed) offset.AddPath(cl::Path{path[n - 1], path[0]}, cl::jtSquare, cl::etOpenButt);
    const double least = 2.0 / (pen.miterLimit * pen.miterLimit);
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
        const cl::IntPoint& v = path[i];
        double ax, ay, bx, by;
        unit(path[(i + n - 1) % n], v, ax, ay);
        unit(v, path[(i + 1) % n], bx, by);
        const double turn = ax * by - ay * bx, cosTurn = ax * bx + ay * by;
        if (turn == 0.0) continue;  // straight on, or back the same way (the ends meet flat)
        // The outer side: right of a left turn, left of a right one.
        const double side = turn > 0.0 ? -1.0 : 1.0;
        const double ox = -ay * side, oy = ax * side, px = -by * side, py = bx * side;
        const cl::IntPoint a = pointAt(v, ox * half, oy * half), b = pointAt(v, px * half, py * half);
        if (pen.join == SL_JOIN_MITER && 1.0 + cosTurn >= least) {
            const double reach = half / (1.0 + cosTurn);
            addPolygon({v, a, pointAt(v, (ox + px) * reach, (oy + py) * reach), b}, polygons);
        } else {
            addPolygon({v, a, b}, polygons);
        }
    }
    if (closed) return;
    auto cap = [&](const cl::IntPoint& end, const cl::IntPoint& inward) {
        if (pen.cap == SL_CAP_ROUND) {
            offset.AddPath(cl::Path{end}, cl::jtRound, cl::etOpenRound);
        } else if (pen.cap == SL_CAP_SQUARE) {
            double x, y;
            unit(inward, end, x, y);
            offset.AddPath(cl::Path{end, pointAt(end, x * half, y * half)}, cl::jtSquare, cl::etOpenButt);
        }
    };
    cap(path.front(), path[1]);
    cap(path.back(), path[n - 2]);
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
    const double half = pen.widthUm * scale / 2.0;
    cl::ClipperOffset offset(pen.miterLimit, std::max(arcToleranceUm * scale, 0.25));
    cl::Paths corners;
    for (const StrokePiece& piece : pieces) {
        cl::Path path;
        path.reserve(piece.line.size());
        for (const PlotPoint& p : piece.line) {
            const cl::IntPoint q = toPen(p);
            if (path.empty() || !(path.back() == q)) path.push_back(q);
        }
        if (piece.closed && path.size() >= 2 && path.front() == path.back()) path.pop_back();
        if (path.size() >= 2 && bevelsCorners(path, piece.closed, pen)) {
            addByParts(path, piece.closed, pen, half, offset, corners);
        } else if (piece.closed) {
            offset.AddPath(path, join, cl::etClosedLine);
        } else if (path.size() == 1) {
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
    offset.Execute(solution, half);
    if (!corners.empty()) {
        cl::Clipper unite;
        unite.AddPaths(solution, cl::ptSubject, true);
        unite.AddPaths(corners, cl::ptSubject, true);
        unite.Execute(cl::ctUnion, solution, cl::pftNonZero, cl::pftNonZero);
    }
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
