/*
 * Turns a stroke style and its linear map into the pen that the dash and band code read, and
 * measures how narrow or wide that pen gets on the page. Lengths are converted to micrometres
 * here, while the map stays apart in the pen, so widthUm and the dashes are still unstretched. The
 * two width functions apply the stretch themselves.
 */
#include "plot/stroke_pen.h"

#include <algorithm>
#include <cmath>

#include "plot/plot_types.h"

namespace sl::host {

namespace {

// The singular values of the map: how much it shrinks and stretches at most.
void stretches(const std::array<double, 4>& m, double& least, double& most) {
    const double a = m[0], b = m[1], c = m[2], d = m[3];
    // p is the sum of the squared singular values and det their product up to sign, so the squares
    // solve a quadratic. For {2, 0, 0, 3}: p 13, det 6, root 5, giving 3 and 2. The clamps keep
    // rounding from taking the root of a negative.
    const double p = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    const double root = std::sqrt(std::max(0.0, p * p - 4.0 * det * det));
    most = std::sqrt(std::max(0.0, (p + root) / 2.0));
    least = std::sqrt(std::max(0.0, (p - root) / 2.0));
}

}  // namespace

StrokePen strokePenOf(const SLStrokeStyle& stroke, const std::array<double, 4>& space,
                      double shortestPeriodUm) {
    StrokePen pen;
    pen.widthUm = std::max(0.0, static_cast<double>(stroke.width) * kMicronsPerPoint);
    pen.cap = stroke.cap;
    pen.join = stroke.join;
    pen.miterLimit = std::max(1.0, static_cast<double>(stroke.miterLimit));
    const double det = space[0] * space[3] - space[1] * space[2];
    if (space != std::array<double, 4>{1.0, 0.0, 0.0, 1.0} && std::fabs(det) > 1e-12) {
        pen.ownSpace = true;
        pen.space = space;
        pen.inverse = {space[3] / det, -space[1] / det, -space[2] / det, space[0] / det};
    }
    // A count outside the array's range reads no entries, which leaves the stroke solid.
    const int32_t count = stroke.dash.count > 0 && stroke.dash.count <= SL_DASH_MAX ? stroke.dash.count : 0;
    std::vector<double> dashes;
    double total = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const double length = std::max(0.0, static_cast<double>(stroke.dash.array[i]) * kMicronsPerPoint);
        dashes.push_back(length);
        total += length;
    }
    if (dashes.size() % 2 == 1) {
        dashes.insert(dashes.end(), dashes.begin(), dashes.end());
        total *= 2.0;
    }
    // Returning here leaves dashesUm empty, and the fmod below never gets a zero period.
    if (!(total > 0.0) || !std::isfinite(total) || total < shortestPeriodUm) return pen;
    pen.dashesUm = std::move(dashes);
    pen.dashPeriodUm = total;
    // fmod keeps the sign, so with a period of 10 an offset of -3 becomes 7. A tiny negative can
    // round up to the period itself, which the last test turns into 0.
    double offset = std::fmod(static_cast<double>(stroke.dash.offset) * kMicronsPerPoint, total);
    if (std::isnan(offset)) offset = 0.0;
    if (offset < 0.0) offset += total;
    pen.dashOffsetUm = offset > 0.0 && offset < total ? offset : 0.0;
    return pen;
}

double narrowestWidthUm(const StrokePen& pen) {
    double least = 1.0, most = 1.0;
    if (pen.ownSpace) stretches(pen.space, least, most);
    return pen.widthUm * least;
}

double widestWidthUm(const StrokePen& pen) {
    double least = 1.0, most = 1.0;
    if (pen.ownSpace) stretches(pen.space, least, most);
    return pen.widthUm * most;
}

}  // namespace sl::host
