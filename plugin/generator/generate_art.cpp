// One generation run: the final-run/preview protocol, the values read once per run, the line
// sets, and the failure path that gives the captured selection back.
#include "generator/generate_art.h"

#include "generator/line_set.h"
#include "generator/mode_lists.h"
#include "generator/random_draws.h"
#include "generator/selection.h"
#include "record/line_set_count.h"
#include "shell/host_suites.h"
#include "shell/plugin_globals.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

bool suitesPresent() {
    return gArt != nullptr && gPath != nullptr && gPathStyle != nullptr && gRandom != nullptr &&
           gMath != nullptr && gTransform != nullptr && gShapes != nullptr &&
           gSwatches != nullptr && gBlend != nullptr && gDocument != nullptr && gView != nullptr &&
           gUndo != nullptr;
}

SLArtHandle firstSelectedArt() {
    if (gGlobals == nullptr || gGlobals->selectionCount <= 0) return nullptr;
    const SLMemHandle list = gGlobals->selectionArt;
    if (list == nullptr || *list == nullptr) return nullptr;
    return static_cast<SLArtHandle*>(*list)[0];
}

ColourRamp rampOf(int32_t amount, int32_t lineSets) {
    // A run of no line sets uses no ramp.
    const int32_t span = amount != 0 ? amount : (lineSets > 0 ? lineSets - 1 : 0);
    return ColourRamp{span, span / 2};
}

SLErr run(FilterParams& params) {
    if (!suitesPresent()) return SL_ERR_SUITE_NOT_FOUND;
    SL_TRY(gUndo->UndoChanges());

    SLDocumentSetup setup{};
    SL_TRY(gDocument->GetDocumentSetup(&setup));

    RunContext ctx{};
    ctx.params = &params;
    ctx.pageWidth = setup.width;
    ctx.pageHeight = setup.height;
    ctx.firstSelected = firstSelectedArt();
    ctx.gridCount = 2.0f + 20.0f * drawRandom();
    ctx.burstRadius = (ctx.pageWidth + ctx.pageHeight) * drawRandom() * 0.5f;
    ctx.swatchCount = gSwatches->CountSwatches(nullptr);
    ctx.runStepX = params.stepX;
    ctx.runStepY = params.linkStep != 0 ? params.stepX : params.stepY;
    ctx.layoutMode = modeInList(params.layoutMode, kLayoutCount);
    ctx.stepMode = modeInList(params.stepMode, kStepModeCount);
    ctx.shapeKind = modeInList(params.shapeKind, kShapeKindCount);
    ctx.rotateMode = modeInList(params.rotateMode, kRotateModeCount);
    ctx.patternMode = modeInList(params.patternMode, kPatternModeCount);
    const int32_t lineSets = lineSetsToDraw(params.lineSets);
    ctx.lineStroke = {toColourMode(params.lineColorMode), params.lineSwatchIndex,
                      rampOf(params.lineColorSpan, lineSets)};
    ctx.shapeStroke = {toColourMode(params.shapeStrokeColorMode), params.shapeStrokeSwatchIndex,
                       rampOf(params.shapeStrokeColorSpan, lineSets)};
    ctx.shapeFill = {toColourMode(params.shapeFillColorMode), params.shapeFillSwatchIndex,
                     rampOf(params.shapeFillColorSpan, lineSets)};

    for (int32_t setIndex = 0; setIndex < lineSets; ++setIndex) SL_TRY(drawLineSet(ctx, setIndex));

    if (params.finalRun == 0) return gDocument->RedrawDocument();
    return 0;
}

}  // namespace

SLErr generateArt(FilterParams& params) noexcept {
    if (params.finalRun != 0 && params.previewArtPresent != 0) {
        // The last preview's art is the result: nothing is drawn again.
        params.previewArtPresent = 0;
        return 0;
    }
    // The preview runs inside the host's notification of a dialog item, so nothing may leave
    // here as an exception; a run that ends so has failed like any other.
    const SLErr err = slGuard([&] { return run(params); });
    if (err != 0) releaseSelection();
    return err;
}

}  // namespace stormlace
