#include "dialog/item_changed.h"

#include <array>

#include "dialog/enabling_rules.h"
#include "dialog/record_access.h"
#include "generator/generate_art.h"
#include "shell/host_suites.h"

namespace stormlace {

namespace {

constexpr int32_t kPreviewItem = 3;
constexpr int32_t kViewZoomItem = 4;

using V = ValueKind;

// Every value item, in the order it is read back. Items on hidden pages are read as well.
// viewZoom, presetIndex and dialogPage have their own procedures and are not read here.
constexpr std::array<ItemField, 45> kReadBack{{
    {5, V::Integer, SL_FIELD(lineSets)},
    {7, V::Real, SL_FIELD(widthMin)},
    {8, V::Real, SL_FIELD(widthMax)},
    {9, V::Real, SL_FIELD(stepX)},
    {10, V::Real, SL_FIELD(stepY)},
    {11, V::Real, SL_FIELD(distanceFactorX)},
    {12, V::Real, SL_FIELD(distanceFactorY)},
    {6, V::Real, SL_FIELD(lineAngle)},
    {13, V::Real, SL_FIELD(curvatureX)},
    {14, V::Real, SL_FIELD(curvatureY)},
    {17, V::Real, SL_FIELD(shapeSizeMin)},
    {18, V::Real, SL_FIELD(shapeSizeMax)},
    {60, V::Boolean, SL_FIELD(randomLineAngle)},
    {69, V::Boolean, SL_FIELD(randomOpacity)},
    {61, V::Boolean, SL_FIELD(linkStep)},
    {62, V::Boolean, SL_FIELD(linkWidth)},
    {63, V::Boolean, SL_FIELD(linkStroke)},
    {64, V::Boolean, SL_FIELD(linkShapeSize)},
    {66, V::Boolean, SL_FIELD(startAtRandom)},
    {67, V::Boolean, SL_FIELD(linesFillVisible)},
    {68, V::Boolean, SL_FIELD(deleteContinuousLine)},
    {65, V::Boolean, SL_FIELD(randomShapeAngle)},
    {30, V::Real, SL_FIELD(rotateCenterX)},
    {31, V::Real, SL_FIELD(rotateCenterY)},
    {41, V::Popup, SL_FIELD(lineColorMode)},
    {15, V::Integer, SL_FIELD(lineSwatchIndex)},
    {16, V::Integer, SL_FIELD(lineColorSpan)},
    {40, V::Popup, SL_FIELD(shapeStrokeColorMode)},
    {19, V::Integer, SL_FIELD(shapeStrokeSwatchIndex)},
    {20, V::Integer, SL_FIELD(shapeStrokeColorSpan)},
    {45, V::Popup, SL_FIELD(shapeFillColorMode)},
    {21, V::Integer, SL_FIELD(shapeFillSwatchIndex)},
    {22, V::Integer, SL_FIELD(shapeFillColorSpan)},
    {46, V::Popup, SL_FIELD(stepMode)},
    {47, V::Popup, SL_FIELD(patternMode)},
    {44, V::Popup, SL_FIELD(shapeKind)},
    {42, V::Popup, SL_FIELD(layoutMode)},
    {43, V::Popup, SL_FIELD(rotateMode)},
    {23, V::Real, SL_FIELD(strokeMin)},
    {24, V::Real, SL_FIELD(strokeMax)},
    {25, V::Real, SL_FIELD(shapeJitterX)},
    {26, V::Real, SL_FIELD(shapeJitterY)},
    {28, V::Real, SL_FIELD(shapeAngle)},
    {29, V::Real, SL_FIELD(shapeScale)},
    {27, V::Real, SL_FIELD(radiusFactor)},
}};

static_assert(everyItemNamed(kReadBack));

// Preview is read on its own, last, after the enabling rules.
constexpr ItemField kPreviewField{kPreviewItem, V::Boolean, SL_FIELD(preview)};

}  // namespace

void SLAPI itemChangedProc(SLItemRef item, SLNotifierRef notifier) {
    const ItemContext context = itemContext(item);
    if (context.record == nullptr) return;
    FilterParams& record = *context.record;

    record.finalRun = 0;
    gAdmItem->DefaultNotify(item, notifier);

    for (const ItemField& field : kReadBack) readItemIntoRecord(context.dialog, record, field);
    applyEnablingRules(context.dialog, record);

    readItemIntoRecord(context.dialog, record, kPreviewField);
    if (record.preview != 0) {
        record.previewArtPresent = 1;
        (void)generateArt(record);
    } else {
        record.previewArtPresent = 0;
    }
}

void SLAPI viewZoomProc(SLItemRef item, SLNotifierRef /*notifier*/) {
    const ItemContext context = itemContext(item);
    if (context.record == nullptr) return;
    FilterParams& record = *context.record;

    record.viewZoom = gAdmItem->GetFloatValue(dialogItem(context.dialog, kViewZoomItem));
    SLDocumentView view = nullptr;
    if (gView->GetNthDocumentView(0, &view) != 0) return;
    (void)gView->SetDocumentViewZoom(view, record.viewZoom * 0.01f);
}

}  // namespace stormlace
