// The "ADM ..." suites: C entry points over the DialogManager of services(). Each resolves
// its references through the manager's handle table first; a null, stale or foreign
// reference answers BAD_HANDLE (or the operation's neutral result) and touches nothing.
// No exception leaves these functions: allocation failure answers NO_MEMORY, anything else
// BAD_STATE (or the neutral result).
#include <cmath>
#include <new>

#include "adm/dialog_manager.h"
#include "adm/text_copy.h"
#include "core/host_services.h"
#include "core/suite_entry.h"

namespace sl::host {

namespace {

// Font codes run from the default font (0) to the bold italic palette font (7); decimals
// beyond 10 show nothing a 32-bit real holds.
constexpr int32_t kLastFont = 7;
constexpr int32_t kMaxPrecision = 10;

DialogManager* manager() {
    return services().dialogs;
}

template <typename F>
SLErr guarded(F&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return SL_ERR_NO_MEMORY;
    } catch (...) {
        return SL_ERR_BAD_STATE;
    }
}

template <typename T, typename F>
T guardedValue(T neutral, F&& body) {
    try {
        return body();
    } catch (...) {
        return neutral;
    }
}

Item* itemOf(SLItemRef ref) {
    DialogManager* m = manager();
    return m ? m->item(ref) : nullptr;
}

Dialog* dialogOf(SLDialogRef ref) {
    DialogManager* m = manager();
    return m ? m->dialog(ref) : nullptr;
}

ItemList* listOf(SLListRef ref) {
    DialogManager* m = manager();
    return m ? m->list(ref) : nullptr;
}

Entry* entryOf(SLEntryRef ref) {
    DialogManager* m = manager();
    return m ? m->entry(ref) : nullptr;
}

// Runs `change` on a live item; BAD_HANDLE otherwise.
template <typename F>
SLErr withItem(SLItemRef ref, F&& change) {
    return guarded([&]() -> SLErr {
        Item* item = itemOf(ref);
        if (!item) return SL_ERR_BAD_HANDLE;
        return change(*item);
    });
}

template <typename T, typename F>
T readItem(SLItemRef ref, T neutral, F&& read) {
    return guardedValue(neutral, [&]() -> T {
        Item* item = itemOf(ref);
        return item ? read(*item) : neutral;
    });
}

int32_t textInto(const std::string& text, char* buffer, int32_t size) {
    if (buffer && size > 0) copyTruncated(text, buffer, size - 1);
    return static_cast<int32_t>(text.size());
}

// A popup's value is the position of its active entry; positions it has not are refused.
SLErr setItemValue(Item& item, double value) {
    if (!std::isfinite(value)) return SL_ERR_BAD_PARAMETER;
    if (const ItemList* list = item.list()) {
        if (value < 0.0 || value >= static_cast<double>(list->size())) return SL_ERR_OUT_OF_RANGE;
    }
    item.setValue(value);
    return SL_ERR_NONE;
}

// ---- ADM Basic Suite -------------------------------------------------------------------------

SLErr SLAPI basicGetIndexString(SLPluginRef plugin, int32_t listId, int32_t index, char* buffer,
                                int32_t maxLength) {
    return guarded([&]() -> SLErr {
        DialogManager* m = manager();
        if (!m) {
            if (buffer && maxLength >= 0) buffer[0] = '\0';
            return SL_ERR_BAD_STATE;
        }
        return m->indexString(plugin, listId, index, buffer, maxLength);
    });
}

SLErr SLAPI basicMessageAlert(const char* text) {
    return guarded([&]() -> SLErr {
        DialogManager* m = manager();
        return m ? m->messageAlert(text) : SL_ERR_BAD_STATE;
    });
}

SLErr SLAPI basicBeep() {
    return guarded([&]() -> SLErr {
        DialogManager* m = manager();
        return m ? m->beep() : SL_ERR_BAD_STATE;
    });
}

const SLADMBasicSuiteV2 kBasicSuite = {basicGetIndexString, basicMessageAlert, basicBeep};

// ---- ADM Dialog Suite ------------------------------------------------------------------------

int32_t SLAPI dialogModal(SLPluginRef plugin, const char* name, int32_t dialogId, int32_t style,
                          SLDialogInitProc initProc, SLUserData userData) {
    return guardedValue<int32_t>(-1, [&]() -> int32_t {
        DialogManager* m = manager();
        return m ? m->modal(plugin, name, dialogId, style, initProc, userData) : -1;
    });
}

SLUserData SLAPI dialogGetUserData(SLDialogRef ref) {
    return guardedValue<SLUserData>(nullptr, [&]() -> SLUserData {
        Dialog* d = dialogOf(ref);
        return d ? d->userData() : nullptr;
    });
}

SLErr SLAPI dialogSetUserData(SLDialogRef ref, SLUserData userData) {
    return guarded([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        if (!d) return SL_ERR_BAD_HANDLE;
        d->setUserData(userData);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI dialogGetBoundsRect(SLDialogRef ref, SLRect* bounds) {
    return guarded([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        if (!d) return SL_ERR_BAD_HANDLE;
        if (!bounds) return SL_ERR_BAD_PARAMETER;
        *bounds = d->bounds();
        return SL_ERR_NONE;
    });
}

SLErr SLAPI dialogSetBoundsRect(SLDialogRef ref, const SLRect* bounds) {
    return guarded([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        if (!d) return SL_ERR_BAD_HANDLE;
        if (!bounds) return SL_ERR_BAD_PARAMETER;
        d->setBounds(*bounds);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI dialogSetSize(SLDialogRef ref, int32_t width, int32_t height) {
    return guarded([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        if (!d) return SL_ERR_BAD_HANDLE;
        if (width < 0 || height < 0) return SL_ERR_BAD_PARAMETER;
        SLRect r = d->bounds();
        if (int64_t{r.left} + width > INT32_MAX || int64_t{r.top} + height > INT32_MAX) {
            return SL_ERR_OUT_OF_RANGE;
        }
        r.right = r.left + width;
        r.bottom = r.top + height;
        d->setBounds(r);
        return SL_ERR_NONE;
    });
}

SLItemRef SLAPI dialogGetItem(SLDialogRef ref, int32_t itemId) {
    return guardedValue<SLItemRef>(nullptr, [&]() -> SLItemRef {
        Dialog* d = dialogOf(ref);
        Item* item = d ? d->item(itemId) : nullptr;
        return item ? item->ref() : nullptr;
    });
}

SLItemRef SLAPI dialogCreateItem(SLDialogRef ref, int32_t itemId, const char* itemType,
                                 const SLRect* bounds, SLItemInitProc initProc,
                                 SLUserData userData) {
    return guardedValue<SLItemRef>(nullptr, [&]() -> SLItemRef {
        Dialog* d = dialogOf(ref);
        if (!d || !itemType || !bounds || d->closing()) return nullptr;
        std::optional<ItemKind> kind = creatableKind(itemType);
        if (!kind) return nullptr;
        Item* item = manager()->createItem(*d, itemId, *kind, *bounds, initProc, userData);
        return item ? item->ref() : nullptr;
    });
}

SLErr SLAPI dialogEndModal(SLDialogRef ref, int32_t itemId) {
    return guarded([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        if (!d) return SL_ERR_BAD_HANDLE;
        if (itemId == 0) return SL_ERR_BAD_PARAMETER;
        if (d->closing()) return SL_ERR_BAD_STATE;
        manager()->endModal(*d, itemId);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI dialogSetDestroyProc(SLDialogRef ref, SLDialogDestroyProc proc) {
    return guarded([&]() -> SLErr {
        Dialog* d = dialogOf(ref);
        if (!d) return SL_ERR_BAD_HANDLE;
        if (d->closing()) return SL_ERR_BAD_STATE;
        d->setDestroyProc(proc);
        return SL_ERR_NONE;
    });
}

int32_t SLAPI dialogGetModalResult(SLDialogRef ref) {
    return guardedValue<int32_t>(0, [&]() -> int32_t {
        Dialog* d = dialogOf(ref);
        return d ? d->result() : 0;
    });
}

const SLADMDialogSuiteV3 kDialogSuite = {
    dialogModal,         dialogGetUserData,    dialogSetUserData,    dialogGetBoundsRect,
    dialogSetBoundsRect, dialogSetSize,        dialogGetItem,        dialogCreateItem,
    dialogEndModal,      dialogSetDestroyProc, dialogGetModalResult,
};

// ---- ADM Item Suite --------------------------------------------------------------------------

SLErr SLAPI itemSetTrackProc(SLItemRef ref, SLItemTrackProc proc) {
    return withItem(ref, [&](Item& item) {
        item.setTrackProc(proc);
        return SL_ERR_NONE;
    });
}

SLBool SLAPI itemDefaultTrack(SLItemRef ref, SLTrackerRef trackerRef) {
    return guardedValue<SLBool>(0, [&]() -> SLBool {
        Item* item = itemOf(ref);
        if (!item) return 0;
        Tracker* tracker = nullptr;
        if (trackerRef) {
            tracker = manager()->tracker(trackerRef);
            if (!tracker) return 0;
        } else {
            tracker = manager()->currentTracker();
        }
        return manager()->defaultTrack(*item, tracker) ? 1 : 0;
    });
}

SLErr SLAPI itemSetNotifyProc(SLItemRef ref, SLItemNotifyProc proc) {
    return withItem(ref, [&](Item& item) {
        item.setNotifyProc(proc);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI itemDefaultNotify(SLItemRef ref, SLNotifierRef notifierRef) {
    return withItem(ref, [&](Item& item) -> SLErr {
        const Notifier* notifier = nullptr;
        if (notifierRef) {
            notifier = manager()->notifier(notifierRef);
            if (!notifier) return SL_ERR_BAD_HANDLE;
        }
        manager()->defaultNotify(item, notifier);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI itemSendNotify(SLItemRef ref, const char* notifierType) {
    return withItem(ref, [&](Item& item) -> SLErr {
        if (!notifierType) return SL_ERR_BAD_PARAMETER;
        return manager()->sendNotify(item, notifierType);
    });
}

SLDialogRef SLAPI itemGetDialog(SLItemRef ref) {
    return readItem<SLDialogRef>(ref, nullptr, [](Item& item) { return item.dialog().ref(); });
}

SLListRef SLAPI itemGetList(SLItemRef ref) {
    return readItem<SLListRef>(ref, nullptr, [](Item& item) -> SLListRef {
        return item.list() ? item.list()->ref() : nullptr;
    });
}

int32_t SLAPI itemGetID(SLItemRef ref) {
    return readItem<int32_t>(ref, 0, [](Item& item) { return item.id(); });
}

SLErr SLAPI itemShow(SLItemRef ref, SLBool show) {
    return withItem(ref, [&](Item& item) {
        item.setVisible(show != 0);
        return SL_ERR_NONE;
    });
}

SLBool SLAPI itemIsVisible(SLItemRef ref) {
    return readItem<SLBool>(ref, 0, [](Item& item) -> SLBool { return item.visible() ? 1 : 0; });
}

SLErr SLAPI itemEnable(SLItemRef ref, SLBool enable) {
    return withItem(ref, [&](Item& item) {
        item.setEnabled(enable != 0);
        return SL_ERR_NONE;
    });
}

SLBool SLAPI itemIsEnabled(SLItemRef ref) {
    return readItem<SLBool>(ref, 0, [](Item& item) -> SLBool { return item.enabled() ? 1 : 0; });
}

SLErr SLAPI itemSetFont(SLItemRef ref, int32_t font) {
    return withItem(ref, [&](Item& item) -> SLErr {
        if (font < 0 || font > kLastFont) return SL_ERR_BAD_PARAMETER;
        item.setFont(font);
        return SL_ERR_NONE;
    });
}

int32_t SLAPI itemGetFont(SLItemRef ref) {
    return readItem<int32_t>(ref, SL_FONT_DEFAULT, [](Item& item) { return item.font(); });
}

SLErr SLAPI itemSetText(SLItemRef ref, const char* text) {
    return withItem(ref, [&](Item& item) -> SLErr {
        if (!text) return SL_ERR_BAD_PARAMETER;
        return item.setText(text) ? SL_ERR_NONE : SL_ERR_BAD_PARAMETER;
    });
}

int32_t SLAPI itemGetText(SLItemRef ref, char* text, int32_t size) {
    return guardedValue<int32_t>(0, [&]() -> int32_t {
        Item* item = itemOf(ref);
        if (!item) {
            if (text && size > 0) text[0] = '\0';
            return 0;
        }
        return textInto(item->text(), text, size);
    });
}

SLErr SLAPI itemSetUnits(SLItemRef ref, int32_t units) {
    return withItem(ref, [&](Item& item) -> SLErr {
        if (units < 0) return SL_ERR_BAD_PARAMETER;
        item.setUnits(units);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI itemSetPrecision(SLItemRef ref, int32_t decimals) {
    return withItem(ref, [&](Item& item) -> SLErr {
        if (decimals < 0 || decimals > kMaxPrecision) return SL_ERR_BAD_PARAMETER;
        item.setPrecision(decimals);
        return SL_ERR_NONE;
    });
}

SLErr SLAPI itemSetBooleanValue(SLItemRef ref, SLBool value) {
    return withItem(ref, [&](Item& item) { return setItemValue(item, value != 0 ? 1.0 : 0.0); });
}

SLBool SLAPI itemGetBooleanValue(SLItemRef ref) {
    return readItem<SLBool>(ref, 0,
                            [](Item& item) -> SLBool { return item.booleanValue() ? 1 : 0; });
}

SLErr SLAPI itemSetIntValue(SLItemRef ref, int32_t value) {
    return withItem(ref, [&](Item& item) { return setItemValue(item, value); });
}

int32_t SLAPI itemGetIntValue(SLItemRef ref) {
    return readItem<int32_t>(ref, 0, [](Item& item) { return item.intValue(); });
}

SLErr SLAPI itemSetFloatValue(SLItemRef ref, SLReal value) {
    return withItem(ref,
                    [&](Item& item) { return setItemValue(item, static_cast<double>(value)); });
}

SLReal SLAPI itemGetFloatValue(SLItemRef ref) {
    return readItem<SLReal>(ref, 0.0f, [](Item& item) { return item.floatValue(); });
}

template <bool Minimum>
SLErr setLimit(SLItemRef ref, double value) {
    return withItem(ref, [&](Item& item) -> SLErr {
        if (std::isnan(value)) return SL_ERR_BAD_PARAMETER;
        if (Minimum) {
            item.setMinimum(value);
        } else {
            item.setMaximum(value);
        }
        return SL_ERR_NONE;
    });
}

SLErr SLAPI itemSetMinIntValue(SLItemRef ref, int32_t value) {
    return setLimit<true>(ref, value);
}
SLErr SLAPI itemSetMaxIntValue(SLItemRef ref, int32_t value) {
    return setLimit<false>(ref, value);
}
SLErr SLAPI itemSetMinFloatValue(SLItemRef ref, SLReal value) {
    return setLimit<true>(ref, static_cast<double>(value));
}
SLErr SLAPI itemSetMaxFloatValue(SLItemRef ref, SLReal value) {
    return setLimit<false>(ref, static_cast<double>(value));
}

int32_t SLAPI itemGetMinIntValue(SLItemRef ref) {
    return readItem<int32_t>(ref, 0, [](Item& item) { return Item::toInt(item.minimum()); });
}
int32_t SLAPI itemGetMaxIntValue(SLItemRef ref) {
    return readItem<int32_t>(ref, 0, [](Item& item) { return Item::toInt(item.maximum()); });
}
SLReal SLAPI itemGetMinFloatValue(SLItemRef ref) {
    return readItem<SLReal>(ref, 0.0f, [](Item& item) { return Item::toReal(item.minimum()); });
}
SLReal SLAPI itemGetMaxFloatValue(SLItemRef ref) {
    return readItem<SLReal>(ref, 0.0f, [](Item& item) { return Item::toReal(item.maximum()); });
}

const SLADMItemSuiteV4 kItemSuite = {
    itemSetTrackProc,   itemDefaultTrack,   itemSetNotifyProc,    itemDefaultNotify,
    itemSendNotify,     itemGetDialog,      itemGetList,          itemGetID,
    itemShow,           itemIsVisible,      itemEnable,           itemIsEnabled,
    itemSetFont,        itemGetFont,        itemSetText,          itemGetText,
    itemSetUnits,       itemSetPrecision,   itemSetBooleanValue,  itemGetBooleanValue,
    itemSetIntValue,    itemGetIntValue,    itemSetFloatValue,    itemGetFloatValue,
    itemSetMinIntValue, itemSetMaxIntValue, itemSetMinFloatValue, itemSetMaxFloatValue,
    itemGetMinIntValue, itemGetMaxIntValue, itemGetMinFloatValue, itemGetMaxFloatValue,
};

// ---- ADM Icon Suite --------------------------------------------------------------------------

SLErr SLAPI iconHasIcon(SLPluginRef plugin, int32_t iconId, SLBool* exists) {
    return guarded([&]() -> SLErr {
        DialogManager* m = manager();
        if (!m) {
            if (exists) *exists = 0;
            return SL_ERR_BAD_STATE;
        }
        return m->hasIcon(plugin, iconId, exists);
    });
}

const SLADMIconSuiteV1 kIconSuite = {iconHasIcon};

// ---- ADM Notifier Suite ----------------------------------------------------------------------

SLBool SLAPI notifierIsType(SLNotifierRef ref, const char* notifierType) {
    return guardedValue<SLBool>(0, [&]() -> SLBool {
        DialogManager* m = manager();
        const Notifier* n = m ? m->notifier(ref) : nullptr;
        return n && notifierType && n->type == notifierType ? 1 : 0;
    });
}

SLItemRef SLAPI notifierGetItem(SLNotifierRef ref) {
    return guardedValue<SLItemRef>(nullptr, [&]() -> SLItemRef {
        DialogManager* m = manager();
        const Notifier* n = m ? m->notifier(ref) : nullptr;
        return n && n->item ? n->item->ref() : nullptr;
    });
}

const SLADMNotifierSuiteV1 kNotifierSuite = {notifierIsType, notifierGetItem};

// ---- ADM List Suite --------------------------------------------------------------------------

SLEntryRef SLAPI listInsertEntry(SLListRef ref, int32_t index) {
    return guardedValue<SLEntryRef>(nullptr, [&]() -> SLEntryRef {
        ItemList* list = listOf(ref);
        if (!list || list->item().dialog().closing()) return nullptr;
        Entry* entry = manager()->insertEntry(*list, index);
        return entry ? entry->ref() : nullptr;
    });
}

SLEntryRef SLAPI listIndexEntry(SLListRef ref, int32_t index) {
    return guardedValue<SLEntryRef>(nullptr, [&]() -> SLEntryRef {
        ItemList* list = listOf(ref);
        if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
        return list->at(static_cast<size_t>(index)).ref();
    });
}

SLEntryRef SLAPI listGetActiveEntry(SLListRef ref) {
    return guardedValue<SLEntryRef>(nullptr, [&]() -> SLEntryRef {
        ItemList* list = listOf(ref);
        const Entry* active = list ? list->active() : nullptr;
        return active ? active->ref() : nullptr;
    });
}

int32_t SLAPI listNumberOfEntries(SLListRef ref) {
    return guardedValue<int32_t>(0, [&]() -> int32_t {
        ItemList* list = listOf(ref);
        return list ? static_cast<int32_t>(list->size()) : 0;
    });
}

const SLADMListSuiteV1 kListSuite = {listInsertEntry, listIndexEntry, listGetActiveEntry,
                                     listNumberOfEntries};

// ---- ADM Entry Suite -------------------------------------------------------------------------

SLErr SLAPI entrySetID(SLEntryRef ref, int32_t id) {
    return guarded([&]() -> SLErr {
        Entry* entry = entryOf(ref);
        if (!entry) return SL_ERR_BAD_HANDLE;
        entry->setId(id);
        return SL_ERR_NONE;
    });
}

int32_t SLAPI entryGetID(SLEntryRef ref) {
    return guardedValue<int32_t>(0, [&]() -> int32_t {
        Entry* entry = entryOf(ref);
        return entry ? entry->id() : 0;
    });
}

SLErr SLAPI entrySelect(SLEntryRef ref, SLBool select) {
    return guarded([&]() -> SLErr {
        Entry* entry = entryOf(ref);
        if (!entry) return SL_ERR_BAD_HANDLE;
        ItemList& list = entry->list();
        if (select) {
            list.select(list.indexOf(*entry));
        } else if (entry->selected()) {
            list.select(-1);
        }
        return SL_ERR_NONE;
    });
}

SLBool SLAPI entryIsSelected(SLEntryRef ref) {
    return guardedValue<SLBool>(0, [&]() -> SLBool {
        Entry* entry = entryOf(ref);
        return entry && entry->selected() ? 1 : 0;
    });
}

SLErr SLAPI entrySetText(SLEntryRef ref, const char* text) {
    return guarded([&]() -> SLErr {
        Entry* entry = entryOf(ref);
        if (!entry) return SL_ERR_BAD_HANDLE;
        if (!text) return SL_ERR_BAD_PARAMETER;
        entry->setText(text);
        return SL_ERR_NONE;
    });
}

int32_t SLAPI entryGetText(SLEntryRef ref, char* text, int32_t size) {
    return guardedValue<int32_t>(0, [&]() -> int32_t {
        Entry* entry = entryOf(ref);
        if (!entry) {
            if (text && size > 0) text[0] = '\0';
            return 0;
        }
        return textInto(entry->text(), text, size);
    });
}

int32_t SLAPI entryGetIndex(SLEntryRef ref) {
    return guardedValue<int32_t>(-1, [&]() -> int32_t {
        Entry* entry = entryOf(ref);
        return entry ? entry->list().indexOf(*entry) : -1;
    });
}

const SLADMEntrySuiteV2 kEntrySuite = {entrySetID,   entryGetID,   entrySelect,  entryIsSelected,
                                       entrySetText, entryGetText, entryGetIndex};

// ---- ADM Tracker Suite -----------------------------------------------------------------------

// The event a tracker query answers for: the given tracker, or with none the current event
// (the pointer's last state outside tracking). Null when a tracker is given but not live.
const MouseEvent* eventOf(SLTrackerRef ref) {
    DialogManager* m = manager();
    if (!m) return nullptr;
    if (ref) {
        const Tracker* t = m->tracker(ref);
        return t ? &t->event : nullptr;
    }
    const Tracker* current = m->currentTracker();
    return current ? &current->event : &m->pointer();
}

SLErr SLAPI trackerGetPoint(SLTrackerRef ref, SLPoint* point) {
    return guarded([&]() -> SLErr {
        if (!manager()) return SL_ERR_BAD_STATE;
        const MouseEvent* event = eventOf(ref);
        if (!event) return SL_ERR_BAD_HANDLE;
        if (!point) return SL_ERR_BAD_PARAMETER;
        *point = event->point;
        return SL_ERR_NONE;
    });
}

uint32_t SLAPI trackerGetModifiers(SLTrackerRef ref) {
    return guardedValue<uint32_t>(0, [&]() -> uint32_t {
        const MouseEvent* event = eventOf(ref);
        return event ? event->modifiers : 0u;
    });
}

const SLADMTrackerSuiteV1 kTrackerSuite = {trackerGetPoint, trackerGetModifiers};

const SuiteEntry kAdmSuites[] = {
    {SL_ADM_BASIC_SUITE, SL_ADM_BASIC_SUITE_VERSION, &kBasicSuite},
    {SL_ADM_DIALOG_SUITE, SL_ADM_DIALOG_SUITE_VERSION, &kDialogSuite},
    {SL_ADM_ITEM_SUITE, SL_ADM_ITEM_SUITE_VERSION, &kItemSuite},
    {SL_ADM_ICON_SUITE, SL_ADM_ICON_SUITE_VERSION, &kIconSuite},
    {SL_ADM_NOTIFIER_SUITE, SL_ADM_NOTIFIER_SUITE_VERSION, &kNotifierSuite},
    {SL_ADM_LIST_SUITE, SL_ADM_LIST_SUITE_VERSION, &kListSuite},
    {SL_ADM_ENTRY_SUITE, SL_ADM_ENTRY_SUITE_VERSION, &kEntrySuite},
    {SL_ADM_TRACKER_SUITE, SL_ADM_TRACKER_SUITE_VERSION, &kTrackerSuite},
};

}  // namespace

std::span<const SuiteEntry> admSuites() {
    return kAdmSuites;
}

}  // namespace sl::host
