/*
 * Plays the user's part for modal dialogs. runModal takes the pending script if it fits the
 * dialog, hands each action to perform, which turns it into a call on the DialogManager, and then
 * sees that the dialog ends. Dialogs can nest, so open_ works as a stack: runModal pushes an entry
 * and dialogClosed fills in the result and pops it. While a dialog runs, its ShownEvent lives
 * either in transcript_ or in its open_ entry, and eventOf finds it. Only the first refusal is
 * kept, until setScript clears it.
 */
#include "adm/headless_front_end.h"

#include <sstream>

#include "adm/dialog_manager.h"
#include "adm/popup_entry.h"
#include "core/document.h"
#include "core/host_services.h"

namespace sl::host {

namespace {

// Artwork -> view 0 of the session's document.
std::optional<SLPoint> documentView(SLRealPoint point) {
    // The document is looked up on each call, so a drag uses the one current at that moment. An
    // empty result becomes the refusal of the Drag action in perform.
    const Document* document = services().document;
    if (!document || document->views().empty()) return std::nullopt;
    return document->artworkToView(0, point);
}

// The words complete both refusals ("item 9 is a field, not a button") and transcript lines. Other
// leaves the switch and shares the fallback word with values outside the enumeration.
const char* kindWord(ItemKind kind) {
    switch (kind) {
        case ItemKind::SpinEdit: return "field";
        case ItemKind::TextCheckBox: return "check box";
        case ItemKind::PopupList: return "popup";
        case ItemKind::TextStatic: return "text";
        case ItemKind::PicturePushButton: return "picture button";
        case ItemKind::TextPushButton: return "button";
        case ItemKind::Frame: return "frame";
        case ItemKind::PictureStatic: return "picture";
        case ItemKind::TextEdit: return "edit";
        case ItemKind::Other: break;
    }
    return "item";
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd() : mapper_(documentView) {}

// Touches only the pending script. A dialog already running has moved its own script into a local
// of runModal and carries on with it.
void HeadlessFrontEnd::setScript(DialogScript script, int32_t dialogId) {
    script_ = std::move(script);
    scriptDialog_ = dialogId;
    error_.reset();
}

// Leaves error_ alone, so the last refusal can still be read afterwards.
void HeadlessFrontEnd::clearScript() { script_.reset(); }

void HeadlessFrontEnd::setViewMapper(ViewMapper mapper) {
    // An empty mapper restores the default, so mapper_ always holds something callable.
    mapper_ = mapper ? std::move(mapper) : ViewMapper(documentView);
}

void HeadlessFrontEnd::runModal(DialogManager& manager, Dialog& dialog) {
    std::optional<DialogScript> script;
    if (script_ && (scriptDialog_ == kAnyDialog || scriptDialog_ == dialog.resourceId())) {
        script = std::move(script_);
        // A moved-from optional still has a value. Without this reset scriptPending() would stay
        // true and the next matching dialog, even one nested in this one, would take an emptied
        // script.
        script_.reset();
    }
    {
        ShownEvent event;
        event.kind = ShownEvent::Kind::Dialog;
        event.opened = dialog.snapshot();
        event.scripted = script.has_value();
        // A kept event takes its place in the transcript as the dialog opens, before whatever
        // it shows while it runs.
        if (keepTranscript_) {
            // The index is read before the event is appended, so it is the position the event is
            // about to get: with 3 events recorded, index 3. The two pushes must keep this order.
            open_.push_back(OpenDialog{&dialog, true, transcript_.size(), {}});
            transcript_.push_back(std::move(event));
        } else {
            // An unrecorded event still needs a home, since the loop below counts actions and
            // stores steps in it. It is dropped when dialogClosed pops the entry.
            open_.push_back(OpenDialog{&dialog, false, 0, std::move(event)});
        }
    }
    const size_t depth = open_.size() - 1;
    // The event of this dialog, wherever it is kept (open_ may grow while it runs).
    auto shown = [&]() -> ShownEvent& { return eventOf(open_[depth]); };
    // A null action marks the opening; the index 0 means nothing here.
    if (observer_) observer_(dialog, nullptr, 0);

    if (script) {
        for (size_t i = 0; i < script->actions.size(); ++i) {
            const ScriptAction& action = script->actions[i];
            std::optional<ScriptError> refused;
            // An earlier action may have ended the dialog, for example a press whose notification
            // closes it. The actions left over are then a refusal, not silently skipped.
            if (dialog.ended()) {
                refused =
                    ScriptError(static_cast<std::ptrdiff_t>(i),
                                "the dialog closed before this action (" + describe(action) + ")");
            } else {
                refused = perform(manager, dialog, action, i);
            }
            if (refused) {
                if (!error_) error_ = std::move(refused);
                manager.endModal(dialog, SL_ITEM_CANCEL);
                break;
            }
            // Counts actions that were not refused, including a toggle that found its box already
            // in the wanted state. The reference from shown() is fetched anew each time because a
            // nested dialog may have made either vector reallocate.
            ++shown().actionsPerformed;
            if (recordSteps_) shown().steps.push_back(dialog.snapshot());
            if (observer_) observer_(dialog, &action, i);
        }
    }
    // With the actions used up the dialog accepts, as a user would press Enter, unless the
    // script's own last word was accept or cancel.
    const bool closedByScript = script && !script->actions.empty() &&
                                (script->actions.back().kind == ScriptAction::Kind::Accept ||
                                 script->actions.back().kind == ScriptAction::Kind::Cancel);
    // Covers a dialog without a script and an empty script too. If the script ended in cancel and
    // the dialog stayed open, no accept is tried; the forced close below ends it.
    if (!dialog.ended() && !closedByScript) manager.userAccept(dialog);
    // A dialog that refuses to close is closed as cancelled, never left hanging.
    if (!dialog.ended()) manager.endModal(dialog, SL_ITEM_CANCEL);
}

// The reference holds only until transcript_ or open_ next changes, so callers must not keep it
// across a call that may open a dialog or show an alert.
ShownEvent& HeadlessFrontEnd::eventOf(OpenDialog& open) {
    return open.kept ? transcript_[open.index] : open.event;
}

void HeadlessFrontEnd::clearTranscript() {
    // The dialogs still running keep their events: they move to the front.
    std::vector<ShownEvent> running;
    // open_ runs from outermost to innermost, so the kept events stay in opening order. With
    // running dialogs at positions 1 and 4 of five events, they become 0 and 1 and the other three
    // are dropped.
    for (OpenDialog& open : open_) {
        if (!open.kept) continue;
        running.push_back(std::move(transcript_[open.index]));
        open.index = running.size() - 1;
    }
    transcript_ = std::move(running);
}

void HeadlessFrontEnd::dialogClosed(Dialog& dialog) {
    // Only the innermost entry is compared, so dialogs must close in the reverse of their opening
    // order. A dialog that never reached runModal has no entry and falls through.
    if (!open_.empty() && open_.back().dialog == &dialog) {
        ShownEvent& event = eventOf(open_.back());
        event.closed = dialog.snapshot();
        event.result = dialog.result();
        open_.pop_back();
        return;
    }
    if (!keepTranscript_) return;
    // It closed before it was shown: its init procedure failed or ended the run.
    ShownEvent event;
    event.kind = ShownEvent::Kind::Dialog;
    event.opened = dialog.snapshot();
    event.closed = event.opened;
    event.result = dialog.result();
    transcript_.push_back(std::move(event));
}

void HeadlessFrontEnd::showAlert(const std::string& text) {
    if (!keepTranscript_) return;
    ShownEvent event;
    event.kind = ShownEvent::Kind::Alert;
    event.text = text;
    transcript_.push_back(std::move(event));
}

// Returns nothing on success and a refusal otherwise. Lookup and kind checks come before the
// manager call, so an action they refuse has not touched the dialog.
std::optional<ScriptError> HeadlessFrontEnd::perform(DialogManager& manager, Dialog& dialog,
                                                     const ScriptAction& action, size_t index) {
    const auto at = static_cast<std::ptrdiff_t>(index);
    auto refuse = [&](const std::string& message) { return ScriptError(at, message); };
    // The item an action names, or why it cannot be acted on.
    auto find = [&](int32_t id, Item*& item) -> std::optional<ScriptError> {
        item = dialog.item(id);
        if (!item) return refuse("the dialog has no item " + std::to_string(id));
        if (!item->enabled())
            return ScriptError(at, "item " + std::to_string(id) + " is disabled", id);
        return std::nullopt;
    };
    auto expect = [&](const Item& item, bool ok, const char* what) -> std::optional<ScriptError> {
        if (ok) return std::nullopt;
        return refuse("item " + std::to_string(item.id()) + " is a " + kindWord(item.kind()) +
                      ", not " + what);
    };
    auto check = [&](SLErr err) -> std::optional<ScriptError> {
        if (err == SL_ERR_BAD_STATE)
            return refuse("the dialog did not take the action (notifications nested too deep)");
        if (err != SL_ERR_NONE) return refuse("the dialog refused the action");
        return std::nullopt;
    };

    Item* item = nullptr;
    switch (action.kind) {
        case ScriptAction::Kind::Set:
        case ScriptAction::Kind::Zoom: {
            // Zoom is a Set on the configured zoom item and passes the same checks.
            const int32_t id = action.kind == ScriptAction::Kind::Zoom ? zoomItem_ : action.item;
            if (auto refused = find(id, item)) return refused;
            if (auto refused = expect(*item, item->kind() == ItemKind::SpinEdit, "a value field"))
                return refused;
            return check(manager.userType(*item, action.value));
        }
        case ScriptAction::Kind::Toggle: {
            if (auto refused = find(action.item, item)) return refused;
            if (auto refused = expect(*item, item->kind() == ItemKind::TextCheckBox, "a check box"))
                return refused;
            // Already in the wanted state: success without a click, so the plug-in gets no
            // notification.
            if (action.hasState && item->booleanValue() == action.state) return std::nullopt;
            return check(manager.userClick(*item));
        }
        case ScriptAction::Kind::Choose: {
            if (auto refused = find(action.item, item)) return refused;
            if (auto refused =
                    expect(*item, item->kind() == ItemKind::PopupList && item->list(), "a popup"))
                return refused;
            // Position, id and text all reduce to a position in this one list, which is what
            // userChoose takes. A negative position means no entry matched.
            const std::vector<EntrySnapshot> entries = entriesOf(*item->list());
            const int32_t position = chosenEntry(entries, action);
            if (position < 0) return refuse(noSuchEntry(action, entries));
            return check(manager.userChoose(*item, position));
        }
        case ScriptAction::Kind::Press: {
            // A dialog may lack an item 1 or 2; pressing it then acts as Enter or Escape. If the
            // item exists it is an ordinary button and must be enabled.
            if (action.item == SL_ITEM_OK && !dialog.item(SL_ITEM_OK))
                return check(manager.userAccept(dialog));
            if (action.item == SL_ITEM_CANCEL && !dialog.item(SL_ITEM_CANCEL))
                return check(manager.userCancel(dialog));
            if (auto refused = find(action.item, item)) return refused;
            if (auto refused = expect(*item, isPushButton(item->kind()), "a button"))
                return refused;
            return check(manager.userClick(*item));
        }
        case ScriptAction::Kind::Drag: {
            if (auto refused = find(action.item, item)) return refused;
            std::optional<SLPoint> point = mapper_ ? mapper_(action.to) : std::nullopt;
            if (!point) return refuse("there is no document view to drag over");
            return check(manager.userDrag(*item, *point, action.button));
        }
        case ScriptAction::Kind::Fill: {
            if (action.fills.empty()) return refuse("a fill names no items");
            // Every item is looked up before any value goes in, so one missing item refuses the
            // whole fill. Only the first must also be enabled here, as it is the one notified: for
            // [[5, 12], [46, 8]] a disabled 5 is refused at this point, a disabled 46 is not.
            for (const ItemValue& value : action.fills)
                if (!dialog.item(value.item))
                    return refuse("the dialog has no item " + std::to_string(value.item));
            if (auto refused = find(action.fills.front().item, item)) return refused;
            const SLErr err = manager.userFill(dialog, action.fills);
            if (err == SL_ERR_OUT_OF_RANGE)
                return refuse("a popup has no entry with the id given (" + describe(action) + ")");
            if (err == SL_ERR_BAD_PARAMETER)
                return refuse("an item of the fill holds no value (" + describe(action) + ")");
            return check(err);
        }
        case ScriptAction::Kind::Accept: return check(manager.userAccept(dialog));
        case ScriptAction::Kind::Cancel: return check(manager.userCancel(dialog));
    }
    return std::nullopt;
}

std::string describe(const ShownEvent& event) {
    std::ostringstream out;
    if (event.kind == ShownEvent::Kind::Alert) {
        out << "Alert: " << event.text << "\n";
        return out.str();
    }
    const DialogSnapshot& shown = event.opened;
    out << "Dialog \"" << shown.title << "\"";
    if (!shown.name.empty()) out << " (" << shown.name << ")";
    out << " closed with " << event.result << "\n";
    // The items come from the opening snapshot, so the values printed are those before any script
    // action, although the heading gives the closing result.
    for (const ItemSnapshot& item : shown.items) {
        if (!item.visible) continue;
        std::string text = item.text;
        // Items without text are left out, except spin fields, which are listed even when blank.
        if (text.empty() && item.kind != ItemKind::SpinEdit) continue;
        out << "  " << kindWord(item.kind) << " " << item.id;
        if (item.managerOwned) out << " (dialog manager)";
        out << ": " << text << "\n";
    }
    return out.str();
}

}  // namespace sl::host
