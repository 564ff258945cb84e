/*
 * Turns the host's random numbers into range values and stroke widths, and truncates floats to
 * integers within bounds.
 */
#include "generator/random_draws.h"

#include <cmath>
#include <utility>

#include "shell/host_suites.h"

namespace stormlace {

float drawRandom() { return gRandom->FloatRnd(); }

int32_t wholePart(float value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= 2147483520.0f) return INT32_MAX;  // the largest float below 2^31
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

SizeRange linkedRange(float lo, float hi, bool linked) {
    if (linked) hi = lo;
    if (hi < lo) std::swap(lo, hi);
    return SizeRange{lo, hi};
}

float drawInRange(const SizeRange& range) {
    return drawRandom() * (range.hi - range.lo) + range.lo;
}

void drawStrokeWidth(SLArtHandle art, const SizeRange& range) {
    SLPathStyle style{};
    (void)gPathStyle->GetPathStyle(art, &style);
    // The range may reach below 0: -2 to 6 with a draw of 0.1 gives -1.2, held at 0.
    float width = drawInRange(range);
    if (width < 0.0f) width = 0.0f;
    style.stroke.width = width;
    (void)gPathStyle->SetPathStyle(art, &style);
}

}  // namespace stormlace
