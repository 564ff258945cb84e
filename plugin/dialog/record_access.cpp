/*
 * Moves values between dialog items and the parameter record, one ItemField at a time. Reading and
 * writing are mirror images: each switches on the field's kind and uses the byte offset to reach
 * the word, so adding a ValueKind means extending both. The record is borrowed from the dialog's
 * user data and is never allocated or freed here.
 */
#include "dialog/record_access.h"

#include "shell/host_suites.h"

namespace stormlace {

FilterParams* dialogRecord(SLDialogRef dialog) {
    if (dialog == nullptr) return nullptr;
    // The cast relies on the user data being a FilterParams, which is what getParameters passes
    // when it opens the dialog.
    return static_cast<FilterParams*>(gAdmDialog->GetUserData(dialog));
}

ItemContext itemContext(SLItemRef item) {
    ItemContext context;
    context.dialog = gAdmItem->GetDialog(item);
    context.record = dialogRecord(context.dialog);
    // Keeps the pair both set or both null, so callers need to test only the record.
    if (context.record == nullptr) context.dialog = nullptr;
    return context;
}

SLItemRef dialogItem(SLDialogRef dialog, int32_t id) { return gAdmDialog->GetItem(dialog, id); }

void readItemIntoRecord(SLDialogRef dialog, FilterParams& record, const ItemField& field) {
    SLItemRef item = dialogItem(dialog, field.item);
    switch (field.kind) {
        case ValueKind::Real:
            setRecordReal(record, field.offset, gAdmItem->GetFloatValue(item));
            break;
        case ValueKind::Integer:
            setRecordInt(record, field.offset, gAdmItem->GetIntValue(item));
            break;
        case ValueKind::Boolean:
            setRecordInt(record, field.offset, gAdmItem->GetBooleanValue(item) != 0 ? 1 : 0);
            break;
        case ValueKind::Popup: {
            SLListRef list = gAdmItem->GetList(item);
            SLEntryRef active = list != nullptr ? gAdmList->GetActiveEntry(list) : nullptr;
            // Reading stores the entry's id while writing selects by position. The round trip
            // holds only because the lists give each entry its position as id.
            if (active != nullptr) setRecordInt(record, field.offset, gAdmEntry->GetID(active));
            break;
        }
    }
}

void selectPopupEntry(SLItemRef popup, int32_t position) {
    SLListRef list = gAdmItem->GetList(popup);
    if (list == nullptr) return;
    SLEntryRef entry = gAdmList->IndexEntry(list, position);
    if (entry != nullptr) gAdmEntry->Select(entry, 1);
}

void writeRecordIntoItem(SLDialogRef dialog, const FilterParams& record, const ItemField& field) {
    SLItemRef item = dialogItem(dialog, field.item);
    switch (field.kind) {
        case ValueKind::Real:
            gAdmItem->SetFloatValue(item, recordReal(record, field.offset));
            break;
        case ValueKind::Integer:
            gAdmItem->SetIntValue(item, recordInt(record, field.offset));
            break;
        case ValueKind::Boolean:
            // Any nonzero word ticks the box, so a stored 5 is shown as 1 and becomes 1 when the
            // item is read back.
            gAdmItem->SetBooleanValue(item, recordInt(record, field.offset) != 0 ? 1 : 0);
            break;
        case ValueKind::Popup: selectPopupEntry(item, recordInt(record, field.offset)); break;
    }
}

}  // namespace stormlace
