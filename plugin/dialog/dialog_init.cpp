// Init procedure of the parameter dialog: the dialog resource is empty, so every item is
// made here from the item table, in table order, and filled from the record.
#include "dialog/dialog_init.h"

#include <cstdint>

#include "dialog/dialog_bounds.h"
#include "dialog/dialog_items.h"
#include "dialog/dialog_pages.h"
#include "dialog/drag_adjust.h"
#include "dialog/item_changed.h"
#include "dialog/item_table.h"
#include "dialog/popup_lists.h"
#include "dialog/preset_actions.h"
#include "dialog/record_access.h"
#include "generator/selection.h"
#include "shell/host_suites.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

// Drag and GeneralWhenFilled give null because their procedures arrive by another way: a
// drag-adjust button gets a track procedure in setUpItem, and such a popup gets itemChangedProc in
// fillPopupLists.
SLItemNotifyProc notifyProcOf(ItemProc proc) {
    switch (proc) {
        case ItemProc::General: return itemChangedProc;
        case ItemProc::Zoom: return viewZoomProc;
        case ItemProc::Page: return pageButtonProc;
        case ItemProc::Presets: return presetsPopupProc;
        case ItemProc::Tumble: return tumbleButtonProc;
        case ItemProc::None:
        case ItemProc::GeneralWhenFilled:
        case ItemProc::Drag: return nullptr;
    }
    return nullptr;
}

void attachNotifyProc(SLItemRef item, ItemProc proc) {
    if (SLItemNotifyProc notify = notifyProcOf(proc)) gAdmItem->SetNotifyProc(item, notify);
}

// Each kind's set-up sequence, in the order the dialog manager receives it.
void setUpItem(SLItemRef item, const DialogItemRow& row, const FilterParams& record,
               int32_t swatchCount) {
    switch (row.kind) {
        case ItemKind::CheckBox:
            // Any non-zero word shows as checked. The value is set before the notify procedure is
            // attached, as for the number fields below, so setting it cannot call a procedure that
            // reads items not made yet.
            gAdmItem->SetBooleanValue(item, recordInt(record, row.field) != 0 ? 1 : 0);
            attachNotifyProc(item, row.proc);
            gAdmItem->SetText(item, row.caption);
            break;
        case ItemKind::RealField:
            gAdmItem->SetUnits(item, SL_UNITS_NONE);
            gAdmItem->SetMinFloatValue(item, static_cast<SLReal>(row.minimum));
            gAdmItem->SetMaxFloatValue(item, static_cast<SLReal>(row.maximum));
            gAdmItem->SetPrecision(item, 2);
            gAdmItem->SetFloatValue(item, recordReal(record, row.field));
            attachNotifyProc(item, row.proc);
            break;
        case ItemKind::IntegerField:
            gAdmItem->SetUnits(item, SL_UNITS_NONE);
            gAdmItem->SetMinIntValue(item, static_cast<int32_t>(row.minimum));
            // A swatch-index row carries a maximum of 0, so the document's count is used instead:
            // with 12 swatches the field's range is 0 to 12.
            gAdmItem->SetMaxIntValue(
                item, row.maxIsSwatchCount ? swatchCount : static_cast<int32_t>(row.maximum));
            gAdmItem->SetIntValue(item, recordInt(record, row.field));
            attachNotifyProc(item, row.proc);
            break;
        case ItemKind::DragAdjustButton: gAdmItem->SetTrackProc(item, dragAdjustProc); break;
        case ItemKind::PageButton: attachNotifyProc(item, row.proc); break;
        case ItemKind::StaticText: gAdmItem->SetText(item, row.caption); break;
        // No value is set here, because an entry can be selected only after fillPopupLists has
        // inserted it.
        case ItemKind::Popup: attachNotifyProc(item, row.proc); break;
        case ItemKind::PushButton:
            attachNotifyProc(item, row.proc);
            gAdmItem->SetText(item, row.caption);
            break;
    }
}

void createItems(SLDialogRef dialog, const FilterParams& record, int32_t swatchCount) {
    for (const DialogItemRow& row : kDialogItems) {
        SLItemRef item = gAdmDialog->CreateItem(dialog, row.id, itemTypeName(row.kind), &row.bounds,
                                                nullptr, nullptr);
        // An item that could not be made is skipped, and the rest of the dialog is still built.
        if (item == nullptr) continue;
        setUpItem(item, row, record, swatchCount);
        // Only page 1 and the always-visible items start out shown; refreshDialogPage brings up
        // the record's page at the end.
        if (row.page != kAllPages && row.page != 1) gAdmItem->Show(item, 0);
    }
}

void fillPopupLists(SLDialogRef dialog, const FilterParams& record) {
    for (const PopupList& popup : popupLists()) {
        SLItemRef item = dialogItem(dialog, popup.item);
        SLListRef list = gAdmItem->GetList(item);
        if (popup.notifyWhenFilled) gAdmItem->SetNotifyProc(item, itemChangedProc);
        if (list == nullptr) continue;
        int32_t position = 0;
        for (const char* text : popup.entries) {
            SLEntryRef entry = gAdmList->InsertEntry(list, position);
            if (entry != nullptr) {
                gAdmEntry->SetText(entry, text);
                gAdmEntry->SetID(entry, position);
            }
            // The position advances even when an insertion fails, so an entry's ID stays the index
            // of its text: the third text has ID 2 whether or not the second went in.
            ++position;
        }
        selectPopupEntry(item, recordInt(record, popup.field));
    }
}

SLErr buildDialog(SLDialogRef dialog) {
    FilterParams* record = dialogRecord(dialog);
    // Without a record there is nothing to fill items from, so none are made and 0 is returned.
    if (record == nullptr) return 0;

    // The stored rectangle is applied before the fixed size, so the size set last is 530 by 325
    // whatever the record holds.
    restoreDialogBounds(dialog, *record);
    const int32_t swatchCount = gSwatches->CountSwatches(nullptr);
    gAdmDialog->SetSize(dialog, kDialogWidth, kDialogHeight);

    createItems(dialog, *record, swatchCount);
    fillPopupLists(dialog, *record);

    // The selection is taken before the first preview draws anything.
    (void)captureSelection();

    // This must follow the filling: the first notification runs itemChangedProc, which copies item
    // values back into the record, so items not yet filled would overwrite what was stored.
    refreshDialogPage(dialog, *record);
    // An accepted dialog leaves its place in the record for the next opening.
    gAdmDialog->SetDestroyProc(dialog, saveDialogBoundsProc);
    return 0;
}

}  // namespace

SLErr SLAPI dialogInitProc(SLDialogRef dialog) {
    return slGuard([&] { return buildDialog(dialog); });
}

}  // namespace stormlace
