/*
 * Computes how a colour mode changes one colour record, working in place on its component values
 * without calling the host. applyMode in colour_steps.cpp first asks usesSwatch and
 * randomColourDraws what to fetch, then runs applyComponentRule, and last turns the answer of
 * paintEffect into the paint flag. Ramp modes scale their change by the line set's place on the
 * span, while alternating modes look only at whether the set index is odd.
 */
#include "colour/colour_rules.h"

namespace stormlace {

namespace {

// Three-colour records count light, the others ink: "white" is all 1 for light, all 0 for ink.
bool isLight(int32_t kind) { return kind == SL_COLOUR_RGB; }

// Set 0 gives 0 and leaves the template colour as it is. Nothing clamps the result, so sets past
// the span give more than 1 and overshoot the target. A zero span must be stopped earlier, as
// applyColourStep does.
float rampFraction(const RampPosition& ramp) {
    return static_cast<float>(ramp.setIndex) / static_cast<float>(ramp.span);
}

// Reaches 0.5, not 1, when setIndex equals span.
float halfFraction(const RampPosition& ramp) {
    return static_cast<float>(ramp.setIndex) / (2.0f * static_cast<float>(ramp.span));
}

bool oddSet(const RampPosition& ramp) { return ramp.setIndex % 2 != 0; }

// With t = 0.5, a light value of 0.4 becomes 0.7 and an ink value of 0.4 becomes 0.2. A negative t
// moves away from white, which ToWhiteMidpoint relies on.
float towardWhite(float x, float t, bool light) { return light ? x + (1.0f - x) * t : x - x * t; }

float towardBlack(float x, float t, bool light) { return light ? x - x * t : x + (1.0f - x) * t; }

}  // namespace

int componentCount(int32_t kind) {
    switch (kind) {
        case SL_COLOUR_GRAY: return 1;
        case SL_COLOUR_PROCESS: return 4;
        case SL_COLOUR_RGB: return 3;
        // A count of 0 makes the component loops do nothing, so other kinds keep their values.
        default: return 0;
    }
}

int randomColourDraws(int32_t kind) { return componentCount(kind); }

bool usesSwatch(ColorMode mode) {
    return mode == ColorMode::RandomSwatches || mode == ColorMode::ToSwatch ||
           mode == ColorMode::AlternateSwatch || mode == ColorMode::AlternateInverted;
}

// Depends on the mode alone, so a swatch mode turns paint on even when no swatch was found.
PaintEffect paintEffect(ColorMode mode) {
    switch (mode) {
        case ColorMode::RandomSwatches:
        case ColorMode::ToSwatch:
        case ColorMode::AlternateSwatch:
        case ColorMode::AlternateInverted: return PaintEffect::Set;
        case ColorMode::NoColor: return PaintEffect::Clear;
        default: return PaintEffect::Keep;
    }
}

void applyComponentRule(ColorMode mode, SLColour& colour, const RampPosition& ramp,
                        const SLColour* swatch, const float* randoms) {
    const int count = componentCount(colour.kind);
    const bool light = isLight(colour.kind);
    float* x = colour.values;

    switch (mode) {
        case ColorMode::ToWhite: {
            const float t = rampFraction(ramp);
            for (int j = 0; j < count; ++j) x[j] = towardWhite(x[j], t, light);
            break;
        }
        case ColorMode::ToBlack: {
            const float t = rampFraction(ramp);
            for (int j = 0; j < count; ++j) x[j] = towardBlack(x[j], t, light);
            break;
        }
        case ColorMode::RandomColors:
            if (colour.kind == SL_COLOUR_PROCESS) {
                x[0] = randoms[0];
                x[1] = randoms[1];
                x[2] = randoms[2];
                // The black draw scales the template's black instead of replacing it, so a
                // template without black stays without it.
                x[3] = randoms[3] * x[3];
            } else {
                for (int j = 0; j < count; ++j) x[j] = randoms[j];
            }
            break;
        case ColorMode::ToWhiteMidpoint: {
            // Past the midpoint the ramp restarts near the template and runs away from white.
            const int32_t s =
                ramp.setIndex <= ramp.midpoint ? ramp.setIndex : ramp.midpoint - ramp.setIndex;
            // With span 10 and midpoint 5, set 5 gives 0.5, set 6 gives -0.1 and set 9 gives -0.4.
            const float t = static_cast<float>(s) / static_cast<float>(ramp.span);
            for (int j = 0; j < count; ++j) x[j] = towardWhite(x[j], t, light);
            break;
        }
        case ColorMode::ToSwatch:
            if (swatch != nullptr) {
                const float t = rampFraction(ramp);
                for (int j = 0; j < count; ++j) x[j] = x[j] + (swatch->values[j] - x[j]) * t;
            }
            break;
        case ColorMode::ToHalfColor: {
            const float h = halfFraction(ramp);
            for (int j = 0; j < count; ++j) x[j] = x[j] - x[j] * h;
            break;
        }
        case ColorMode::ToInverted: {
            const float t = rampFraction(ramp);
            // Halfway along the ramp every component is 0.5, whatever it started from.
            for (int j = 0; j < count; ++j) x[j] = x[j] + ((1.0f - x[j]) - x[j]) * t;
            break;
        }
        case ColorMode::AlternateWhite:
            if (oddSet(ramp))
                for (int j = 0; j < count; ++j) x[j] = light ? 1.0f : 0.0f;
            break;
        case ColorMode::AlternateBlack:
            if (oddSet(ramp))
                for (int j = 0; j < count; ++j) x[j] = light ? 0.0f : 1.0f;
            break;
        case ColorMode::AlternateSwatch:
            if (oddSet(ramp) && swatch != nullptr)
                for (int j = 0; j < count; ++j) x[j] = swatch->values[j];
            break;
        case ColorMode::AlternateInverted:
            if (oddSet(ramp))
                for (int j = 0; j < count; ++j) x[j] = 1.0f - x[j];
            break;
        case ColorMode::ToHalfColorInverted: {
            const float h = halfFraction(ramp);
            for (int j = 0; j < count; ++j) {
                // The test holds for x above 2/3. With h = 0.5, 0.8 falls to 0.7 and 0.4 rises to
                // 0.7.
                x[j] =
                    x[j] > 1.0f - x[j] / 2.0f ? x[j] - (1.0f - x[j]) * h : x[j] + (1.0f - x[j]) * h;
            }
            break;
        }
        case ColorMode::TenPercentReduction: {
            const float t = rampFraction(ramp);
            // At t = 1 a tenth of the value is left, for light and ink alike, so three-colour
            // records darken while ink records lighten.
            for (int j = 0; j < count; ++j) x[j] = x[j] - 0.9f * x[j] * t;
            break;
        }
        // The components stay untouched here: applyMode swaps the whole record for RandomSwatches,
        // and NoColor acts through the paint flag.
        case ColorMode::UseCurrent:
        case ColorMode::RandomSwatches:
        case ColorMode::NoColor: break;
    }
}

}  // namespace stormlace
