/*
 * Holds the starting values of the settings as a table of field and value pairs, and writes them
 * into a record. The table is kept apart from four further words because it is also handed out
 * through settingDefaults(), whose users must not reset those four. setDefaultParams() applies the
 * table first and then the four.
 */
#include "filter/filter_params.h"

#include <array>

namespace stormlace {

namespace {

// The count of 47 is written by hand and must change with the rows. Each row picks its macro by
// the type of the word, integer or real. A mode of 0 means the first entry of its popup, for
// example " Density - document" for layoutMode.
const std::array<FieldValue, 47> kSettingDefaults{{
    SL_INT_VALUE(randomShapeAngle, 0),
    SL_INT_VALUE(linkStroke, 0),
    SL_INT_VALUE(linkShapeSize, 0),
    SL_INT_VALUE(linkWidth, 0),
    SL_INT_VALUE(linesFillVisible, 0),
    SL_INT_VALUE(startAtRandom, 1),
    SL_INT_VALUE(linkStep, 0),
    SL_INT_VALUE(randomOpacity, 0),
    SL_INT_VALUE(randomLineAngle, 0),
    SL_INT_VALUE(deleteContinuousLine, 0),
    SL_INT_VALUE(preview, 1),
    SL_REAL_VALUE(strokeMin, 2),
    SL_REAL_VALUE(strokeMax, 12),
    SL_REAL_VALUE(widthMin, 2),
    SL_REAL_VALUE(widthMax, 12),
    SL_REAL_VALUE(stepX, 70),
    SL_REAL_VALUE(stepY, 70),
    SL_REAL_VALUE(distanceFactorX, 100),
    SL_REAL_VALUE(distanceFactorY, 100),
    SL_REAL_VALUE(lineAngle, 0),
    SL_REAL_VALUE(rotateCenterX, 0),
    SL_REAL_VALUE(rotateCenterY, 0),
    SL_REAL_VALUE(shapeJitterX, 0),
    SL_REAL_VALUE(shapeJitterY, 0),
    SL_REAL_VALUE(shapeScale, 100),
    SL_REAL_VALUE(shapeAngle, 0),
    SL_REAL_VALUE(shapeSizeMin, 10),
    SL_REAL_VALUE(shapeSizeMax, 40),
    SL_REAL_VALUE(curvatureX, 0),
    SL_REAL_VALUE(curvatureY, 0),
    SL_REAL_VALUE(radiusFactor, 100),
    SL_INT_VALUE(layoutMode, 0),
    SL_INT_VALUE(shapeKind, 0),
    SL_INT_VALUE(lineColorMode, 0),
    SL_INT_VALUE(lineSwatchIndex, 2),
    SL_INT_VALUE(lineColorSpan, 0),
    SL_INT_VALUE(lineSets, 30),
    SL_INT_VALUE(stepMode, 0),
    SL_INT_VALUE(rotateMode, 0),
    SL_INT_VALUE(patternMode, 0),
    SL_INT_VALUE(shapeStrokeColorMode, 0),
    SL_INT_VALUE(shapeStrokeSwatchIndex, 2),
    SL_INT_VALUE(shapeStrokeColorSpan, 0),
    SL_INT_VALUE(shapeFillColorMode, 0),
    SL_INT_VALUE(shapeFillSwatchIndex, 2),
    SL_INT_VALUE(shapeFillColorSpan, 0),
    SL_INT_VALUE(previewArtPresent, 0),
}};

}  // namespace

// The span views the static table, so callers may keep it without copying.
std::span<const FieldValue> settingDefaults() { return kSettingDefaults; }

void setDefaultParams(FilterParams& params) {
    applyValues(params, kSettingDefaults);
    // Not settings of a preset: a preset keeps the zoom, the page and the dialog's place, and
    // stores its own number as the preset choice.
    params.viewZoom = 100.0f;
    params.dialogPage = 1;
    // 0 is the position of " Reset" in the presets popup.
    params.presetIndex = 0;
    // The dialogBounds words get no default, so this flag has to start at 0 for a new record.
    params.dialogBoundsValid = 0;
}

}  // namespace stormlace
