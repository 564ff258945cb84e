#include "dialog/drag_adjust.h"

#include <array>
#include <cmath>
#include <limits>

#include "dialog/dialog_pages.h"
#include "dialog/item_fields.h"
#include "dialog/record_access.h"
#include "shell/host_suites.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

// One button: the value item beside it (whose kind and record word the item table gives),
// the rule that turns the pointer's place into a value, and the rule's two end values.
struct DragAdjustRow {
    enum class Rule : int32_t {
        Horizontal,  // value = interpolation of a and b by the pointer's x fraction
        Vertical,    // the same by the y fraction
        Angle,       // direction of the pointer seen from the view centre, degrees
    };
    int32_t button;
    ItemField value;  // an integer field takes the value cut toward zero
    Rule rule;
    SLReal a;  // value at fraction 0
    SLReal b;  // value at fraction 1
};

using R = DragAdjustRow::Rule;

// Evaluated at compile time only: a value item that is no number field stops the build.
constexpr DragAdjustRow row(int32_t button, int32_t valueItem, R rule, SLReal a, SLReal b) {
    const ItemField value = itemField(valueItem);
    if (value.kind != ValueKind::Real && value.kind != ValueKind::Integer)
        throw "a drag-adjust button sets a number field";
    return {button, value, rule, a, b};
}

// The rows in the order a button is matched against them.
constexpr std::array<DragAdjustRow, 16> kRows{{
    row(160, 5, R::Horizontal, 200.0f, 1.0f),
    row(162, 9, R::Horizontal, 400.0f, -400.0f),
    row(163, 10, R::Vertical, 400.0f, -400.0f),
    row(164, 7, R::Horizontal, 50.0f, 1.0f),
    row(165, 8, R::Horizontal, 50.0f, 1.0f),
    row(166, 6, R::Angle, 0.0f, 0.0f),
    row(167, 11, R::Horizontal, 101.0f, 99.0f),
    row(168, 12, R::Vertical, 101.0f, 99.0f),
    row(169, 17, R::Horizontal, 150.0f, 0.0f),
    row(170, 18, R::Horizontal, 150.0f, 0.0f),
    row(171, 23, R::Horizontal, 50.0f, 1.0f),
    row(172, 24, R::Horizontal, 50.0f, 1.0f),
    row(173, 27, R::Horizontal, 101.0f, 99.0f),
    row(174, 28, R::Angle, 0.0f, 0.0f),
    row(175, 30, R::Horizontal, 1000.0f, -1000.0f),
    row(176, 31, R::Vertical, 1000.0f, -1000.0f),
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

SLBool adjustFromPointer(SLItemRef item, SLTrackerRef tracker) {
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
        SLItemRef valueItem = dialogItem(context.dialog, row.value.item);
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
        if (row.value.kind == ValueKind::Integer) {
            const int32_t whole = truncateToInt(value);
            setRecordInt(record, row.value.offset, whole);
            gAdmItem->SetIntValue(valueItem, whole);
        } else {
            setRecordReal(record, row.value.offset, value);
            gAdmItem->SetFloatValue(valueItem, value);
        }
        break;
    }

    refreshDialogPage(context.dialog, record);
    return 1;
}

}  // namespace

SLBool SLAPI dragAdjustProc(SLItemRef item, SLTrackerRef tracker) {
    return slGuardValue<SLBool>(1, [&] { return adjustFromPointer(item, tracker); });
}

}  // namespace stormlace
