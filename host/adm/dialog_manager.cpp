#include "adm/dialog_manager.h"

#include <cmath>
#include <cstring>

#include "adm/text_copy.h"
#include "resources/plugin_resources.h"

namespace sl::host {

namespace {

// Dialog units of an 8-point dialog font: a quarter of the average character width across,
// an eighth of the character height down.
int32_t unitsToPixelsX(int32_t units) {
    return units * 3 / 2;
}
int32_t unitsToPixelsY(int32_t units) {
    return units * 13 / 8;
}

SLRect unitsToPixels(const SLRect& r) {
    return SLRect{unitsToPixelsX(r.left), unitsToPixelsY(r.top), unitsToPixelsX(r.right),
                  unitsToPixelsY(r.bottom)};
}

ItemKind resourceKind(const std::string& kind) {
    if (kind == "button" || kind == "defbutton") return ItemKind::TextPushButton;
    if (kind == "static") return ItemKind::TextStatic;
    if (kind == "frame") return ItemKind::Frame;
    if (kind == "icon") return ItemKind::PictureStatic;
    if (kind == "edit") return ItemKind::TextEdit;
    return ItemKind::Other;
}

bool isUserChanged(const Notifier* notifier) {
    return notifier == nullptr || notifier->type == SL_NOTIFY_USER_CHANGED;
}

}  // namespace

DialogManager::DialogManager(ResourceLookup lookup) : lookup_(std::move(lookup)) {}

DialogManager::~DialogManager() = default;

void DialogManager::setResourceLookup(ResourceLookup lookup) {
    lookup_ = std::move(lookup);
}

void DialogManager::setFrontEnd(DialogFrontEnd* frontEnd) {
    frontEnd_ = frontEnd;
}

DialogFrontEnd& DialogManager::frontEnd() {
    return frontEnd_ ? *frontEnd_ : static_cast<DialogFrontEnd&>(headless_);
}

Dialog* DialogManager::currentDialog() const {
    return stack_.empty() ? nullptr : stack_.back();
}

const PluginResources* DialogManager::resources(SLPluginRef plugin) const {
    return lookup_ ? lookup_(plugin) : nullptr;
}

// ---- references ----------------------------------------------------------------------------

Dialog* DialogManager::dialog(SLDialogRef ref) const {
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
    if (!res) return nullptr;
    const DialogTemplate* tmpl = res->dialog(dialogId);
    if (!tmpl) return nullptr;

    auto dialog = std::make_unique<Dialog>();
    Dialog& d = *dialog;
    d.name_ = name ? name : "";
    d.resourceId_ = dialogId;
    d.title_ = tmpl->title;
    d.font_ = tmpl->font;
    d.fontSize_ = tmpl->fontSize;
    d.plugin_ = plugin;
    d.style_ = style;
    d.userData_ = userData;
    d.bounds_ =
        SLRect{kDefaultOrigin.h, kDefaultOrigin.v, kDefaultOrigin.h + unitsToPixelsX(tmpl->width),
               kDefaultOrigin.v + unitsToPixelsY(tmpl->height)};
    try {
        d.ref_ = static_cast<SLDialogRef>(handles_.add(HandleKind::Dialog, &d));
        for (const DialogItemTemplate& t : tmpl->items) {
            auto item = std::make_unique<Item>();
            item->id_ = t.id;
            item->kind_ = resourceKind(t.kind);
            item->dialog_ = &d;
            item->fromResource_ = true;
            item->defaultButton_ = t.kind == "defbutton";
            item->bounds_ = unitsToPixels(t.bounds);
            item->text_ = t.text;
            d.items_.push_back(std::move(item));
            Item& added = *d.items_.back();
            added.ref_ = static_cast<SLItemRef>(handles_.add(HandleKind::Item, &added));
        }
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

    SLErr initError = initProc ? initProc(d.ref_) : SL_ERR_NONE;
    if (initError != SL_ERR_NONE) {
        d.result_ = -1;
    } else {
        if (!d.item(SL_ITEM_OK)) {
            auto accept = std::make_unique<Item>();
            accept->id_ = SL_ITEM_OK;
            accept->kind_ = ItemKind::TextPushButton;
            accept->dialog_ = &d;
            accept->managerOwned_ = true;
            accept->text_ = "OK";
            d.acceptItem_ = std::move(accept);
        }
        d.placeAcceptItem();
        if (!d.ended()) frontEnd().runModal(*this, d);
        if (!d.ended()) d.result_ = SL_ITEM_CANCEL;
    }
    close(d);
    return d.result_;
}

void DialogManager::close(Dialog& dialog) {
    dialog.closing_ = true;
    if (SLDialogDestroyProc destroy = dialog.destroy_) {
        dialog.destroy_ = nullptr;
        destroy(dialog.ref_);
    }
    frontEnd().dialogClosed(dialog);
}

void DialogManager::release(Dialog& dialog) {
    for (auto& item : dialog.items_) {
        if (ItemList* list = item->list_.get()) {
            for (auto& entry : list->entries_) {
                handles_.remove(entry->ref_);
                entry->ref_ = nullptr;
            }
            handles_.remove(list->ref_);
            list->ref_ = nullptr;
        }
        handles_.remove(item->ref_);
        item->ref_ = nullptr;
    }
    handles_.remove(dialog.ref_);
    dialog.ref_ = nullptr;
}

void DialogManager::endModal(Dialog& dialog, int32_t result) {
    if (dialog.result_ == 0) dialog.result_ = result;
}

// ---- items and lists -----------------------------------------------------------------------

Item* DialogManager::createItem(Dialog& dialog, int32_t itemId, ItemKind kind, const SLRect& bounds,
                                SLItemInitProc initProc, SLUserData userData) {
    if (dialog.item(itemId)) return nullptr;
    auto owned = std::make_unique<Item>();
    Item& item = *owned;
    item.id_ = itemId;
    item.kind_ = kind;
    item.dialog_ = &dialog;
    item.bounds_ = bounds;
    item.userData_ = userData;
    if (kind == ItemKind::PopupList) {
        item.list_ = std::make_unique<ItemList>();
        item.list_->item_ = &item;
    }
    dialog.items_.push_back(std::move(owned));
    try {
        item.ref_ = static_cast<SLItemRef>(handles_.add(HandleKind::Item, &item));
        if (item.list_) {
            item.list_->ref_ =
                static_cast<SLListRef>(handles_.add(HandleKind::List, item.list_.get()));
        }
    } catch (...) {
        handles_.remove(item.ref_);
        dialog.items_.pop_back();
        throw;
    }
    // A plug-in item 1 takes over the accept action from the manager's own button.
    if (itemId == SL_ITEM_OK) dialog.acceptItem_.reset();

    if (initProc && initProc(item.ref_) != SL_ERR_NONE) {
        handles_.remove(item.list_ ? item.list_->ref_ : nullptr);
        handles_.remove(item.ref_);
        dialog.items_.pop_back();
        return nullptr;
    }
    return &item;
}

Entry* DialogManager::insertEntry(ItemList& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) > list.entries_.size()) return nullptr;
    auto owned = std::make_unique<Entry>();
    Entry& entry = *owned;
    entry.list_ = &list;
    entry.ref_ = static_cast<SLEntryRef>(handles_.add(HandleKind::Entry, &entry));
    try {
        list.entries_.insert(list.entries_.begin() + index, std::move(owned));
    } catch (...) {
        handles_.remove(entry.ref_);
        throw;
    }
    return &entry;
}

