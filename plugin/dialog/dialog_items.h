// The parameter dialog's 81 items as data: one row per item in creation order. The init
// procedure builds the dialog from these rows; the other procedures refer to items by number.
#pragma once

#include <cstdint>
#include <span>

#include "dialog/record_access.h"
#include "sl_sdk.h"

namespace stormlace {

inline constexpr int32_t kDialogResourceId = 16100;
inline constexpr int32_t kDialogWidth = 530;
inline constexpr int32_t kDialogHeight = 325;

// Page of an item: 1 "Lines", 2 "Apply", 3 "Shapes", 4 "Settings"; kAllPages = always shown.
inline constexpr int32_t kAllPages = 0;
inline constexpr int32_t kPageCount = 4;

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
    const char* caption;     // null for items without text
    double minimum;          // value fields only
    double maximum;          // value fields only; ignored when maxIsSwatchCount
    bool maxIsSwatchCount;   // the swatch-index fields: 0 .. swatches in the document
    int32_t field;           // offset of the field shown or changed, kNoField for none
    ItemProc proc;
};

// The 81 rows, in creation order.
std::span<const DialogItemRow> dialogItems();

// The row of item `id`, null when the dialog has no such item.
const DialogItemRow* findDialogItem(int32_t id);

// The item type string of a kind, as the dialog manager names it.
const char* itemTypeName(ItemKind kind);

}  // namespace stormlace
