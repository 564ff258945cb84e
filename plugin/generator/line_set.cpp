/*
 * Draws one line as a two-segment path with a shape at either end, then styles, turns and mirrors
 * it. Shapes are built at the unturned end points and turned by the same frame as the line, so the
 * pieces stay together. Set 0 stores the template style and first start that later sets read, and
 * each set leaves grown steps for the next, so sets must run in ascending order from 0.
 */
#include "generator/line_set.h"

#include "colour/colour_steps.h"
#include "generator/art_transforms.h"
#include "generator/layouts.h"
#include "generator/mirror_copies.h"
#include "generator/mode_lists.h"
#include "generator/random_draws.h"
#include "generator/shapes.h"
#include "generator/step_modes.h"
#include "shell/host_suites.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

// A segment at `anchor` whose handles lie the curvature vector before and after it.
SLPathSegment segmentAt(SLRealPoint anchor, const FilterParams& params) {
    const float c1 = params.curvatureX;
    const float c2 = params.curvatureY;
    return SLPathSegment{anchor, {anchor.h - c1, anchor.v - c2}, {anchor.h + c1, anchor.v + c2}, 0};
}

// Mode 0 gives each set its own centre, its start point; the other modes turn all sets about one
// shared point.
SLRealPoint rotationCentre(const RunContext& run, SLRealPoint start) {
    switch (run.rotateMode) {
        case 1: return {run.pageWidth * 0.5f, run.pageHeight * 0.5f};
        case 2: return {0.0f, 0.0f};
        case 3: return {run.params->rotateCenterX, run.params->rotateCenterY};
        default: return start;
    }
}

// Shapes are off only when the size range is 0 to 0; a captured selection with the kind
// " Selected" always draws them.
bool shapesOn(const RunContext& run) {
    // A linked range ignores the maximum, so a minimum of 0 linked with 30 still counts as 0 to 0.
    const FilterParams& p = *run.params;
    if (run.shapeKind == kShapeSelected && run.firstSelected != nullptr) return true;
    return !(p.shapeSizeMin == 0.0f && (p.linkShapeSize != 0 || p.shapeSizeMax == 0.0f));
}

SLErr drawShape(const RunContext& run, const LineSetFrame& frame, ShapeEnd end, SLRealPoint at,
                float size) {
    const FilterParams& p = *run.params;
    SLArtHandle shape = nullptr;
    SL_TRY(buildShape(run.shapeKind, end, at, size, run.firstSelected, p.shapeJitterX,
                      p.shapeJitterY, &shape));
    if (shape == nullptr) return 0;  // the host made nothing: this shape is skipped
    return finishShape(shape, run, frame);
}

SLRealPoint startPoint(const RunContext& run, int32_t setIndex, float r0) {
    const FilterParams& p = *run.params;
    // A start at the view centre takes neither r1 nor r2, so later draws get other numbers than
    // with a random start.
    if (p.startAtRandom == 0) return documentViewCentre();
    const float r1 = drawRandom();
    const float r2 = drawRandom();
    return layoutStartPoint(run.layoutMode, setIndex, run.pageWidth, run.pageHeight, r0, r1, r2,
                            run.gridCount, run.burstRadius);
}

}  // namespace

SLErr drawLineSet(RunContext& run, int32_t setIndex) {
    const FilterParams& p = *run.params;

    SLArtHandle path = nullptr;
    SL_TRY(gArt->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &path));
    (void)gPath->SetPathSegmentCount(path, 0);
    if (setIndex == 0) (void)gPathStyle->GetPathStyle(path, &run.templateStyle);

    LineSetFrame frame{setIndex, {0.0f, 0.0f}, gMath->DegreeToRadian(p.lineAngle)};
    // One draw turns the line and both its shapes: 90 degrees and a draw of 0.25 give 22.5 for all
    // three.
    if (p.randomLineAngle != 0) frame.lineAngleRad *= drawRandom();

    const float r0 = drawRandom();
    const SLRealPoint start = startPoint(run, setIndex, r0);
    if (setIndex == 0) run.firstStart = start;
    frame.rotationCentre = rotationCentre(run, start);

    const SLPathSegment startSegment = segmentAt(start, p);
    SL_TRY(gPath->SetPathSegments(path, 0, 1, &startSegment));

    const SizeRange sizes = linkedRange(p.shapeSizeMin, p.shapeSizeMax, p.linkShapeSize != 0);
    // Both sizes are drawn even with shapes off, because stepEndPoint takes them as input.
    float shapeSize1 = drawInRange(sizes);
    const float shapeSize2 = drawInRange(sizes);
    float endSizeFactor = 1.0f;

    if (shapesOn(run)) {
        // A drawn 0 becomes 1 here, and stepEndPoint sees the changed value; a negative size draws
        // no start shape.
        if (shapeSize1 == 0.0f) shapeSize1 = 1.0f;
        if (shapeSize1 > 0.0f) SL_TRY(drawShape(run, frame, ShapeEnd::Start, start, shapeSize1));
        endSizeFactor = p.radiusFactor * 0.01f;
    }

    const SizeRange widths = linkedRange(p.widthMin, p.widthMax, p.linkWidth != 0);

    const SLPathSegment moved = stepEndPoint(run.stepMode, setIndex, run.runStepX, run.runStepY,
                                             shapeSize1, shapeSize2, p.linkStep, startSegment);
    const SLPathSegment endSegment = segmentAt(moved.p, p);
    SL_TRY(gPath->SetPathSegments(path, 1, 1, &endSegment));

    if (shapeSize2 > 0.0f || run.shapeKind == kShapeSelected) {
        // Without a selection " Selected" puts a circle at the end, 20 points when the drawn
        // size is 0.
        const bool fallbackCircle =
            run.shapeKind == kShapeSelected && run.firstSelected == nullptr && shapeSize2 == 0.0f;
        // The size factor is still 1 when shapes are off, so the fallback circle of a 0 to 0 range
        // keeps its full 20 points.
        const float size = (fallbackCircle ? 20.0f : shapeSize2) * endSizeFactor;
        SL_TRY(drawShape(run, frame, ShapeEnd::End, endSegment.p, size));
    }

    // Finishing the line.
    if (p.randomOpacity != 0) (void)gBlend->SetOpacity(path, drawRandom());
    SL_TRY(rotateAbout(path, frame.rotationCentre, frame.lineAngleRad));
    SLPathStyle style = run.templateStyle;
    // Only this copy loses its fill; the template keeps it for the shapes and later sets.
    if (p.linesFillVisible == 0) style.fillPaint = 0;
    (void)gPathStyle->SetPathStyle(path, &style);
    const ColourStepSettings& line = run.lineStroke;
    applyStrokeColorMode(line.mode, run.templateStyle, path, run.swatchCount, line.swatchIndex,
                         line.ramp.midpoint, setIndex, line.ramp.span);
    drawStrokeWidth(path, widths);
    // Deleting the line only now keeps its draws in the sequence, so later sets get the same
    // numbers whether the line stays or not.
    if (p.deleteContinuousLine != 0) {
        (void)gArt->DisposeArt(path);
    } else if (run.patternMode > 0) {
        mirrorCopies(run.patternMode, path, SL_PLACE_BELOW_ALL, run.firstStart, p.rotateCenterX,
                     p.rotateCenterY);
    }

    // With a factor of 110 a step of 100 becomes 110, then 121; a factor of 100 keeps it constant.
    run.runStepX = run.runStepX * p.distanceFactorX * 0.01f;
    run.runStepY = run.runStepY * p.distanceFactorY * 0.01f;
    return 0;
}

}  // namespace stormlace
