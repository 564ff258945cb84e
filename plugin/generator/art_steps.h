// Small host steps shared by the line, the shapes and the mirror copies.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// The next value of the host's random source, in [0, 1).
float drawRandom();

// The whole part of `value` (truncated toward zero) as an integer; values beyond the integer
// range are held at its ends and NaN gives 0, so no random can make the conversion undefined.
int32_t wholePart(float value);

// A (lo, hi) range as the record gives it: hi := lo when linked, then ordered.
struct SizeRange {
    float lo;
    float hi;
};
SizeRange linkedRange(float lo, float hi, bool linked);

// random x (hi - lo) + lo: one draw.
float drawInRange(const SizeRange& range);

// Turns `art` about `centre` by `radians` (counter-clockwise); returns the transform's error
// (or the math suite's, when the matrix cannot be built and the art is left alone).
SLErr rotateAbout(SLArtHandle art, SLRealPoint centre, float radians);

// Scales `art` by (sx, sy) about `centre`; returns the transform's error.
SLErr scaleAbout(SLArtHandle art, SLRealPoint centre, float sx, float sy);

// Moves `art` by (dx, dy); returns the transform's error.
SLErr moveBy(SLArtHandle art, float dx, float dy);

// Centre of the art's bounds into *centre; returns the bounds call's error (the centre is
// then that of an empty rectangle at 0,0).
SLErr boundsCentre(SLArtHandle art, SLRealPoint* centre);

// Centre of the first document view in artwork coordinates; (0, 0) where the host cannot say
// (the view calls' errors are not looked at).
SLRealPoint documentViewCentre();

// Gives `art` a random stroke width from `range` (0 when the draw is negative). Style errors
// are not looked at.
void drawStrokeWidth(SLArtHandle art, const SizeRange& range);

}  // namespace stormlace
