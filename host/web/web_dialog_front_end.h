// The page's dialog front end: the filter's dialog worked by a person in the browser page.
// runModal shows the page the dialog model and the document's art as the dialog opens and
// after every action, and between them waits for the page's next action (page_channel.h), so
// the host blocks inside the modal run as it does behind any modal dialog. Every action goes
// through the dialog manager's user actions (dialog_wire.h), so the plug-in's procedures see
// what they see in the studio and the tool.
//
// Alerts and beeps go to the host's headless front end as well, so the tool prints them as it
// always does; the page is told of an alert in the next model it receives.
#pragma once

#include <string>

#include "adm/dialog_front_end.h"
#include "page_channel.h"

namespace sl::web {

class WebDialogFrontEnd : public host::DialogFrontEnd {
public:
    explicit WebDialogFrontEnd(PageChannel& channel) : channel_(channel) {}

    void runModal(host::DialogManager& manager, host::Dialog& dialog) override;
    void showAlert(const std::string& text) override;
    void beep() override;

    // Actions carried out and refused since this front end was made (for tests).
    size_t actionsTaken() const { return taken_; }
    size_t actionsRefused() const { return refused_; }

private:
    void show(const host::Dialog& dialog, const std::string& refused);

    PageChannel& channel_;
    host::DialogManager* manager_ = nullptr;  // of the dialog running, for alerts
    std::string alert_;                       // shown since the last model, for the page
    size_t taken_ = 0;
    size_t refused_ = 0;
};

}  // namespace sl::web
