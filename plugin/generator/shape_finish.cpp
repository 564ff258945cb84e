/*
 * Finishes a newly built shape: style, colours, stroke width and opacity, then the line's
 * rotation, the shape's own turn and scale, and last the mirrored copies, which therefore
 * duplicate the finished shape.
 */
#include "colour/colour_steps.h"
#include "generator/art_transforms.h"
#include "generator/mirror_copies.h"
#include "generator/random_draws.h"
#include "generator/shapes.h"
#include "shell/host_suites.h"
#include "sl_guard.h"

namespace stormlace {

SLErr finishShape(SLArtHandle shape, const RunContext& run, const LineSetFrame& frame) {
    const FilterParams& params = *run.params;
    (void)gPathStyle->SetPathStyle(shape, &run.templateStyle);

    const ColourStepSettings& fill = run.shapeFill;
    applyFillColorMode(fill.mode, run.templateStyle, shape, run.swatchCount, fill.swatchIndex,
                       fill.ramp.midpoint, frame.setIndex, fill.ramp.span);
    const ColourStepSettings& stroke = run.shapeStroke;
    applyStrokeColorMode(stroke.mode, run.templateStyle, shape, run.swatchCount, stroke.swatchIndex,
                         stroke.ramp.midpoint, frame.setIndex, stroke.ramp.span);

    drawStrokeWidth(shape, linkedRange(params.strokeMin, params.strokeMax, params.linkStroke != 0));
    if (params.randomOpacity != 0) (void)gBlend->SetOpacity(shape, drawRandom());

    // Same centre and angle as the line, so the shape stays at its end.
    SL_TRY(rotateAbout(shape, frame.rotationCentre, frame.lineAngleRad));

    // The shape's own turn and scale, both about its own centre.
    const float scale = params.shapeScale * 0.01f;
    float angle = gMath->DegreeToRadian(params.shapeAngle);
    // The draw is taken even for an angle of 0; an angle of 0 or less then skips the turn.
    if (params.randomShapeAngle != 0) angle *= drawRandom();
    if (angle > 0.0f) {
        SLRealPoint c{};
        SL_TRY(boundsCentre(shape, &c));
        SL_TRY(rotateAbout(shape, c, angle));
    }
    // A shapeScale of 50 halves the shape; 0 or less leaves its size alone.
    if (scale > 0.0f) {
        SLRealPoint c{};
        // Measured again, since the turn above can shift the centre of the bounds.
        SL_TRY(boundsCentre(shape, &c));
        SL_TRY(scaleAbout(shape, c, scale, scale));
    }

    if (run.patternMode > 0) {
        mirrorCopies(run.patternMode, shape, SL_PLACE_ABOVE_ALL, run.firstStart,
                     params.rotateCenterX, params.rotateCenterY);
    }
    return 0;
}

}  // namespace stormlace
