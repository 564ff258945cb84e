// Where art is and how the generator moves it: turning, scaling and moving art through the
// host's math and transform suites, and the centres those steps turn and scale about. Used by
// the line sets, the shapes and the mirror copies, inside a message only.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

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

}  // namespace stormlace
