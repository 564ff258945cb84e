/*
 * Holds the starting values of the user's settings as a table of field and value pairs.
 * settingDefaults() lends that table out, and setDefaultParams() applies the same table to a
 * record before filling in a few words that are not settings, so both work from one set of
 * numbers.
 */
#include "record/record_defaults.h"

#include <array>

namespace stormlace {

namespace {

namespace f = fields;

// The size must match the rows: one row too many does not compile, while too few would leave
// trailing elements initialised from empty braces.
const std::array<FieldValue, 47> kSettingDefaults{{
    {f::randomShapeAngle, 0},
    {f::linkStroke, 0},
    {f::linkShapeSize, 0},
    {f::linkWidth, 0},
    {f::linesFillVisible, 0},
    {f::startAtRandom, 1},
    {f::linkStep, 0},
    {f::randomOpacity, 0},
    {f::randomLineAngle, 0},
    {f::deleteContinuousLine, 0},
    {f::preview, 1},
    {f::strokeMin, 2},
    {f::strokeMax, 12},
    {f::widthMin, 2},
    {f::widthMax, 12},
    {f::stepX, 70},
    {f::stepY, 70},
    {f::distanceFactorX, 100},
    {f::distanceFactorY, 100},
    {f::lineAngle, 0},
    {f::rotateCenterX, 0},
    {f::rotateCenterY, 0},
    {f::shapeJitterX, 0},
    {f::shapeJitterY, 0},
    {f::shapeScale, 100},
    {f::shapeAngle, 0},
    {f::shapeSizeMin, 10},
    {f::shapeSizeMax, 40},
    {f::curvatureX, 0},
    {f::curvatureY, 0},
    {f::radiusFactor, 100},
    {f::layoutMode, 0},
    {f::shapeKind, 0},
    {f::lineColorMode, 0},
    {f::lineSwatchIndex, 2},
    {f::lineColorSpan, 0},
    {f::lineSets, 30},
    {f::stepMode, 0},
    {f::rotateMode, 0},
    {f::patternMode, 0},
    {f::shapeStrokeColorMode, 0},
    {f::shapeStrokeSwatchIndex, 2},
    {f::shapeStrokeColorSpan, 0},
    {f::shapeFillColorMode, 0},
    {f::shapeFillSwatchIndex, 2},
    {f::shapeFillColorSpan, 0},
    {f::previewArtPresent, 0},
}};

}  // namespace

// The span refers to the static table, so it stays valid after the call and nothing has to be
// freed.
std::span<const FieldValue> settingDefaults() { return kSettingDefaults; }

void setDefaultParams(FilterParams& params) {
    applyValues(params, kSettingDefaults);
    // Not settings of a preset: a preset keeps the zoom, the page and the dialog's place, and
    // stores its own number as the preset choice.
    params.viewZoom = 100.0f;
    params.dialogPage = 1;
    params.presetIndex = 0;
    // With the flag at 0, whatever the untouched dialogBounds words hold does not count as a
    // stored place.
    params.dialogBoundsValid = 0;
}

}  // namespace stormlace
