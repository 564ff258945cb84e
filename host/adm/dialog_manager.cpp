/*
 * Runs modal dialogs for plug-ins and owns the table that turns their opaque references into live
 * objects. A run builds the dialog from the plug-in's resources, registers it, calls the init
 * procedure, hands over to the front end, then closes the dialog and drops its references. User
 * actions come back as notifications, which go to the item's own procedure or to a default action
 * that may end the dialog. Runs can nest, so open dialogs sit on a stack, and references stay
 * valid only while their object is registered.
 */
#include "adm/dialog_manager.h"

#include "adm/dialog_builder.h"
#include "adm/text_copy.h"
#include "resources/plugin_resources.h"

namespace sl::host {

namespace {

// No notifier counts as a user change; that is how itemDefaultNotify() asks for the default action
// without an event.
bool isUserChanged(const Notifier* notifier) {
    return notifier == nullptr || notifier->type == SL_NOTIFY_USER_CHANGED;
}

}  // namespace

DialogManager::DialogManager(ResourceLookup lookup) : lookup_(std::move(lookup)) {}

DialogManager::~DialogManager() = default;

void DialogManager::setResourceLookup(ResourceLookup lookup) { lookup_ = std::move(lookup); }

// The front end is not owned and must outlive its use here. Null goes back to the built-in
// headless one.
void DialogManager::setFrontEnd(DialogFrontEnd* frontEnd) { frontEnd_ = frontEnd; }

DialogFrontEnd& DialogManager::frontEnd() {
    return frontEnd_ ? *frontEnd_ : static_cast<DialogFrontEnd&>(headless_);
}

Dialog* DialogManager::currentDialog() const { return stack_.empty() ? nullptr : stack_.back(); }

// Null when no lookup is set or when the lookup does not know the plug-in; callers treat both
// alike.
const PluginResources* DialogManager::resources(SLPluginRef plugin) const {
    return lookup_ ? lookup_(plugin) : nullptr;
}

// ---- references ----------------------------------------------------------------------------

Dialog* DialogManager::dialog(SLDialogRef ref) const {
    // The cast is right only because each object is added under the kind it is looked up with. An
    // add() with another kind or pointer type would break it.
    return static_cast<Dialog*>(handles_.find(ref, HandleKind::Dialog));
}
Item* DialogManager::item(SLItemRef ref) const {
    return static_cast<Item*>(handles_.find(ref, HandleKind::Item));
}
ItemList* DialogManager::list(SLListRef ref) const {
    return static_cast<ItemList*>(handles_.find(ref, HandleKind::List));
}
Entry* DialogManager::entry(SLEntryRef ref) const {
    return static_cast<Entry*>(handles_.find(ref, HandleKind::Entry));
}
Notifier* DialogManager::notifier(SLNotifierRef ref) const {
    return static_cast<Notifier*>(handles_.find(ref, HandleKind::Notifier));
}
Tracker* DialogManager::tracker(SLTrackerRef ref) const {
    return static_cast<Tracker*>(handles_.find(ref, HandleKind::Tracker));
}

// ---- modal runs ----------------------------------------------------------------------------

std::unique_ptr<Dialog> DialogManager::makeDialog(SLPluginRef plugin, const char* name,
                                                  int32_t dialogId, int32_t style,
                                                  SLUserData userData) {
    const PluginResources* res = resources(plugin);
    // Failing here means that neither the init nor the destroy procedure is called, and modal()
    // answers -1.
    if (!res) return nullptr;
    const DialogTemplate* tmpl = res->dialog(dialogId);
    if (!tmpl) return nullptr;

    DialogInfo info;
    // A std::string must not be assigned from a null pointer, so a missing name becomes an empty
    // one.
    info.name = name ? name : "";
    info.plugin = plugin;
    info.style = style;
    info.userData = userData;
    std::unique_ptr<Dialog> dialog = buildDialog(*tmpl, std::move(info), kDefaultOrigin);
    Dialog& d = *dialog;
    // If the table runs out of memory halfway, release() takes back the references already given.
    // Items not yet reached hold none, so the table's remove() has to accept null.
    try {
        d.setRef(static_cast<SLDialogRef>(handles_.add(HandleKind::Dialog, &d)));
        for (const auto& item : d.items())
            item->setRef(static_cast<SLItemRef>(handles_.add(HandleKind::Item, item.get())));
    } catch (...) {
        release(d);
        throw;
    }
    return dialog;
}

int32_t DialogManager::modal(SLPluginRef plugin, const char* name, int32_t dialogId, int32_t style,
                             SLDialogInitProc initProc, SLUserData userData) {
    std::unique_ptr<Dialog> owned = makeDialog(plugin, name, dialogId, style, userData);
    if (!owned) return -1;
    Dialog& d = *owned;

    // The dialog leaves the stack and gives up its references however the run ends.
    struct Scope {
        // Declared after `owned`, so it is destroyed first and release() still finds the dialog
        // alive. This also covers an exception from the front end or a procedure.
        DialogManager& manager;
        Dialog& dialog;
        ~Scope() {
            manager.release(dialog);
            if (!manager.stack_.empty() && manager.stack_.back() == &dialog) {
                manager.stack_.pop_back();
            }
        }
    };
    stack_.push_back(&d);
    Scope scope{*this, d};

    // The dialog is registered and on the stack by now, so the init procedure can use its
    // reference to add items, set a destroy procedure or even end the run.
    SLErr initError = initProc ? initProc(d.ref()) : SL_ERR_NONE;
    if (initError != SL_ERR_NONE) {
        // The front end is skipped, but close() below still runs, so a destroy procedure set
        // before the error gets called.
        d.setResult(-1);
    } else {
        // Has to wait for the init procedure, which may create item 1 itself.
        if (!d.item(SL_ITEM_OK)) d.setAcceptItem(makeAcceptItem(d));
        d.placeAcceptItem();
        // The init procedure may already have ended the dialog; then nothing is shown.
        if (!d.ended()) frontEnd().runModal(*this, d);
        // Reached without testing ended(), so it relies on end() keeping a result that is already
        // decided.
        d.end(SL_ITEM_CANCEL);  // a dialog the front end left open
    }
    close(d);
    return d.result();
}

void DialogManager::close(Dialog& dialog) {
    // Marked before the destroy procedure runs, so the suite functions refuse new items, entries
    // and another end from inside it.
    dialog.markClosing();
    if (SLDialogDestroyProc destroy = dialog.destroyProc()) {
        // Cleared before the call, so the procedure cannot be entered twice for one dialog.
        dialog.setDestroyProc(nullptr);
        destroy(dialog.ref());
    }
    // The references are still live at this point; they go when the scope in modal() ends.
    frontEnd().dialogClosed(dialog);
}

// Works from the inside out: entries, list, item, then the dialog. Each reference is also set to
// null on its object, so no object keeps one that the table has dropped.
void DialogManager::release(Dialog& dialog) {
    for (const auto& item : dialog.items()) {
        if (ItemList* list = item->list()) {
            for (size_t i = 0; i < list->size(); ++i) {
                handles_.remove(list->at(i).ref());
                list->at(i).setRef(nullptr);
            }
            handles_.remove(list->ref());
            list->setRef(nullptr);
        }
        handles_.remove(item->ref());
        item->setRef(nullptr);
    }
    handles_.remove(dialog.ref());
    dialog.setRef(nullptr);
}

void DialogManager::endModal(Dialog& dialog, int32_t result) { dialog.end(result); }

// ---- items and lists -----------------------------------------------------------------------

Item* DialogManager::createItem(Dialog& dialog, int32_t itemId, ItemKind kind, const SLRect& bounds,
                                SLItemInitProc initProc, SLUserData userData) {
    // Item ids are unique within a dialog. The existing item is left as it is.
    if (dialog.item(itemId)) return nullptr;
    Item& item =
        dialog.addItem(std::make_unique<Item>(dialog, itemId, kind, bounds, ItemOrigin::Plugin));
    item.setUserData(userData);
    ItemList* list = item.list();
    try {
        // Registered before the init procedure runs, since that procedure receives the reference
        // and may at once fill the list.
        item.setRef(static_cast<SLItemRef>(handles_.add(HandleKind::Item, &item)));
        if (list) list->setRef(static_cast<SLListRef>(handles_.add(HandleKind::List, list)));
    } catch (...) {
        // If the first add() threw, the item has no reference yet and this removes null. The
        // dialog already owns the item, so it must be taken out as well.
        handles_.remove(item.ref());
        dialog.removeLastItem();
        throw;
    }
    // A plug-in item 1 takes over the accept action from the manager's own button.
    if (itemId == SL_ITEM_OK) dialog.setAcceptItem(nullptr);

    if (initProc && initProc(item.ref()) != SL_ERR_NONE) {
        handles_.remove(list ? list->ref() : nullptr);
        handles_.remove(item.ref());
        dialog.removeLastItem();
        return nullptr;
    }
    return &item;
}

Entry* DialogManager::insertEntry(ItemList& list, int32_t index) {
    // An index equal to the size is valid and appends.
    if (index < 0 || static_cast<size_t>(index) > list.size()) return nullptr;
    auto owned = std::make_unique<Entry>(list);
    // Taken before the move below; the entry stays at the same heap address when its ownership
    // passes to the list.
    Entry& entry = *owned;
    entry.setRef(static_cast<SLEntryRef>(handles_.add(HandleKind::Entry, &entry)));
    try {
        list.insert(static_cast<size_t>(index), std::move(owned));
    } catch (...) {
        handles_.remove(entry.ref());
        throw;
    }
    return &entry;
}

// ---- notifications and tracking ------------------------------------------------------------

SLErr DialogManager::sendNotify(Item& item, const std::string& type) {
    // A notify procedure may send further notifications, even to its own item. The limit stops
    // such a chain before it exhausts the stack.
    if (notifyDepth_ >= kMaxNotifyDepth) return SL_ERR_BAD_STATE;
    Notifier notifier{type, &item, nullptr};
    // The notifier lives on this stack frame, so its reference is good only until this call
    // returns. Adding it before the depth is raised means that a failed add() leaves the count
    // unchanged.
    notifier.ref = static_cast<SLNotifierRef>(handles_.add(HandleKind::Notifier, &notifier));
    struct Scope {
        DialogManager& manager;
        Notifier& notifier;
        // Runs on an exception too; otherwise the table would keep a pointer to a dead frame and
        // the depth would never come down.
        ~Scope() {
            manager.handles_.remove(notifier.ref);
            --manager.notifyDepth_;
        }
    };
    ++notifyDepth_;
    Scope scope{*this, notifier};
    // The procedure replaces the default action. One that still wants it has to call
    // itemDefaultNotify() itself.
    if (SLItemNotifyProc notify = item.notifyProc()) {
        notify(item.ref(), notifier.ref);
    } else {
        defaultNotify(item, &notifier);
    }
    return SL_ERR_NONE;
}

void DialogManager::defaultNotify(Item& item, const Notifier* notifier) {
    if (!isUserChanged(notifier)) return;
    // A popup's choice is held as pending until this point, so a notify procedure that skips the
    // default action leaves the active entry as it was.
    if (item.kind() == ItemKind::PopupList && item.list() && item.pendingChoice()) {
        item.list()->select(*item.pendingChoice());
        return;
    }
    // The manager's own button always ends the dialog with OK.
    if (item.managerOwned()) {
        endModal(item.dialog(), SL_ITEM_OK);
        return;
    }
    // Other push buttons do nothing by default; a plug-in ends the dialog from their notify
    // procedure.
    if (isPushButton(item.kind()) && (item.id() == SL_ITEM_OK || item.id() == SL_ITEM_CANCEL)) {
        endModal(item.dialog(), item.id());
    }
}

bool DialogManager::defaultTrack(Item& item, Tracker* tracker) {
    (void)item;
    // Leaves a mark on the tracker that the default was asked for; nothing is tracked here.
    if (tracker) tracker->defaultTracked = true;
    return true;
}

// ---- basic suite services ------------------------------------------------------------------

SLErr DialogManager::messageAlert(const char* text) {
    if (!text) return SL_ERR_BAD_PARAMETER;
    frontEnd().showAlert(std::string(text));
    return SL_ERR_NONE;
}

SLErr DialogManager::beep() {
    frontEnd().beep();
    return SL_ERR_NONE;
}

SLErr DialogManager::indexString(SLPluginRef plugin, int32_t listId, int32_t index, char* buffer,
                                 int32_t maxLength) {
    if (!buffer || maxLength < 0) return SL_ERR_BAD_PARAMETER;
    // Emptied before the lookups, so BAD_HANDLE and NOT_FOUND leave an empty string instead of old
    // contents.
    buffer[0] = '\0';
    const PluginResources* res = resources(plugin);
    if (!res) return SL_ERR_BAD_HANDLE;
    // Added in 64 bits: a list id of 2147483647 with index 1 gives 2147483648 and simply finds no
    // string, where a 32-bit sum would overflow.
    const std::string* text = res->stringById(int64_t{listId} + int64_t{index});
    if (!text) return SL_ERR_NOT_FOUND;
    copyTruncated(*text, buffer, maxLength);
    return SL_ERR_NONE;
}

SLErr DialogManager::hasIcon(SLPluginRef plugin, int32_t iconId, SLBool* exists) {
    if (!exists) return SL_ERR_BAD_PARAMETER;
    *exists = 0;
    // The answer is already 0 here, so an unknown plug-in reads as having no icon.
    const PluginResources* res = resources(plugin);
    if (!res) return SL_ERR_BAD_HANDLE;
    *exists = res->hasIconGroup(iconId) ? 1 : 0;
    return SL_ERR_NONE;
}

}  // namespace sl::host
