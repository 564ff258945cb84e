// Conversion of the document's colour records to sRGB for output. This is the one place where
// components are clamped: the document keeps them exactly as set, also outside 0..1.
#pragma once

#include <cstdint>
#include <string>

#include "sl_types.h"

namespace sl::host {

struct Srgb {
    float r = 0.0f;  // 0..1
    float g = 0.0f;
    float b = 0.0f;
};

// gray: ink amount (0 white, 1 black); process and spot (its process equivalent): simple
// CMYK, r = (1 - c)(1 - k); rgb: as is. Pattern and gradient records carry no colour of their
// own and show as mid gray; none as black (callers do not paint it).
Srgb toSrgb(const SLColour& colour);

// 0..255 per channel, rounded.
uint8_t toByte(float channel);

// "#rrggbb".
std::string hexColour(const Srgb& colour);

}  // namespace sl::host

namespace sl::host {

// Whether output shows a path's fill or stroke: painted, with a colour, and not a clipping
// path (clipping paths shape others and show nothing of their own). A stroke needs a width.
inline bool showsFill(const SLPathStyle& style) {
    return style.fillPaint != 0 && style.fill.colour.kind != SL_COLOUR_NONE && style.clip == 0;
}
inline bool showsStroke(const SLPathStyle& style) {
    return style.strokePaint != 0 && style.stroke.colour.kind != SL_COLOUR_NONE && style.clip == 0 &&
           style.stroke.width > 0.0f;
}

// Appends "#rrggbb".
void appendHexColour(std::string& out, const Srgb& colour);

}  // namespace sl::host
