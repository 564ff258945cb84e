// What renders the dialog manager's model and turns the user's input into actions on it.
// The headless front end (headless_front_end.h) runs scripts; a widget front end renders the
// same model. A front end acts only through DialogManager's user actions, so notifications
// are delivered the same way whichever front end runs.
#pragma once

#include <string>

namespace sl::host {

class Dialog;
class DialogManager;

class DialogFrontEnd {
public:
    virtual ~DialogFrontEnd() = default;
    // Called once the dialog's init procedure has run. Runs the dialog until it has ended
    // (dialog.ended()); if it returns earlier, the manager ends the dialog as cancelled.
    virtual void runModal(DialogManager& manager, Dialog& dialog) = 0;
    // The dialog's result is decided and its destroy procedure has run; its items are still
    // readable. Called for every dialog whose init procedure ran.
    virtual void dialogClosed(Dialog& dialog) { (void)dialog; }
    // A modal message alert; returns when the user has dismissed it.
    virtual void showAlert(const std::string& text) = 0;
    virtual void beep() {}
};

}  // namespace sl::host
