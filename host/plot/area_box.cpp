/*
 * Reduces polylines to an axis-aligned bounding box and tests two boxes for contact, a cheap check
 * before exact clipping.
 */
#include <algorithm>

#include "plot/area_ops.h"

namespace sl::host {

AreaBox boxOf(const std::vector<Polyline>& lines) {
    AreaBox box;
    for (const Polyline& line : lines) {
        for (const PlotPoint& p : line) {
            // The first point replaces the zero defaults, which would otherwise stretch every box
            // to the origin.
            if (box.empty) {
                box = AreaBox{p.x, p.y, p.x, p.y, false};
                continue;
            }
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.bottom = std::min(box.bottom, p.y);
            box.top = std::max(box.top, p.y);
        }
    }
    return box;
}

bool meets(const AreaBox& a, const AreaBox& b) {
    return !a.empty && !b.empty && a.left <= b.right && b.left <= a.right &&
           a.bottom <= b.top && b.bottom <= a.top;
}

}  // namespace sl::host
