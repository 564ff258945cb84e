#include "filter/filter_params.h"

namespace stormlace {

void setDefaultParams(FilterParams& params) {
    params.randomShapeAngle = 0;
    params.linkStroke = 0;
    params.linkShapeSize = 0;
    params.linkWidth = 0;
    params.linesFillVisible = 0;
    params.startAtRandom = 1;
    params.linkStep = 0;
    params.randomOpacity = 0;
    params.randomLineAngle = 0;
    params.deleteContinuousLine = 0;
    params.preview = 1;
    params.viewZoom = 100.0f;
    params.strokeMin = 2.0f;
    params.strokeMax = 12.0f;
    params.widthMin = 2.0f;
    params.widthMax = 12.0f;
    params.stepX = 70.0f;
    params.stepY = 70.0f;
    params.distanceFactorX = 100.0f;
    params.distanceFactorY = 100.0f;
    params.lineAngle = 0.0f;
    params.rotateCenterX = 0.0f;
    params.rotateCenterY = 0.0f;
    params.shapeJitterX = 0.0f;
    params.shapeJitterY = 0.0f;
    params.shapeScale = 100.0f;
    params.shapeAngle = 0.0f;
    params.shapeSizeMin = 10.0f;
    params.shapeSizeMax = 40.0f;
    params.curvatureX = 0.0f;
    params.curvatureY = 0.0f;
    params.radiusFactor = 100.0f;
    params.layoutMode = 0;
    params.shapeKind = 0;
    params.lineColorMode = 0;
    params.lineSwatchIndex = 2;
    params.lineColorSpan = 0;
    params.lineSets = 30;
    params.dialogPage = 1;
    params.stepMode = 0;
    params.presetIndex = 0;
    params.rotateMode = 0;
    params.patternMode = 0;
    params.shapeStrokeColorMode = 0;
    params.shapeStrokeSwatchIndex = 2;
    params.shapeStrokeColorSpan = 0;
    params.shapeFillColorMode = 0;
    params.shapeFillSwatchIndex = 2;
    params.shapeFillColorSpan = 0;
    params.previewArtPresent = 0;
    params.dialogBoundsValid = 0;
}

}  // namespace stormlace
