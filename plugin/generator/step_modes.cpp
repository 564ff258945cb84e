/*
 * Turns a step mode into an offset and adds it to a line set's start anchor. stepEndPoint first
 * brings the mode into the list, stepFor then picks the offset from the steps, set index, shape
 * sizes or random draws, and linking is applied last. Modes use from zero to four draws, so
 * changing a mode's draws shifts the randoms that follow.
 */
#include "generator/step_modes.h"

#include "generator/mode_lists.h"
#include "generator/random_draws.h"

namespace stormlace {

namespace {

struct Step {
    float dx;
    float dy;
};

Step stepFor(int32_t mode, int32_t setIndex, float sx, float sy, float s1, float s2) {
    // Compared with 0 because % gives -1 for a negative odd index.
    const bool odd = setIndex % 2 != 0;
    const float i = static_cast<float>(setIndex);
    switch (mode) {
        case 1: {
            const float a = drawRandom();
            const float b = drawRandom();
            return {a * sx, b * sy};
        }
        case 2: return {drawRandom() * sx, sy};
        case 3: return {sx, drawRandom() * sy};
        case 4: {
            // C++ leaves the order of operands in a product open, so the draws are named first:
            // sign then size for x, then the same for y.
            const float sign1 = jitterSign();
            const float m1 = drawRandom();
            const float sign2 = jitterSign();
            const float m2 = drawRandom();
            return {sign1 * m1 * sx, sign2 * m2 * sy};
        }
        case 5: {
            const float sign = jitterSign();
            const float m = drawRandom();
            return {sign * m * sx, sy};
        }
        case 6: {
            const float sign = jitterSign();
            const float m = drawRandom();
            return {sx, sign * m * sy};
        }
        case 7: return odd ? Step{2.0f * sx, 2.0f * sy} : Step{sx, sy};
        case 8: return {odd ? -sx : sx, sy};
        case 9: return odd ? Step{3.0f * sx, 3.0f * sy} : Step{sx, sy};
        // The index is added as it stands: at set 5 a step of 70 becomes 75, but -70 becomes -65.
        case 10: return {sx + i, sy + i};
        case 11: return {sx + i, sy};
        case 12: return {sx, sy + i};
        // The step reverses once the index passes it: 10 at set 12 gives -2.
        case 13: return {sx - i, sy - i};
        case 14: return {sx - i, sy};
        case 15: return {sx, sy - i};
        case 16: return {s1, s2};
        case 17: return {s1, sy};
        case 18: return {sx, s2};
        case 19: return {s1 + sx, s2 + sy};
        case 20: {
            const float a = drawRandom();
            const float b = drawRandom();
            return {s1 + a * sx, s2 + b * sy};
        }
        case 21: return {sy, sx};
        case 22: return odd ? Step{sx, sy} : Step{sy, sx};
        default: return {sx, sy};
    }
}

}  // namespace

float jitterSign() { return 10.0f * drawRandom() <= 5.0f ? 1.0f : -1.0f; }

SLPathSegment stepEndPoint(int32_t stepMode, int32_t setIndex, float sx, float sy, float s1,
                           float s2, SLBool linkStep, SLPathSegment start) {
    Step step = stepFor(modeInList(stepMode, kStepModeCount), setIndex, sx, sy, s1, s2);
    // Linking replaces the finished dy, so mode 21 with steps 70 and 20 gives 20 and 20.
    if (linkStep != 0) step.dy = step.dx;
    start.p.h += step.dx;
    start.p.v += step.dy;
    return start;
}

}  // namespace stormlace
