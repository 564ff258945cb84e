// The "ADM List Suite" and "ADM Entry Suite": a popup's entries.
#include <cstddef>
#include <cstdint>

#include "adm/adm_suites_internal.h"

namespace sl::host::adm_detail {

namespace {

// Null for a missing manager as well as for a reference that is not a live list.
ItemList* listOf(SLListRef ref) {
    DialogManager* m = manager();
    return m ? m->list(ref) : nullptr;
}

// Entries have references of their own kind; a list or item reference passed here does not
// resolve.
Entry* entryOf(SLEntryRef ref) {
    DialogManager* m = manager();
    return m ? m->entry(ref) : nullptr;
}

// ---- ADM List Suite --------------------------------------------------------------------------

SLEntryRef SLAPI listInsertEntry(SLListRef ref, int32_t index) {
    return slGuardValue<SLEntryRef>(nullptr, [&]() -> SLEntryRef {
        ItemList* list = listOf(ref);
        // Reaches the dialog through the list's item, so that a destroy procedure cannot add
        // entries to a dialog that is closing.
        if (!list || list->item().dialog().closing()) return nullptr;
        // Inserting accepts one position more than listIndexEntry() does: with three entries 0 to
        // 3 are valid, and 3 appends.
        Entry* entry = manager()->insertEntry(*list, index);
        return entry ? entry->ref() : nullptr;
    });
}

SLEntryRef SLAPI listIndexEntry(SLListRef ref, int32_t index) {
    return slGuardValue<SLEntryRef>(nullptr, [&]() -> SLEntryRef {
        ItemList* list = listOf(ref);
        // The negative test comes first, so the casts to size_t only see values they keep
        // unchanged.
        if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
        return list->at(static_cast<size_t>(index)).ref();
    });
}

SLEntryRef SLAPI listGetActiveEntry(SLListRef ref) {
    return slGuardValue<SLEntryRef>(nullptr, [&]() -> SLEntryRef {
        ItemList* list = listOf(ref);
        // Null when no entry is active, so the caller gets the same answer as for a dead list.
        const Entry* active = list ? list->active() : nullptr;
        return active ? active->ref() : nullptr;
    });
}

int32_t SLAPI listNumberOfEntries(SLListRef ref) {
    return slGuardValue<int32_t>(0, [&]() -> int32_t {
        ItemList* list = listOf(ref);
        return list ? static_cast<int32_t>(list->size()) : 0;
    });
}

}  // namespace

// Matched to the members of SLADMListSuiteV1 by position.
const SLADMListSuiteV1 kListSuite = {listInsertEntry, listIndexEntry, listGetActiveEntry,
                                     listNumberOfEntries};

namespace {

// ---- ADM Entry Suite -------------------------------------------------------------------------

SLErr SLAPI entrySetID(SLEntryRef ref, int32_t id) {
    return slGuard([&]() -> SLErr {
        Entry* entry = entryOf(ref);
        if (!entry) return SL_ERR_BAD_HANDLE;
        // The id is not compared with those of the other entries, so duplicates are possible.
        entry->setId(id);
        return SL_ERR_NONE;
    });
}

int32_t SLAPI entryGetID(SLEntryRef ref) {
    return slGuardValue<int32_t>(0, [&]() -> int32_t {
        Entry* entry = entryOf(ref);
        return entry ? entry->id() : 0;
    });
}

SLErr SLAPI entrySelect(SLEntryRef ref, SLBool select) {
    return slGuard([&]() -> SLErr {
        Entry* entry = entryOf(ref);
        if (!entry) return SL_ERR_BAD_HANDLE;
        ItemList& list = entry->list();
        // Selecting works on the whole list, by position. Deselecting clears the selection only if
        // this entry holds it: with entry 2 active, deselecting entry 0 changes nothing, while
        // deselecting entry 2 passes -1, which is no position.
        if (select) {
            list.select(list.indexOf(*entry));
        } else if (entry->selected()) {
            list.select(-1);
        }
        return SL_ERR_NONE;
    });
}

SLBool SLAPI entryIsSelected(SLEntryRef ref) {
    return slGuardValue<SLBool>(0, [&]() -> SLBool {
        Entry* entry = entryOf(ref);
        return entry && entry->selected() ? 1 : 0;
    });
}

SLErr SLAPI entrySetText(SLEntryRef ref, const char* text) {
    return slGuard([&]() -> SLErr {
        Entry* entry = entryOf(ref);
        if (!entry) return SL_ERR_BAD_HANDLE;
        // Tested before setText(), so a null text leaves the old one in place.
        if (!text) return SL_ERR_BAD_PARAMETER;
        entry->setText(text);
        return SL_ERR_NONE;
    });
}

int32_t SLAPI entryGetText(SLEntryRef ref, char* text, int32_t size) {
    return slGuardValue<int32_t>(0, [&]() -> int32_t {
        Entry* entry = entryOf(ref);
        if (!entry) {
            // The same contract as itemGetText(): a dead reference gives an empty string if there
            // is room for the terminator.
            if (text && size > 0) text[0] = '\0';
            return 0;
        }
        // Returns the whole length even when the copy was cut.
        return textInto(entry->text(), text, size);
    });
}

// The position is looked up at each call, so it grows by one when another entry is inserted in
// front. -1 marks a dead reference, since 0 is a valid position.
int32_t SLAPI entryGetIndex(SLEntryRef ref) {
    return slGuardValue<int32_t>(-1, [&]() -> int32_t {
        Entry* entry = entryOf(ref);
        return entry ? entry->list().indexOf(*entry) : -1;
    });
}

}  // namespace

// The order follows SLADMEntrySuiteV2, member by member.
const SLADMEntrySuiteV2 kEntrySuite = {entrySetID,   entryGetID,   entrySelect,  entryIsSelected,
                                       entrySetText, entryGetText, entryGetIndex};

}  // namespace sl::host::adm_detail
