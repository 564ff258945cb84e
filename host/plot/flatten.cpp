/*
 * Turns a path of cubic segments into a polyline in whole micrometres. Each point and handle is
 * converted from points and checked for reach before anything is laid; then each segment adds its
 * end, preceded by intermediate points if it curves. Curves that cannot touch the `keep` box are
 * laid as one chord. An empty path succeeds with an empty line, and a refused one also leaves
 * `out` empty.
 */
#include "plot/flatten.h"

#include <algorithm>
#include <cmath>

namespace sl::host {

namespace {

struct Pt {
    double x, y;
};

Pt toMicrons(SLRealPoint p) {
    return Pt{static_cast<double>(p.h) * kMicronsPerPoint,
              static_cast<double>(p.v) * kMicronsPerPoint};
}

// A NaN coordinate fails these comparisons too, so it is refused before it can reach llround.
bool inReach(const Pt& p) {
    return std::fabs(p.x) <= kPlotReachUm && std::fabs(p.y) <= kPlotReachUm;
}

// Points are compared after rounding, so steps shorter than a micrometre leave no repeated points.
void append(Polyline& out, const Pt& p) {
    const PlotPoint q{std::llround(p.x), std::llround(p.y)};
    if (out.empty() || !(out.back() == q)) out.push_back(q);
}

// A cubic stays within the hull of its control points, so if their box misses `box`, both the
// curve and its chord do.
bool outside(const Pt (&c)[4], const FlattenBox& box) {
    double left = c[0].x, right = c[0].x, bottom = c[0].y, top = c[0].y;
    for (const Pt& p : c) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return right < box.left || left > box.right || top < box.bottom || bottom > box.top;
}

// The pieces that keep a cubic within `tolerance` of its polyline: for a curve of degree 3
// the distance is at most 3/4 * max|P[i] - 2P[i+1] + P[i+2]| / n^2.
int piecesFor(const Pt (&c)[4], double tolerance) {
    double most = 0.0;
    for (int i = 0; i < 2; ++i) {
        const double dx = c[i].x - 2.0 * c[i + 1].x + c[i + 2].x;
        const double dy = c[i].y - 2.0 * c[i + 1].y + c[i + 2].y;
        most = std::max(most, std::sqrt(dx * dx + dy * dy));
    }
    // With `most` 1200 and tolerance 1, sqrt(900) gives 30 pieces; the clamp keeps at least one
    // and bounds the cost.
    const double n = std::ceil(std::sqrt(0.75 * most / tolerance));
    return static_cast<int>(std::clamp(n, 1.0, 4096.0));
}

void appendCubic(const Pt (&c)[4], double tolerance, const FlattenBox& keep, Polyline& out) {
    const int pieces = outside(c, keep) ? 1 : piecesFor(c, tolerance);
    for (int i = 1; i < pieces; ++i) {
        const double t = static_cast<double>(i) / pieces;
        const double u = 1.0 - t;
        const double a = u * u * u, b = 3.0 * u * u * t, d = 3.0 * u * t * t, e = t * t * t;
        append(out, Pt{a * c[0].x + b * c[1].x + d * c[2].x + e * c[3].x,
                       a * c[0].y + b * c[1].y + d * c[2].y + e * c[3].y});
    }
    // The end is taken as given, not evaluated, so the next segment starts exactly there.
    append(out, c[3]);
}

}  // namespace

bool flattenPath(const std::vector<SLPathSegment>& segments, bool closed, double toleranceUm,
                 const FlattenBox& keep, Polyline& out) {
    out.clear();
    if (segments.empty()) return true;
    for (const SLPathSegment& s : segments) {
        if (!inReach(toMicrons(s.p)) || !inReach(toMicrons(s.in)) || !inReach(toMicrons(s.out)))
            return false;
    }
    auto piece = [&](const SLPathSegment& from, const SLPathSegment& to) {
        // With both handles on their points the curve is a straight line, but its second
        // differences are not zero and would split it needlessly.
        const bool straight = from.out.h == from.p.h && from.out.v == from.p.v &&
                              to.in.h == to.p.h && to.in.v == to.p.v;
        if (straight) {
            append(out, toMicrons(to.p));
            return;
        }
        const Pt c[4] = {toMicrons(from.p), toMicrons(from.out), toMicrons(to.in),
                         toMicrons(to.p)};
        appendCubic(c, toleranceUm, keep, out);
    };
    append(out, toMicrons(segments.front().p));
    for (size_t i = 1; i < segments.size(); ++i) piece(segments[i - 1], segments[i]);
    // The closing segment uses the handles of the last and first points, so it may curve as well.
    if (closed) {
        piece(segments.back(), segments.front());
        if (!(out.back() == out.front())) out.push_back(out.front());
    }
    return true;
}

}  // namespace sl::host
