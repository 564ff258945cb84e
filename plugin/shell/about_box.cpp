/*
 * Opens the about box as a modal dialog, with an init procedure that only sets up its OK item.
 */
#include "shell/about_box.h"

#include "shell/box_items.h"
#include "shell/host_suites.h"
#include "shell/resource_ids.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

SLErr SLAPI aboutDialogInit(SLDialogRef dialog) {
    // The host calls this procedure, so the guard turns an exception into an error code.
    return slGuard([&] { useDefaultNotify(dialog, SL_ITEM_OK); });
}

}  // namespace

void showAboutBox(const SLMessageData& message) {
    if (gAdmDialog == nullptr) return;
    gAdmDialog->Modal(message.self, kAboutDialogName, kAboutDialog, SL_DIALOG_MODAL,
                      aboutDialogInit, nullptr);
}

}  // namespace stormlace
