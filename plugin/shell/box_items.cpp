/*
 * Gives items of the small boxes a notify procedure that only forwards to the host's default
 * handling, guarded against exceptions.
 */
#include "shell/box_items.h"

#include "shell/host_suites.h"
#include "sl_guard.h"

namespace stormlace {

void SLAPI notifyWithDefaultHandling(SLItemRef item, SLNotifierRef notifier) {
    (void)slGuard([&] {
        if (gAdmItem != nullptr) gAdmItem->DefaultNotify(item, notifier);
    });
}

void useDefaultNotify(SLDialogRef dialog, int32_t itemId) {
    // Both suites are needed, one to find the item, one to set its procedure.
    if (gAdmDialog == nullptr || gAdmItem == nullptr) return;
    if (SLItemRef item = gAdmDialog->GetItem(dialog, itemId))
        gAdmItem->SetNotifyProc(item, notifyWithDefaultHandling);
}

}  // namespace stormlace
