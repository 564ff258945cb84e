// What a row of the parameter dialog's item table says about one item. The init procedure
// builds the dialog from the rows (dialog/item_table.h); the other procedures refer to items
// by number.
#pragma once

#include <cstdint>

#include "record/record_fields.h"
#include "sl_sdk.h"

namespace stormlace {

inline constexpr int32_t kDialogWidth = 530;
inline constexpr int32_t kDialogHeight = 325;

// Page of an item: 1 "Lines", 2 "Apply", 3 "Shapes", 4 "Settings"; kAllPages = always shown.
inline constexpr int32_t kAllPages = 0;

enum class ItemKind : int32_t {
    CheckBox,
    RealField,
    IntegerField,
    DragAdjustButton,
    PageButton,
    StaticText,
    Popup,
    PushButton,
};

// The plug-in procedure an item gets at creation. GeneralWhenFilled: a popup that receives
// the general procedure only when its list is filled, none at creation.
enum class ItemProc : int32_t {
    None,
    General,
    GeneralWhenFilled,
    Zoom,
    Page,
    Drag,
    Presets,
    Tumble,
};

struct DialogItemRow {
    int32_t id;
    int32_t page;
    ItemKind kind;
    SLRect bounds;
    const char* caption;    // null for items without text
    double minimum;         // value fields only
    double maximum;         // value fields only; ignored when maxIsSwatchCount
    bool maxIsSwatchCount;  // the swatch-index fields: 0 .. swatches in the document
    int32_t field;          // offset of the field shown or changed, kNoField for none
    ItemProc proc;
};

// The item type string of a kind, as the dialog manager names it.
const char* itemTypeName(ItemKind kind);

}  // namespace stormlace
