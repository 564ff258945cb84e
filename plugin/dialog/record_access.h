// How the dialog's procedures reach the record they edit (the dialog's user data) and move
// values between the record's words and the dialog's items. A field is named by its byte offset
// in FilterParams (record/record_words.h), so the item tables can stay plain data.
#pragma once

#include <cstdint>

#include "record/record_fields.h"
#include "record/record_words.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

// How an item holds its value.
enum class ValueKind : int32_t { Real, Integer, Boolean, Popup };

// One item paired with the record word it shows.
struct ItemField {
    int32_t item;
    ValueKind kind;
    int32_t offset;
};

// The record a dialog edits (its user data); null when the dialog carries none.
FilterParams* dialogRecord(SLDialogRef dialog);

// The dialog of an item and the record it edits; both null when the item has no dialog.
struct ItemContext {
    SLDialogRef dialog = nullptr;
    FilterParams* record = nullptr;
};
ItemContext itemContext(SLItemRef item);

// Item `id` of the dialog, null when there is none.
SLItemRef dialogItem(SLDialogRef dialog, int32_t id);

// Copies the item's value into its record word (booleans as 0 or 1; a popup without an
// active entry leaves the word as it is).
void readItemIntoRecord(SLDialogRef dialog, FilterParams& record, const ItemField& field);

// Sets the item's value from its record word (a popup selects the entry at that position).
void writeRecordIntoItem(SLDialogRef dialog, const FilterParams& record, const ItemField& field);

// Selects the entry at `position` of the popup's list; nothing when there is no such entry.
void selectPopupEntry(SLItemRef popup, int32_t position);

}  // namespace stormlace
