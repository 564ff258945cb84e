// The entry lists of the dialog's nine popup menus, in the order the init procedure fills
// them. Entry id = position = the value stored in the popup's field.
#pragma once

#include <cstdint>
#include <span>

namespace stormlace {

struct PopupList {
    int32_t item;           // the popup's item number
    int32_t field;          // offset of the field whose value picks the selected entry
    bool notifyWhenFilled;  // the general procedure is (re)attached as the list is filled
    std::span<const char* const> entries;
};

// The nine lists in filling order: 83, 42, 43, 47, 46, 44, 41, 40, 45.
std::span<const PopupList> popupLists();

}  // namespace stormlace
