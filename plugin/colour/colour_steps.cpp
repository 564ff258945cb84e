#include "colour/colour_steps.h"

#include "colour/colour_rules.h"
#include "colour/swatch_position.h"
#include "shell/host_suites.h"

namespace stormlace {

namespace {

// The swatch colour at `position` of the document's list; false when the list holds none
// there (or the host cannot give its colour), and the mode then keeps the template colour.
bool fetchSwatchColour(int32_t position, SLColour& colour) {
    SLSwatchRef swatch = gSwatches->GetNthSwatch(nullptr, position);
    if (swatch == nullptr) return false;
    return gSwatches->GetSwatchColour(swatch, &colour) == 0;
}

// The mode's rule on one colour record and its paint flag.
void applyMode(ColorMode mode, SLColour& colour, SLBool& paint, int32_t swatchCount,
               int32_t swatchIndex, const RampPosition& ramp) {
    SLColour swatch{};
    bool haveSwatch = false;
    if (mode == ColorMode::RandomSwatches) {
        const int32_t position = randomSwatchPosition(swatchCount, gRandom->FloatRnd());
        if (fetchSwatchColour(position, swatch)) colour = swatch;  // kind tag included
    } else {
        if (usesSwatch(mode))
            haveSwatch = fetchSwatchColour(swatchPosition(swatchCount, swatchIndex), swatch);
        float randoms[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (mode == ColorMode::RandomColors) {
            const int draws = randomColourDraws(colour.kind);
            for (int j = 0; j < draws; ++j) randoms[j] = gRandom->FloatRnd();
        }
        applyComponentRule(mode, colour, ramp, haveSwatch ? &swatch : nullptr, randoms);
    }
    switch (paintEffect(mode)) {
        case PaintEffect::Set: paint = 1; break;
        case PaintEffect::Clear: paint = 0; break;
        case PaintEffect::Keep: break;
    }
}

// One colour step on `path`: the path's style with the template's fill (or stroke) copied in,
// the mode applied to that part's colour and paint flag, the style written back. The fill and
// the stroke step differ only in which part of the style they take.
template <typename Part>
void applyColourStep(Part SLPathStyle::*part, SLBool SLPathStyle::*paint, ColorMode mode,
                    const SLPathStyle& templateStyle, SLArtHandle path, int32_t swatchCount,
                    int32_t swatchIndex, const RampPosition& ramp) {
    if (ramp.span == 0) return;
    SLPathStyle style{};
    (void)gPathStyle->GetPathStyle(path, &style);
    style.*part = templateStyle.*part;
    applyMode(mode, (style.*part).colour, style.*paint, swatchCount, swatchIndex, ramp);
    (void)gPathStyle->SetPathStyle(path, &style);
}

}  // namespace

void applyFillColorMode(ColorMode mode, const SLPathStyle& templateStyle, SLArtHandle path,
                        int32_t swatchCount, int32_t swatchIndex, int32_t midpoint,
                        int32_t setIndex, int32_t span) {
    applyColourStep(&SLPathStyle::fill, &SLPathStyle::fillPaint, mode, templateStyle, path,
                   swatchCount, swatchIndex, RampPosition{setIndex, span, midpoint});
}

void applyStrokeColorMode(ColorMode mode, const SLPathStyle& templateStyle, SLArtHandle path,
                          int32_t swatchCount, int32_t swatchIndex, int32_t midpoint,
                          int32_t setIndex, int32_t span) {
    applyColourStep(&SLPathStyle::stroke, &SLPathStyle::strokePaint, mode, templateStyle, path,
                   swatchCount, swatchIndex, RampPosition{setIndex, span, midpoint});
}

}  // namespace stormlace