// ---- notifications and tracking ------------------------------------------------------------

SLErr DialogManager::sendNotify(Item& item, const std::string& type) {
    if (notifyDepth_ >= kMaxNotifyDepth) return SL_ERR_BAD_STATE;
    Notifier notifier{type, &item, nullptr};
    notifier.ref = static_cast<SLNotifierRef>(handles_.add(HandleKind::Notifier, &notifier));
    struct Scope {
        DialogManager& manager;
        Notifier& notifier;
        ~Scope() {
            manager.handles_.remove(notifier.ref);
            --manager.notifyDepth_;
        }
    };
    ++notifyDepth_;
    Scope scope{*this, notifier};
    if (item.notify_) {
        item.notify_(item.ref_, notifier.ref);
    } else {
        defaultNotify(item, &notifier);
    }
    return SL_ERR_NONE;
}

void DialogManager::defaultNotify(Item& item, const Notifier* notifier) {
    if (!isUserChanged(notifier)) return;
    if (item.kind_ == ItemKind::PopupList && item.list_ && item.pendingChoice_) {
        item.list_->select(*item.pendingChoice_);
        return;
    }
    if (item.managerOwned_) {
        endModal(*item.dialog_, SL_ITEM_OK);
        return;
    }
    if (isPushButton(item.kind_) && (item.id_ == SL_ITEM_OK || item.id_ == SL_ITEM_CANCEL)) {
        endModal(*item.dialog_, item.id_);
    }
}

bool DialogManager::defaultTrack(Item& item, Tracker* tracker) {
    (void)item;
    if (tracker) tracker->defaultTracked = true;
    return true;
}

