#include "dialog/item_changed.h"

#include "dialog/enabling_rules.h"
#include "dialog/item_fields.h"
#include "dialog/record_access.h"
#include "generator/generate_art.h"
#include "shell/host_suites.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

constexpr int32_t kPreviewItem = fields::preview.item;
constexpr int32_t kViewZoomItem = fields::viewZoom.item;

// Every value item, in the order it is read back. Items on hidden pages are read as well.
// viewZoom, presetIndex and dialogPage have their own procedures and are not read here.
constexpr auto kReadBack = itemFields({
    5,  7,  8,  9,  10, 11, 12, 6,  13, 14, 17, 18,  // line values and the shape sizes
    60, 69, 61, 62, 63, 64, 66, 67, 68, 65,          // check boxes
    30, 31,                                          // rotation centre
    41, 15, 16, 40, 19, 20, 45, 21, 22,  // colour modes, each with its swatch and amount
    46, 47, 44, 42, 43,                  // step, pattern, shape, layout, rotation modes
    23, 24, 25, 26, 28, 29, 27,          // stroke, jitter, shape angle and scale, radius
});

// Preview is read on its own, last, after the enabling rules.
constexpr ItemField kPreviewField = itemField(kPreviewItem);

void readBackAndPreview(SLItemRef item, SLNotifierRef notifier) {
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

void applyViewZoom(SLItemRef item) {
    const ItemContext context = itemContext(item);
    if (context.record == nullptr) return;
    FilterParams& record = *context.record;

    record.viewZoom = gAdmItem->GetFloatValue(dialogItem(context.dialog, kViewZoomItem));
    SLDocumentView view = nullptr;
    if (gView->GetNthDocumentView(0, &view) != 0) return;
    (void)gView->SetDocumentViewZoom(view, record.viewZoom * 0.01f);
}

}  // namespace

void SLAPI itemChangedProc(SLItemRef item, SLNotifierRef notifier) {
    (void)slGuard([&] { readBackAndPreview(item, notifier); });
}

void SLAPI viewZoomProc(SLItemRef item, SLNotifierRef /*notifier*/) {
    (void)slGuard([&] { applyViewZoom(item); });
}

}  // namespace stormlace
