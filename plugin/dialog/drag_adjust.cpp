#include "dialog/drag_adjust.h"

#include <array>
#include <cmath>
#include <limits>

#include "dialog/dialog_pages.h"
#include "dialog/record_access.h"
#include "shell/host_suites.h"

namespace stormlace {

namespace {

using R = DragAdjustRow::Rule;

constexpr std::array<DragAdjustRow, 16> kRows{{
    {160, 5, SL_FIELD(lineSets), true, R::Horizontal, 200.0f, 1.0f},
    {162, 9, SL_FIELD(stepX), false, R::Horizontal, 400.0f, -400.0f},
    {163, 10, SL_FIELD(stepY), false, R::Vertical, 400.0f, -400.0f},
    {164, 7, SL_FIELD(widthMin), false, R::Horizontal, 50.0f, 1.0f},
    {165, 8, SL_FIELD(widthMax), false, R::Horizontal, 50.0f, 1.0f},
    {166, 6, SL_FIELD(lineAngle), false, R::Angle, 0.0f, 0.0f},
    {167, 11, SL_FIELD(distanceFactorX), false, R::Horizontal, 101.0f, 99.0f},
    {168, 12, SL_FIELD(distanceFactorY), false, R::Vertical, 101.0f, 99.0f},
    {169, 17, SL_FIELD(shapeSizeMin), false, R::Horizontal, 150.0f, 0.0f},
    {170, 18, SL_FIELD(shapeSizeMax), false, R::Horizontal, 150.0f, 0.0f},
    {171, 23, SL_FIELD(strokeMin), false, R::Horizontal, 50.0f, 1.0f},
    {172, 24, SL_FIELD(strokeMax), false, R::Horizontal, 50.0f, 1.0f},
    {173, 27, SL_FIELD(radiusFactor), false, R::Horizontal, 101.0f, 99.0f},
    {174, 28, SL_FIELD(shapeAngle), false, R::Angle, 0.0f, 0.0f},
    {175, 30, SL_FIELD(rotateCenterX), false, R::Horizontal, 1000.0f, -1000.0f},
    {176, 31, SL_FIELD(rotateCenterY), false, R::Vertical, 1000.0f, -1000.0f},
}};

// Fraction of a pointer coordinate across a page extent; a zero extent gives 0.
SLReal fraction(SLReal position, SLReal extent) {
    return extent == 0.0f ? 0.0f : position / extent;
}

// A real value cut toward zero; values beyond the integer range (a pointer far off the page)
// saturate rather than overflow the conversion.
int32_t truncateToInt(SLReal value) {
    if (std::isnan(value)) return 0;
    const double v = std::trunc(static_cast<double>(value));
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

}  // namespace

std::span<const DragAdjustRow> dragAdjustRows() { return kRows; }

SLBool SLAPI dragAdjustProc(SLItemRef item, SLTrackerRef tracker) {
    const ItemContext context = itemContext(item);
    if (context.record == nullptr) return 1;
    FilterParams& record = *context.record;

    SLDocumentSetup setup{};
    (void)gDocument->GetDocumentSetup(&setup);

    if ((gAdmTracker->GetModifiers(nullptr) & SL_MODIFIER_BUTTON_DOWN) == 0) return 1;
    (void)gAdmItem->DefaultTrack(item, tracker);

    SLPoint pointer{};
    (void)gAdmTracker->GetPoint(nullptr, &pointer);
    SLDocumentView view = nullptr;
    SLRealPoint artwork{};
    SLRealPoint centre{};
    (void)gView->GetNthDocumentView(0, &view);
    (void)gView->ViewPointToArtworkPoint(view, &pointer, &artwork);
    (void)gView->GetDocumentViewCenter(view, &centre);

    for (const DragAdjustRow& row : kRows) {
        if (dialogItem(context.dialog, row.button) != item) continue;
        SLItemRef valueItem = dialogItem(context.dialog, row.valueItem);
        SLReal value = 0.0f;
        switch (row.rule) {
        case R::Horizontal:
            value = gMath->Interpolate(row.a, row.b, fraction(artwork.h, setup.width));
            break;
        case R::Vertical:
            value = gMath->Interpolate(row.a, row.b, fraction(artwork.v, setup.height));
            break;
        case R::Angle:
            value = gMath->RadianToDegree(gMath->PointAngle(&artwork, &centre));
            break;
        }
        if (row.integer) {
            const int32_t whole = truncateToInt(value);
            setRecordInt(record, row.field, whole);
            gAdmItem->SetIntValue(valueItem, whole);
        } else {
            setRecordReal(record, row.field, value);
            gAdmItem->SetFloatValue(valueItem, value);
        }
        break;
    }

    refreshDialogPage(context.dialog, record);
    return 1;
}

}  // namespace stormlace
