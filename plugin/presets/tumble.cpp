#include "presets/tumble.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "generator/mode_lists.h"
#include "record/field_values.h"

namespace stormlace {

namespace {

namespace f = fields;

// One gate: a draw r passes when r x 100 > threshold; only then are `draws` further numbers
// drawn and handed to `apply` in the order drawn.
struct TumbleGate {
    double threshold;
    int32_t draws;
    void (*apply)(FilterParams& record, const SLReal* r, int32_t swatchCount);
};

// What every tumble starts from; the gates then replace some of it.
const std::array<FieldValue, 35> kBase{{
    {f::preview, 1},
    {f::stepMode, 0},
    {f::widthMin, 2},
    {f::widthMax, 12},
    {f::stepX, 70},
    {f::stepY, 70},
    {f::lineAngle, 0},
    {f::distanceFactorX, 100},
    {f::distanceFactorY, 100},
    {f::curvatureX, 0},
    {f::curvatureY, 0},
    {f::lineSets, 30},
    {f::lineColorMode, 0},
    {f::lineSwatchIndex, 2},
    {f::shapeStrokeColorMode, 0},
    {f::shapeStrokeSwatchIndex, 2},
    {f::shapeFillColorMode, 0},
    {f::shapeFillSwatchIndex, 2},
    {f::shapeSizeMin, 0},
    {f::shapeSizeMax, 0},
    {f::strokeMin, 12},
    {f::strokeMax, 12},
    {f::shapeJitterX, 0},
    {f::shapeJitterY, 0},
    {f::shapeAngle, 0},
    {f::shapeScale, 100},
    {f::shapeKind, 0},
    {f::radiusFactor, 100},
    {f::randomLineAngle, 0},
    {f::randomOpacity, 0},
    {f::startAtRandom, 1},
    {f::linesFillVisible, 0},
    {f::deleteContinuousLine, 0},
    {f::previewArtPresent, 0},
    {f::layoutMode, 0},
}};

// Real products and sums are formed in double and rounded once into the record's 32-bit
// words.
double d(SLReal r) { return static_cast<double>(r); }
SLReal real(double v) { return static_cast<SLReal>(v); }
// Whole numbers are cut from the 32-bit product, as the draw itself is 32-bit: a draw of
// 0.01 gives 200 x 0.01 = 2, not the 1 that its exact value 0.0099999998 would give.
int32_t whole(int32_t n, SLReal r) {
    return static_cast<int32_t>(std::trunc(static_cast<SLReal>(n) * r));
}
// A popup value drawn over `count` entries, never past the last entry.
int32_t entry(SLReal r, int32_t count, int32_t last) { return std::min(whole(count, r), last); }
// A popup value drawn over the whole of a mode list.
int32_t anyEntry(SLReal r, int32_t count) { return entry(r, count, count - 1); }

using Record = FilterParams;

constexpr std::array<TumbleGate, 28> kGates{{
    {50, 2,
     [](Record& p, const SLReal* r, int32_t) {
         p.widthMin = real(20 * d(r[0]));
         p.widthMax = real(30 * d(r[1]));
     }},
    {70, 1,
     [](Record& p, const SLReal* r, int32_t) { p.stepMode = anyEntry(r[0], kStepModeCount); }},
    {50, 2,
     [](Record& p, const SLReal* r, int32_t) {
         p.stepX = real(-200 + 400 * d(r[0]));
         p.stepY = real(-200 + 400 * d(r[1]));
     }},
    {80, 1, [](Record& p, const SLReal* r, int32_t) { p.lineAngle = real(360 * d(r[0])); }},
    {85, 1,
     [](Record& p, const SLReal* r, int32_t) { p.layoutMode = anyEntry(r[0], kLayoutCount); }},
    {95, 2,
     [](Record& p, const SLReal* r, int32_t) {
         p.distanceFactorX = real(100 - d(r[0]));
         p.distanceFactorY = real(100 + d(r[1]));
     }},
    {85, 4,
     [](Record& p, const SLReal* r, int32_t) {
         p.curvatureX = real(10 * d(r[0]) - 10 * d(r[1]));
         p.curvatureY = real(10 * d(r[2]) - 10 * d(r[3]));
     }},
    {50, 1, [](Record& p, const SLReal* r, int32_t) { p.lineSets = whole(70, r[0]); }},
    {90, 1, [](Record& p, const SLReal* r, int32_t) { p.lineSets = whole(200, r[0]); }},
    {65, 2,
     [](Record& p, const SLReal* r, int32_t) {
         p.shapeSizeMin = real(20 * d(r[0]));
         p.shapeSizeMax = real(70 * d(r[1]));
     }},
    {50, 2,
     [](Record& p, const SLReal* r, int32_t) {
         p.strokeMin = real(10 * d(r[0]));
         p.strokeMax = real(25 * d(r[1]));
     }},
    {90, 1, [](Record& p, const SLReal* r, int32_t) { p.shapeJitterY = real(10 * d(r[0])); }},
    {90, 1, [](Record& p, const SLReal* r, int32_t) { p.shapeJitterX = real(10 * d(r[0])); }},
    {50, 1,
     [](Record& p, const SLReal* r, int32_t) { p.shapeKind = anyEntry(r[0], kShapeKindCount); }},
    // The colour modes draw over 15 of the 16 entries, so a tumble never picks NoColor.
    {70, 1, [](Record& p, const SLReal* r, int32_t) { p.lineColorMode = entry(r[0], 15, 15); }},
    {60, 1,
     [](Record& p, const SLReal* r, int32_t) { p.shapeStrokeColorMode = entry(r[0], 15, 15); }},
    {75, 1, [](Record& p, const SLReal* r, int32_t) { p.shapeAngle = real(360 * d(r[0])); }},
    {95, 1, [](Record& p, const SLReal* r, int32_t) { p.shapeScale = real(20 + 80 * d(r[0])); }},
    {97, 0, [](Record& p, const SLReal*, int32_t) { p.randomLineAngle = 1; }},
    {60, 1,
     [](Record& p, const SLReal* r, int32_t) { p.shapeFillColorMode = entry(r[0], 15, 15); }},
    {97, 2,
     [](Record& p, const SLReal* r, int32_t) { p.radiusFactor = real((d(r[0]) + 100) - d(r[1])); }},
    {97, 0, [](Record& p, const SLReal*, int32_t) { p.randomOpacity = 1; }},
    // startAtRandom is already on from the base; the gate still draws, keeping later gates
    // in step.
    {97, 0, [](Record& p, const SLReal*, int32_t) { p.startAtRandom = 1; }},
    {97, 0, [](Record& p, const SLReal*, int32_t) { p.linesFillVisible = 1; }},
    {97, 0, [](Record& p, const SLReal*, int32_t) { p.deleteContinuousLine = 1; }},
    {94, 1,
     [](Record& p, const SLReal* r, int32_t swatches) {
         p.shapeStrokeSwatchIndex = whole(swatches, r[0]);
     }},
    {94, 1,
     [](Record& p, const SLReal* r, int32_t swatches) {
         p.lineSwatchIndex = whole(swatches, r[0]);
     }},
    {94, 1,
     [](Record& p, const SLReal* r, int32_t swatches) {
         p.shapeFillSwatchIndex = whole(swatches, r[0]);
     }},
}};

// A gate left out of the initialiser would be zero-filled and have nothing to call.
constexpr bool everyGateSet() {
    for (const TumbleGate& gate : kGates) {
        if (gate.apply == nullptr) return false;
    }
    return true;
}
static_assert(everyGateSet(), "the tumble has 28 gates");

constexpr int32_t kMostDraws = 4;

}  // namespace

void tumbleRecord(FilterParams& record, int32_t swatchCount, SLReal (*nextRandom)()) {
    applyValues(record, kBase);
    for (const TumbleGate& gate : kGates) {
        // The gate compares the 32-bit product, as the draw itself is 32-bit: a draw of
        // 0.97 gives exactly 97 and does not pass a threshold of 97.
        if (!(nextRandom() * 100.0f > static_cast<SLReal>(gate.threshold))) continue;
        std::array<SLReal, kMostDraws> r{};
        for (int32_t i = 0; i < gate.draws && i < kMostDraws; ++i)
            r[static_cast<size_t>(i)] = nextRandom();
        gate.apply(record, r.data(), swatchCount);
    }
}

}  // namespace stormlace
