/*
 * Maps an item's kind to the type string createItems passes on; kinds that share a string differ
 * only in their later set-up.
 */
#include "dialog/dialog_items.h"

namespace stormlace {

const char* itemTypeName(ItemKind kind) {
    switch (kind) {
        case ItemKind::CheckBox: return SL_ITEM_TEXT_CHECK_BOX;
        case ItemKind::RealField:
        case ItemKind::IntegerField: return SL_ITEM_SPIN_EDIT;
        case ItemKind::DragAdjustButton:
        case ItemKind::PageButton: return SL_ITEM_PICTURE_PUSH_BUTTON;
        case ItemKind::StaticText: return SL_ITEM_TEXT_STATIC;
        case ItemKind::Popup: return SL_ITEM_POPUP_LIST;
        case ItemKind::PushButton: return SL_ITEM_TEXT_PUSH_BUTTON;
    }
    // Reached only by a value outside the enumeration.
    return SL_ITEM_TEXT_STATIC;
}

}  // namespace stormlace
