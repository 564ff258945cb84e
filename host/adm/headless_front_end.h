// The headless front end: runs each modal dialog from a script of user actions and, when asked
// (setKeepTranscript), records every dialog and alert it shows. A host that runs for long
// keeps no transcript unless a front end wants one: each dialog's is tens of KB.
//
// A script is given for one dialog: the next modal dialog whose resource id matches (or the
// next one of any id). Dialogs without a script accept at once; a script that does not end
// with accept or cancel accepts when its actions run out. A dialog that still does not close
// (its item 1 or 2 swallows the notification) is closed as cancelled, never left hanging.
//
// Each action delivers what the user's action would: typed values are rounded to the field's
// decimals and clamped into its range before the notification; a chosen popup entry is
// taken by the popup in the dialog manager's default notify handling; a drag sends mouse
// down, drag and up to the item's track procedure with the pointer converted from artwork to
// view-0 pixels (down and drag carry SL_MODIFIER_BUTTON_DOWN when the button is held, up
// never does).
//
// Refusals while the dialog runs (an item the dialog does not have, the wrong kind of item,
// a disabled item, an entry the list does not have, actions left after the dialog closed)
// stop the script, end the dialog as cancelled (result 2, no notification) and are kept in
// scriptError() with the action's index. Hidden items can be acted on: a script has no
// pages to turn; visibility stays the plug-in's business and is recorded in the snapshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adm/dialog_front_end.h"
#include "adm/dialog_model.h"
#include "adm/dialog_script.h"
#include "stormlace_params.h"

namespace sl::host {

// Artwork point -> pixels of document view 0; empty when there is no document view.
using ViewMapper = std::function<std::optional<SLPoint>(SLRealPoint)>;

// One dialog or alert the front end showed.
struct ShownEvent {
    enum class Kind { Dialog, Alert };
    Kind kind = Kind::Dialog;
    std::string text;                   // alerts: the message
    DialogSnapshot opened;              // dialogs: right after the init procedure
    std::vector<DialogSnapshot> steps;  // dialogs: after each action (when recording steps)
    DialogSnapshot closed;              // dialogs: as the dialog closed
    int32_t result = 0;                 // dialogs: the modal result
    size_t actionsPerformed = 0;        // dialogs: script actions carried out
    bool scripted = false;              // dialogs: a script was given for it
};

// Lines that show an event to a person: the title (or "Alert"), then each visible item's
// kind, id and text; used by the CLI to print dialogs to stderr.
std::string describe(const ShownEvent& event);

class HeadlessFrontEnd : public DialogFrontEnd {
public:
    static constexpr int32_t kAnyDialog = 0;
    // The view zoom field's item as the record's field list gives it; setZoomItem overrides.
    static constexpr int32_t kDefaultZoomItem = SL_PARAM_ITEM_viewZoom;

    HeadlessFrontEnd();

    // The script for the next modal dialog with resource id `dialogId` (kAnyDialog: the next
    // one of any id). Replaces an unused script and clears scriptError().
    void setScript(DialogScript script, int32_t dialogId = kAnyDialog);
    void clearScript();
    bool scriptPending() const { return script_.has_value(); }
    // The first refusal of the last scripted run, if any.
    const std::optional<ScriptError>& scriptError() const { return error_; }

    // How artwork points of drag actions become view-0 pixels. The default uses the
    // document of services(), or fails the action when there is none.
    void setViewMapper(ViewMapper mapper);
    // The item a zoom action types into (the dialog's view zoom field).
    void setZoomItem(int32_t itemId) { zoomItem_ = itemId; }
    // Keep a snapshot after every action (ShownEvent::steps).
    void setRecordSteps(bool record) { recordSteps_ = record; }
    // Called with the live dialog right after it opens (action null) and after each action.
    using Observer = std::function<void(const Dialog&, const ScriptAction* action, size_t index)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Record the dialogs and alerts shown from now on (off by default; a dialog already open
    // stays as it began). Whoever asks for the transcript clears what it has read.
    void setKeepTranscript(bool keep) { keepTranscript_ = keep; }
    bool keepsTranscript() const { return keepTranscript_; }
    const std::vector<ShownEvent>& transcript() const { return transcript_; }
    // Forgets what was shown; the events of dialogs still running stay, at the front.
    void clearTranscript();
    int32_t beeps() const { return beeps_; }

    void runModal(DialogManager& manager, Dialog& dialog) override;
    void dialogClosed(Dialog& dialog) override;
    void showAlert(const std::string& text) override;
    void beep() override { ++beeps_; }

private:
    // Carries out one action; the refusal when the dialog does not take it.
    std::optional<ScriptError> perform(DialogManager& manager, Dialog& dialog,
                                       const ScriptAction& action, size_t index);

    std::optional<DialogScript> script_;
    int32_t scriptDialog_ = kAnyDialog;
    std::optional<ScriptError> error_;
    ViewMapper mapper_;
    int32_t zoomItem_ = kDefaultZoomItem;
    bool recordSteps_ = false;
    Observer observer_;
    bool keepTranscript_ = false;
    std::vector<ShownEvent> transcript_;
    struct OpenDialog {
        const Dialog* dialog;
        bool kept;         // its event is in the transcript (kept when the dialog opened)
        size_t index;      // its transcript position, when kept
        ShownEvent event;  // its event while it runs, when not
    };
    ShownEvent& eventOf(OpenDialog& open);
    std::vector<OpenDialog> open_;  // the dialogs now running, innermost last
    int32_t beeps_ = 0;
};

}  // namespace sl::host
