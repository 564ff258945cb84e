// Walks a path's Bezier segments as drawing commands, the one conversion the SVG writer and
// the cairo renderer share. Segment i joins anchor i-1 (leaving by its out-handle) to anchor i
// (arriving by its in-handle); a closed path also joins the last anchor back to the first.
// A piece whose two handles sit on their anchors is a straight line.
#pragma once

#include <vector>

#include "sl_types.h"

namespace sl::host {

// Sink needs moveTo(x, y), lineTo(x, y), curveTo(x1, y1, x2, y2, x, y) and close().
template <class Sink>
void tracePath(const std::vector<SLPathSegment>& segments, bool closed, Sink& sink) {
    if (segments.empty()) return;
    auto piece = [&sink](const SLPathSegment& from, const SLPathSegment& to) {
        const bool straight = from.out.h == from.p.h && from.out.v == from.p.v &&
                              to.in.h == to.p.h && to.in.v == to.p.v;
        if (straight) {
            sink.lineTo(to.p.h, to.p.v);
        } else {
            sink.curveTo(from.out.h, from.out.v, to.in.h, to.in.v, to.p.h, to.p.v);
        }
    };
    sink.moveTo(segments.front().p.h, segments.front().p.v);
    for (size_t i = 1; i < segments.size(); ++i) piece(segments[i - 1], segments[i]);
    if (closed) {
        const SLPathSegment& last = segments.back();
        const SLPathSegment& first = segments.front();
        const bool straight = last.out.h == last.p.h && last.out.v == last.p.v &&
                              first.in.h == first.p.h && first.in.v == first.p.v;
        // The closing command draws the straight return by itself.
        if (!straight) piece(last, first);
        sink.close();
    }
}

}  // namespace sl::host
