/*
 * Handles the two dialog actions that replace many settings in one go. Both take the same path:
 * find the record through the item's dialog, let the host do its default handling, change the
 * record, write it into the items and refresh the page. The record is the host dialog's user data
 * and is edited in place, so there is no separate commit step.
 */
#include "dialog/preset_actions.h"

#include "dialog/dialog_pages.h"
#include "dialog/record_access.h"
#include "dialog/write_all_items.h"
#include "presets/presets.h"
#include "presets/tumble.h"
#include "shell/host_suites.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

constexpr int32_t kPresetsItem = fields::presetIndex.item;

// Wraps the suite call in a plain function that tumbleRecord can take as its source of numbers.
SLReal hostRandom() { return gRandom->FloatRnd(); }

void applyChosenPreset(SLItemRef item, SLNotifierRef notifier) {
    const ItemContext context = itemContext(item);
    if (context.record == nullptr) return;
    FilterParams& record = *context.record;

    gAdmItem->DefaultNotify(item, notifier);

    SLListRef list = gAdmItem->GetList(dialogItem(context.dialog, kPresetsItem));
    SLEntryRef active = list != nullptr ? gAdmList->GetActiveEntry(list) : nullptr;
    // Without an active entry the stored choice is applied again: with presetIndex 4 that is "
    // Squares".
    const int32_t id = active != nullptr ? gAdmEntry->GetID(active) : record.presetIndex;

    applyPreset(record, id);
    // The items must be written before the refresh, which reads them back; otherwise their old
    // values would overwrite the new preset.
    writeAllItems(context.dialog, record);
    refreshDialogPage(context.dialog, record);
}

void tumbleDialog(SLItemRef item, SLNotifierRef notifier) {
    const ItemContext context = itemContext(item);
    if (context.record == nullptr) return;
    FilterParams& record = *context.record;

    gAdmItem->DefaultNotify(item, notifier);
    const int32_t swatchCount = gSwatches->CountSwatches(nullptr);

    tumbleRecord(record, swatchCount, hostRandom);
    writeAllItems(context.dialog, record);
    refreshDialogPage(context.dialog, record);
}

}  // namespace

void SLAPI presetsPopupProc(SLItemRef item, SLNotifierRef notifier) {
    (void)slGuard([&] { applyChosenPreset(item, notifier); });
}

void SLAPI tumbleButtonProc(SLItemRef item, SLNotifierRef notifier) {
    (void)slGuard([&] { tumbleDialog(item, notifier); });
}

}  // namespace stormlace
