// The dialog's four pages: the page buttons and the refresh that brings the dialog up to date
// after code has changed item values.
#pragma once

#include <cstdint>
#include <span>

#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

struct DialogPage {
    int32_t number;                  // 1..4, the value stored in dialogPage
    int32_t button;                  // page button item
    int32_t caption;                 // static text drawn bold while the page is shown
    int32_t refreshItem;             // item notified first by refreshDialogPage
    std::span<const int32_t> items;  // shown only on this page, in show/hide order
};

// The page that dialogPage selects; values outside 1..4 select page 1.
const DialogPage& pageForRecord(const FilterParams& record);

// Notify procedure of the page buttons 90..93: stores the page, marks its caption bold and
// shows exactly that page's items.
void SLAPI pageButtonProc(SLItemRef item, SLNotifierRef notifier);

// Sends "ADM User Changed Notifier" to the current page's refresh item (read-back, enabling,
// preview) and then to its page button (show the page).
void refreshDialogPage(SLDialogRef dialog, const FilterParams& record);

}  // namespace stormlace
