/*
 * Turns a colour record into three channels within 0..1, and those into bytes or hex text.
 * toSrgb() picks the formula by colour kind. Components pass through clamp01() there and again in
 * toByte(), so a channel changed in between still yields a valid byte.
 */
#include "core/srgb.h"

#include <algorithm>
#include <cmath>

namespace sl::host {

namespace {

float clamp01(float v) {
    // Comparisons with NaN are false, so the negated test catches it where v < 0 would not.
    if (!(v >= 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}

Srgb fromCmyk(const float* v) {
    const float c = clamp01(v[0]), m = clamp01(v[1]), y = clamp01(v[2]), k = clamp01(v[3]);
    // Black scales what the ink leaves: c 0.5 with k 0.5 gives r 0.25.
    return {(1.0f - c) * (1.0f - k), (1.0f - m) * (1.0f - k), (1.0f - y) * (1.0f - k)};
}

}  // namespace

Srgb toSrgb(const SLColour& colour) {
    switch (colour.kind) {
        case SL_COLOUR_GRAY: {
            const float level = 1.0f - clamp01(colour.values[0]);
            return {level, level, level};
        }
        case SL_COLOUR_PROCESS:
        case SL_COLOUR_SPOT: return fromCmyk(colour.values);
        case SL_COLOUR_RGB:
            return {clamp01(colour.values[0]), clamp01(colour.values[1]), clamp01(colour.values[2])};
        case SL_COLOUR_PATTERN:
        case SL_COLOUR_GRADIENT: return {0.5f, 0.5f, 0.5f};
        default: return {0.0f, 0.0f, 0.0f};
    }
}

uint8_t toByte(float channel) {
    // lround takes halves away from zero: 0.5 gives 127.5 and then 128, so mid gray is written
    // #808080.
    return static_cast<uint8_t>(std::lround(clamp01(channel) * 255.0f));
}

void appendHexColour(std::string& out, const Srgb& colour) {
    static constexpr char digits[] = "0123456789abcdef";
    const uint8_t bytes[3] = {toByte(colour.r), toByte(colour.g), toByte(colour.b)};
    out += '#';
    for (const uint8_t byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
}

std::string hexColour(const Srgb& colour) {
    std::string text;
    appendHexColour(text, colour);
    return text;
}

}  // namespace sl::host
