// The dialog manager: runs the plug-ins' modal dialogs over the model of dialog_model.h, owns
// the references the "ADM ..." suites hand out, and offers front ends the user's actions.
//
// One DialogManager exists per host session; the host facade puts its address in
// services().dialogs and gives it the lookup of the plug-ins' resources, so the manager knows
// nothing of the loader. The suites (admSuites(), host/core/suite_entry.h) are thin C wrappers
// over the members below.
//
// Rules the plug-in relies on:
//  - Setting a value from code never notifies; a user's action does (user* members).
//  - A spin field holds only values in its range: code's values and typed values alike.
//  - A dialog without item 1 gets the manager's own accept button ("OK", in a free spot);
//    accepting (Enter) ends the run with 1. Item 1, when the plug-in has one, is the default
//    item: accepting presses it.
//  - Item 2 is the cancel item: the default notify handling of a push button 2 ends the run
//    with 2 (and of a push button 1 with 1). Escape presses item 2, or ends the run with 2
//    when there is none.
//  - A popup takes the entry the user chose in its default notify handling.
//  - While the primary button is held, tracking events carry SL_MODIFIER_BUTTON_DOWN (0x20).
//    Tracker queries without a tracker answer for the current event (or, outside tracking,
//    the last pointer state). Points are pixels of document view 0.
//
// Dialog templates are in dialog units; the dialog builder (dialog_builder.h) converts them
// to pixels with the units of an 8-point dialog font: x * 3 / 2 and y * 13 / 8. A dialog
// opens with its top-left corner at kDefaultOrigin unless the plug-in sets its bounds. The
// user actions live in dialog_user_actions.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adm/dialog_front_end.h"
#include "adm/dialog_model.h"
#include "adm/dialog_script.h"
#include "adm/headless_front_end.h"
#include "core/handle_map.h"
#include "sl_sdk.h"

namespace sl::host {

class PluginResources;

// The resources of a plug-in, or null when the reference names none.
using ResourceLookup = std::function<const PluginResources*(SLPluginRef)>;

class DialogManager {
public:
    static constexpr SLPoint kDefaultOrigin{100, 100};

    // `lookup` says where string lists, dialog templates and icons come from; without one
    // the manager knows no plug-in's resources (modal runs answer -1, strings BAD_HANDLE).
    explicit DialogManager(ResourceLookup lookup = {});
    ~DialogManager();
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    // ---- wiring ------------------------------------------------------------------------
    void setResourceLookup(ResourceLookup lookup);  // replaces the constructor's
    // The front end that runs dialogs and shows alerts (not owned); null selects the
    // built-in headless front end.
    void setFrontEnd(DialogFrontEnd* frontEnd);
    DialogFrontEnd& frontEnd();
    HeadlessFrontEnd& headless() { return headless_; }
    const HeadlessFrontEnd& headless() const { return headless_; }

    // ---- live state --------------------------------------------------------------------
    Dialog* currentDialog() const;  // the innermost running dialog, or null
    size_t openDialogs() const { return stack_.size(); }
    size_t liveHandles() const { return handles_.live(); }  // 0 when no dialog is open
    const MouseEvent& pointer() const { return pointer_; }  // the last pointer state
    Tracker* currentTracker() const { return tracking_.empty() ? nullptr : tracking_.back(); }

    // ---- operations behind the suites (no exceptions escape the suite wrappers) -----------
    // Modal run of dialog resource `dialogId`: -1 for an unknown plug-in or resource (init
    // procedure not called) or when the init procedure fails; else the closing item.
    int32_t modal(SLPluginRef plugin, const char* name, int32_t dialogId, int32_t style,
                  SLDialogInitProc initProc, SLUserData userData);
    SLErr messageAlert(const char* text);
    SLErr beep();
    SLErr indexString(SLPluginRef plugin, int32_t listId, int32_t index, char* buffer,
                      int32_t maxLength);
    SLErr hasIcon(SLPluginRef plugin, int32_t iconId, SLBool* exists);

    // Reference -> object; null for a null, stale, foreign or wrong-kind reference.
    Dialog* dialog(SLDialogRef ref) const;
    Item* item(SLItemRef ref) const;
    ItemList* list(SLListRef ref) const;
    Entry* entry(SLEntryRef ref) const;
    Notifier* notifier(SLNotifierRef ref) const;
    Tracker* tracker(SLTrackerRef ref) const;

    // Null for an unknown kind or an id the dialog already has.
    Item* createItem(Dialog& dialog, int32_t itemId, ItemKind kind, const SLRect& bounds,
                     SLItemInitProc initProc, SLUserData userData);
    // Null for an index outside 0..size.
    Entry* insertEntry(ItemList& list, int32_t index);
    // Ends the run with `result` once the current procedure returns; the first result wins.
    void endModal(Dialog& dialog, int32_t result);
    // Runs the item's notify procedure (or the default handling) now, with a notifier of
    // `type`. BAD_STATE when notifications are nested kMaxNotifyDepth deep (a procedure that
    // keeps notifying itself), so a runaway plug-in cannot exhaust the stack.
    static constexpr int kMaxNotifyDepth = 64;
    SLErr sendNotify(Item& item, const std::string& type);
    // The manager's own handling of a notification (notifier may be null).
    void defaultNotify(Item& item, const Notifier* notifier);
    // The manager's own handling of a mouse event: always handled (true).
    bool defaultTrack(Item& item, Tracker* tracker);

    // ---- user actions (front ends) -----------------------------------------------------
    // Each delivers the notifications the user's action would. They return BAD_PARAMETER
    // for an item of the wrong kind, BAD_STATE for a disabled item or an ended dialog,
    // OUT_OF_RANGE for an entry position the list does not have.
    SLErr userType(Item& item, double value);              // spin field: typed, clamped, notify
    SLErr userClick(Item& item);                           // check box flips, push button; notify
    SLErr userChoose(Item& item, int32_t position);        // popup: notify; default takes the entry
    SLErr userMouse(Item& item, const MouseEvent& event);  // track procedure or default
    SLErr userDrag(Item& item, SLPoint viewPoint, bool buttonDown);  // down, drag, up
    // Several values put in at once, as a front end's own presets do: each item takes its
    // value as code would set it (a spin field clamps; a popup selects the entry whose id the
    // value is), with no notification, then the first item is notified once as a user's
    // change. Fit for dialogs whose value items share one procedure that reads them all back.
    // BAD_STATE for an ended dialog or a disabled first item, NOT_FOUND for a missing item,
    // BAD_PARAMETER for an item that holds no value, OUT_OF_RANGE for an entry id the popup
    // lacks; nothing is changed then.
    SLErr userFill(Dialog& dialog, const std::vector<ItemValue>& values);
    SLErr userAccept(Dialog& dialog);  // Enter
    SLErr userCancel(Dialog& dialog);  // Escape

private:
    std::unique_ptr<Dialog> makeDialog(SLPluginRef plugin, const char* name, int32_t dialogId,
                                       int32_t style, SLUserData userData);
    void close(Dialog& dialog);
    void release(Dialog& dialog);
    const PluginResources* resources(SLPluginRef plugin) const;

    ResourceLookup lookup_;
    DialogFrontEnd* frontEnd_ = nullptr;
    HeadlessFrontEnd headless_;
    HandleMap<void> handles_;         // dialogs, items, lists, entries, notifiers, trackers
    std::vector<Dialog*> stack_;      // running dialogs, innermost last
    std::vector<Tracker*> tracking_;  // tracking events in flight, innermost last
    MouseEvent pointer_;
    int notifyDepth_ = 0;
};

}  // namespace sl::host
