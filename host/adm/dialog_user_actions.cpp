// The dialog manager's user actions: what a person's typing, clicks, choices and drags
// deliver, for every front end alike (dialog_manager.h lists the rules).
#include <cmath>
#include <utility>
#include <vector>

#include "adm/dialog_manager.h"

namespace sl::host {

namespace {

// Callers use the result as a condition, so SL_ERR_NONE must be zero. An ended dialog and a
// disabled item answer the same code.
SLErr usable(const Item& item) {
    if (item.dialog().ended()) return SL_ERR_BAD_STATE;
    if (!item.enabled()) return SL_ERR_BAD_STATE;
    return SL_ERR_NONE;
}

// Enter (item 1) and Escape (item 2): the dialog's own item `id` is pressed when it has one
// (its notification decides what happens), else the run ends with `id`.
SLErr pressOrEnd(DialogManager& manager, Dialog& dialog, int32_t id) {
    // Keeps a finished run from being ended a second time with another id.
    if (dialog.ended()) return SL_ERR_BAD_STATE;
    if (Item* item = dialog.item(id)) {
        // A disabled item blocks the key: the run is not ended in its place.
        if (!item->enabled()) return SL_ERR_BAD_STATE;
        return manager.sendNotify(*item, SL_NOTIFY_USER_CHANGED);
    }
    manager.endModal(dialog, id);
    return SL_ERR_NONE;
}

}  // namespace

SLErr DialogManager::userType(Item& item, double value) {
    if (item.kind() != ItemKind::SpinEdit) return SL_ERR_BAD_PARAMETER;
    if (!std::isfinite(value)) return SL_ERR_BAD_PARAMETER;
    if (SLErr err = usable(item)) return err;
    // Stored before the notification, so a handler that reads the item sees the new value.
    item.setValue(item.typedValue(value));
    return sendNotify(item, SL_NOTIFY_USER_CHANGED);
}

SLErr DialogManager::userClick(Item& item) {
    if (SLErr err = usable(item)) return err;
    // Tested ahead of the kind: a manager-owned item ends the run without a notification, whatever
    // its kind.
    if (item.managerOwned()) {
        endModal(item.dialog(), SL_ITEM_OK);
        return SL_ERR_NONE;
    }
    if (item.kind() == ItemKind::TextCheckBox) {
        item.setValue(item.booleanValue() ? 0.0 : 1.0);
    } else if (!isPushButton(item.kind())) {
        return SL_ERR_BAD_PARAMETER;
    }
    return sendNotify(item, SL_NOTIFY_USER_CHANGED);
}

SLErr DialogManager::userChoose(Item& item, int32_t position) {
    if (item.kind() != ItemKind::PopupList || !item.list()) return SL_ERR_BAD_PARAMETER;
    if (SLErr err = usable(item)) return err;
    // With three entries, positions 0 to 2 pass and 3 is refused.
    if (position < 0 || static_cast<size_t>(position) >= item.list()->size()) {
        return SL_ERR_OUT_OF_RANGE;
    }
    // The pending choice lasts only as long as the notification; the destructor clears it on
    // return and also when an exception passes through. The item's value is not set here.
    struct Scope {
        Item& item;
        ~Scope() { item.setPendingChoice(std::nullopt); }
    };
    item.setPendingChoice(position);
    Scope scope{item};
    return sendNotify(item, SL_NOTIFY_USER_CHANGED);
}

SLErr DialogManager::userMouse(Item& item, const MouseEvent& event) {
    if (SLErr err = usable(item)) return err;
    // Set only after the check, so a refused event leaves the last pointer state alone. Unlike the
    // tracker, it stays after the call.
    pointer_ = event;
    // The tracker lives on this stack frame, so its handle is valid only until the call returns
    // and a tracking procedure must not keep it.
    Tracker tracker{event, false, nullptr};
    tracker.ref = static_cast<SLTrackerRef>(handles_.add(HandleKind::Tracker, &tracker));
    struct Scope {
        DialogManager& manager;
        Tracker& tracker;
        ~Scope() {
            // Nested calls finish in reverse order, so the last entry is this call's own tracker.
            manager.tracking_.pop_back();
            manager.handles_.remove(tracker.ref);
        }
    };
    tracking_.push_back(&tracker);
    Scope scope{*this, tracker};
    if (SLItemTrackProc track = item.trackProc()) {
        track(item.ref(), tracker.ref);
    } else {
        defaultTrack(item, &tracker);
    }
    return SL_ERR_NONE;
}

SLErr DialogManager::userDrag(Item& item, SLPoint viewPoint, bool buttonDown) {
    const uint32_t held = buttonDown ? SL_MODIFIER_BUTTON_DOWN : 0u;
    const MouseEvent events[] = {
        {MouseAction::Down, viewPoint, held},
        {MouseAction::Drag, viewPoint, held},
        {MouseAction::Up, viewPoint, 0u},
    };
    // Needed although userMouse checks too: on an ended dialog the loop would break at once and
    // report success.
    if (SLErr err = usable(item)) return err;
    for (const MouseEvent& event : events) {
        // A dialog ended by an earlier event is a normal outcome: the remaining events are dropped
        // and the result is SL_ERR_NONE. If a handler disables the item instead, the next
        // userMouse answers SL_ERR_BAD_STATE.
        if (item.dialog().ended()) break;
        if (SLErr err = userMouse(item, event)) return err;
    }
    return SL_ERR_NONE;
}

SLErr DialogManager::userFill(Dialog& dialog, const std::vector<ItemValue>& values) {
    if (dialog.ended()) return SL_ERR_BAD_STATE;
    if (values.empty()) return SL_ERR_BAD_PARAMETER;
    // Every value is checked before any is set, so a refused fill changes nothing.
    std::vector<std::pair<Item*, double>> changes;
    for (const ItemValue& value : values) {
        Item* item = dialog.item(value.item);
        if (item == nullptr || item->managerOwned()) return SL_ERR_NOT_FOUND;
        if (!std::isfinite(value.value)) return SL_ERR_BAD_PARAMETER;
        double stored = value.value;
        switch (item->kind()) {
            case ItemKind::SpinEdit:
            case ItemKind::TextCheckBox: break;
            case ItemKind::PopupList: {
                const ItemList* list = item->list();
                int32_t position = -1;
                // Translates an entry id into its position: with ids 10, 20 and 30, the value 20
                // gives 1. 20.5 equals no id, and a popup without a list keeps -1, so both are
                // refused.
                for (size_t i = 0; list != nullptr && i < list->size(); ++i)
                    if (list->at(i).id() == value.value) position = static_cast<int32_t>(i);
                if (position < 0) return SL_ERR_OUT_OF_RANGE;
                stored = position;
                break;
            }
            default: return SL_ERR_BAD_PARAMETER;
        }
        changes.emplace_back(item, stored);
    }
    // changes cannot be empty here: values had an entry, and each one was either appended or ended
    // the call.
    Item& first = *changes.front().first;
    if (SLErr err = usable(first)) return err;
    // Everything is stored before the single notification, so its handler sees the complete set.
    // For an item listed twice, the later value stays.
    for (const auto& [item, stored] : changes) item->setValue(stored);  // a popup: the position
    return sendNotify(first, SL_NOTIFY_USER_CHANGED);
}

// Succeeding does not mean the run has ended: when the dialog has its own item, the notification
// decides.
SLErr DialogManager::userAccept(Dialog& dialog) { return pressOrEnd(*this, dialog, SL_ITEM_OK); }

SLErr DialogManager::userCancel(Dialog& dialog) {
    return pressOrEnd(*this, dialog, SL_ITEM_CANCEL);
}

}  // namespace sl::host
