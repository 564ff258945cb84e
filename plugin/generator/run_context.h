// What one generation run reads or makes once, and what one line set shares with its shapes.
#pragma once

#include "colour/color_mode.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

// A colour step's ramp: `span` line sets long (the record's amount, or one less than the
// line sets the run draws when that is 0), `midpoint` = span / 2 truncated.
struct ColourRamp {
    int32_t span;
    int32_t midpoint;
};

// One colour step's settings for the whole run.
struct ColourStepSettings {
    ColorMode mode;
    int32_t swatchIndex;
    ColourRamp ramp;
};

struct RunContext {
    const FilterParams* params;
    float pageWidth;
    float pageHeight;
    SLArtHandle firstSelected;  // null without a captured selection
    float gridCount;            // 2 + 20 x random
    float burstRadius;          // (W + H) x random x 0.5
    int32_t swatchCount;
    float runStepX;  // grows by the distance factors after every set
    float runStepY;
    // Mode fields, already mapped into their lists.
    int32_t layoutMode;
    int32_t stepMode;
    int32_t shapeKind;
    int32_t rotateMode;
    int32_t patternMode;
    ColourStepSettings lineStroke;
    ColourStepSettings shapeStroke;
    ColourStepSettings shapeFill;
    SLPathStyle templateStyle;  // the style of line set 0's new path, before any change
    SLRealPoint firstStart;     // start point of line set 0
};

// The rotation a line set's line and shapes share.
struct LineSetFrame {
    int32_t setIndex;
    SLRealPoint rotationCentre;
    float lineAngleRad;
};

}  // namespace stormlace
