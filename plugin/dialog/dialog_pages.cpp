/*
 * Switches the dialog between its pages by showing and hiding items that all exist from the start.
 * A notification to a page button drives each switch: pageButtonProc finds the button in kPages,
 * stores its page in the record and shows that page's items. refreshDialogPage sends such a
 * notification itself, so code and user take the same path.
 */
#include "dialog/dialog_pages.h"

#include <array>
#include <cstddef>

#include "dialog/item_table.h"
#include "dialog/record_access.h"
#include "shell/host_suites.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

constexpr std::array<int32_t, 25> kLinesItems{
    9,  10,  61,  62,  7,   8,   46,  5,   6,   60,  11,  12,  13,
    14, 104, 107, 108, 160, 162, 163, 164, 165, 166, 167, 168,
};
constexpr std::array<int32_t, 10> kApplyItems{41, 16, 15, 47, 42, 43, 30, 31, 175, 176};
constexpr std::array<int32_t, 28> kShapesItems{
    17, 18, 64,  45, 22,  21,  40, 20, 19,  23,  24,  63,  25,  26,
    28, 29, 111, 27, 112, 114, 44, 65, 169, 170, 171, 172, 173, 174,
};
constexpr std::array<int32_t, 4> kSettingsItems{69, 66, 67, 68};

// The lists keep their own order (the order items are shown and hidden in), but each must hold
// exactly the items the item table puts on its page.
template <size_t N>
constexpr bool holdsPage(const std::array<int32_t, N>& items, int32_t page) {
    size_t onPage = 0;
    for (const DialogItemRow& row : kDialogItems) {
        if (row.page != page) continue;
        ++onPage;
        bool listed = false;
        for (int32_t id : items) listed = listed || id == row.id;
        if (!listed) return false;
    }
    // Every row of the page was found in the list, so equal counts rule out extra or repeated
    // entries: page 4 has four rows and kSettingsItems four numbers.
    return onPage == N;
}
static_assert(holdsPage(kLinesItems, 1) && holdsPage(kApplyItems, 2) &&
              holdsPage(kShapesItems, 3) && holdsPage(kSettingsItems, 4));

// Each refresh item (9, 15, 17, 69) has a row that attaches itemChangedProc; a replacement must
// too, or refreshing would no longer read the items back.
const std::array<DialogPage, 4> kPages{{
    {1, 90, 95, 9, kLinesItems},
    {2, 91, 96, 15, kApplyItems},
    {3, 92, 97, 17, kShapesItems},
    {4, 93, 98, 69, kSettingsItems},
}};

}  // namespace

const DialogPage& pageForRecord(const FilterParams& record) {
    for (const DialogPage& page : kPages) {
        if (page.number == record.dialogPage) return page;
    }
    // The record is left as it is: a stored 0 selects page 1 here, and becomes 1 when that page's
    // button is notified.
    return kPages[0];
}

namespace {

void showChosenPage(SLItemRef item) {
    const ItemContext context = itemContext(item);
    if (context.record == nullptr) return;
    FilterParams& record = *context.record;

    for (const DialogPage& page : kPages)
        gAdmItem->SetFont(dialogItem(context.dialog, page.caption), SL_FONT_DEFAULT);

    // Stays 0 when the item is none of the page buttons; no page has that number, so the loop
    // below then hides the items of all four.
    int32_t chosen = 0;
    for (const DialogPage& page : kPages) {
        if (dialogItem(context.dialog, page.button) == item) {
            chosen = page.number;
            record.dialogPage = page.number;
            gAdmItem->SetFont(dialogItem(context.dialog, page.caption), SL_FONT_DIALOG_BOLD);
            break;
        }
    }

    for (const DialogPage& page : kPages) {
        for (int32_t id : page.items)
            gAdmItem->Show(dialogItem(context.dialog, id), page.number == chosen ? 1 : 0);
    }
}

}  // namespace

void SLAPI pageButtonProc(SLItemRef item, SLNotifierRef /*notifier*/) {
    (void)slGuard([&] { showChosenPage(item); });
}

void refreshDialogPage(SLDialogRef dialog, const FilterParams& record) {
    const DialogPage& page = pageForRecord(record);
    // Both items are chosen from the page stored now, before either notification runs.
    SLItemRef refreshItem = dialogItem(dialog, page.refreshItem);
    SLItemRef button = dialogItem(dialog, page.button);
    gAdmItem->SendNotify(refreshItem, SL_NOTIFY_USER_CHANGED);
    gAdmItem->SendNotify(button, SL_NOTIFY_USER_CHANGED);
}

}  // namespace stormlace
