/*
 * Runs a modal dialog as a loop of showing the model, waiting for one action and carrying it out,
 * until the dialog has ended. Alerts raised meanwhile gather in alert_ and leave with the next
 * model.
 */
#include "web_dialog_front_end.h"

#include <iostream>

#include "adm/dialog_manager.h"
#include "core/host_services.h"
#include "dialog_wire.h"
#include "draw_wire.h"

namespace sl::web {

void WebDialogFrontEnd::show(const host::Dialog& dialog, const std::string& refused) {
    const host::Document* document = host::services().document;
    channel_.show(dialogModel(dialog, refused, alert_), document ? drawWire(*document) : DrawWire{});
    // Cleared once sent, so each alert reaches the page in one model only.
    alert_.clear();
}

void WebDialogFrontEnd::runModal(host::DialogManager& manager, host::Dialog& dialog) {
    // Kept so that a dialog run inside another gives alerts back to the outer manager when it
    // ends.
    host::DialogManager* outer = manager_;
    manager_ = &manager;
    show(dialog, "");
    while (!dialog.ended()) {
        const std::string refused = performAction(manager, dialog, channel_.nextAction());
        if (refused.empty()) {
            ++taken_;
        } else {
            ++refused_;
        }
        // The page always hears back: the closing model tells it the result.
        show(dialog, refused);
    }
    manager_ = outer;
}

void WebDialogFrontEnd::showAlert(const std::string& text) {
    alert_ = alert_.empty() ? text : alert_ + "; " + text;
    if (manager_ != nullptr) {
        manager_->headless().showAlert(text);
    } else {
        std::cerr << "Alert: " << text << '\n';
    }
}

void WebDialogFrontEnd::beep() {
    if (manager_ != nullptr) manager_->headless().beep();
}

}  // namespace sl::web