// ---- user actions --------------------------------------------------------------------------

namespace {

SLErr usable(const Item& item) {
    if (item.dialog().ended()) return SL_ERR_BAD_STATE;
    if (!item.enabled()) return SL_ERR_BAD_STATE;
    return SL_ERR_NONE;
}

}  // namespace

SLErr DialogManager::userType(Item& item, double value) {
    if (item.kind_ != ItemKind::SpinEdit) return SL_ERR_BAD_PARAMETER;
    if (!std::isfinite(value)) return SL_ERR_BAD_PARAMETER;
    if (SLErr err = usable(item)) return err;
    item.value_ = item.typedValue(value);
    return sendNotify(item, SL_NOTIFY_USER_CHANGED);
}

SLErr DialogManager::userClick(Item& item) {
    if (SLErr err = usable(item)) return err;
    if (item.managerOwned_) {
        endModal(*item.dialog_, SL_ITEM_OK);
        return SL_ERR_NONE;
    }
    if (item.kind_ == ItemKind::TextCheckBox) {
        item.value_ = item.booleanValue() ? 0.0 : 1.0;
    } else if (!isPushButton(item.kind_)) {
        return SL_ERR_BAD_PARAMETER;
    }
    return sendNotify(item, SL_NOTIFY_USER_CHANGED);
}

SLErr DialogManager::userChoose(Item& item, int32_t position) {
    if (item.kind_ != ItemKind::PopupList || !item.list_) return SL_ERR_BAD_PARAMETER;
    if (SLErr err = usable(item)) return err;
    if (position < 0 || static_cast<size_t>(position) >= item.list_->size()) {
        return SL_ERR_OUT_OF_RANGE;
    }
    struct Scope {
        Item& item;
        ~Scope() { item.pendingChoice_.reset(); }
    };
    item.pendingChoice_ = position;
    Scope scope{item};
    return sendNotify(item, SL_NOTIFY_USER_CHANGED);
}

SLErr DialogManager::userMouse(Item& item, const MouseEvent& event) {
    if (SLErr err = usable(item)) return err;
    pointer_ = event;
    Tracker tracker{event, false, nullptr};
    tracker.ref = static_cast<SLTrackerRef>(handles_.add(HandleKind::Tracker, &tracker));
    struct Scope {
        DialogManager& manager;
        Tracker& tracker;
        ~Scope() {
            manager.tracking_.pop_back();
            manager.handles_.remove(tracker.ref);
        }
    };
    tracking_.push_back(&tracker);
    Scope scope{*this, tracker};
    if (item.track_) {
        item.track_(item.ref_, tracker.ref);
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
    if (SLErr err = usable(item)) return err;
    for (const MouseEvent& event : events) {
        if (item.dialog().ended()) break;
        if (SLErr err = userMouse(item, event)) return err;
    }
    return SL_ERR_NONE;
}

SLErr DialogManager::userAccept(Dialog& dialog) {
    if (dialog.ended()) return SL_ERR_BAD_STATE;
    if (Item* one = dialog.item(SL_ITEM_OK)) {
        if (!one->enabled()) return SL_ERR_BAD_STATE;
        return sendNotify(*one, SL_NOTIFY_USER_CHANGED);
    }
    endModal(dialog, SL_ITEM_OK);
    return SL_ERR_NONE;
}

SLErr DialogManager::userCancel(Dialog& dialog) {
    if (dialog.ended()) return SL_ERR_BAD_STATE;
    if (Item* two = dialog.item(SL_ITEM_CANCEL)) {
        if (!two->enabled()) return SL_ERR_BAD_STATE;
        return sendNotify(*two, SL_NOTIFY_USER_CHANGED);
    }
    endModal(dialog, SL_ITEM_CANCEL);
    return SL_ERR_NONE;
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
    buffer[0] = '\0';
    const PluginResources* res = resources(plugin);
    if (!res) return SL_ERR_BAD_HANDLE;
    const std::string* text = res->stringById(int64_t{listId} + int64_t{index});
    if (!text) return SL_ERR_NOT_FOUND;
    copyTruncated(*text, buffer, maxLength);
    return SL_ERR_NONE;
}

SLErr DialogManager::hasIcon(SLPluginRef plugin, int32_t iconId, SLBool* exists) {
    if (!exists) return SL_ERR_BAD_PARAMETER;
    *exists = 0;
    const PluginResources* res = resources(plugin);
    if (!res) return SL_ERR_BAD_HANDLE;
    *exists = res->hasIconGroup(iconId) ? 1 : 0;
    return SL_ERR_NONE;
}

}  // namespace sl::host
