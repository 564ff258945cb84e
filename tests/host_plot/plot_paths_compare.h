// Sets of plotted paths compared whatever their order and direction.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "plot/plot_types.h"

namespace sl::plot_test {

using host::PlotPoint;
using host::Polyline;

inline bool before(const Polyline& a, const Polyline& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const PlotPoint& u, const PlotPoint& v) {
                                            return u.x != v.x ? u.x < v.x : u.y < v.y;
                                        });
}

// A polyline the same whichever way it is drawn (and a loop wherever it starts), to compare
// sets of paths.
inline Polyline canonical(Polyline p) {
    if (p.size() > 2 && p.front() == p.back()) {
        p.pop_back();
        const auto least = std::min_element(p.begin(), p.end(), [](const PlotPoint& u, const PlotPoint& v) {
            return u.x != v.x ? u.x < v.x : u.y < v.y;
        });
        std::rotate(p.begin(), least, p.end());
        Polyline r{p.front()};
        r.insert(r.end(), p.rbegin(), p.rend() - 1);
        if (before(r, p)) p = r;
        p.push_back(p.front());
        return p;
    }
    Polyline r(p.rbegin(), p.rend());
    return before(r, p) ? r : p;
}

// Equal within the micrometre that clipping rounds the points where lines are cut to, or
// within `within` micrometres where the geometry is itself approximated (round caps).
inline bool near(const std::vector<Polyline>& a, const std::vector<Polyline>& b, int64_t within = 1) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (size_t k = 0; k < a[i].size(); ++k)
            if (std::llabs(a[i][k].x - b[i][k].x) > within || std::llabs(a[i][k].y - b[i][k].y) > within) return false;
    }
    return true;
}

inline std::vector<Polyline> canonical(std::vector<Polyline> paths) {
    for (Polyline& p : paths) p = canonical(std::move(p));
    std::sort(paths.begin(), paths.end(), before);
    return paths;
}

inline std::string show(const std::vector<Polyline>& paths) {
    std::string text;
    for (const Polyline& p : paths) {
        text += "[";
        for (const PlotPoint& q : p) text += "(" + std::to_string(q.x) + "," + std::to_string(q.y) + ")";
        text += "] ";
    }
    return text;
}

}  // namespace sl::plot_test
