// Objects named by handles: a HandleTable and, for each live slot, the object its handles name.
// The objects belong to whoever adds them; the map only points at them, from add() until
// remove(). Used where a family's objects live elsewhere (filters in their registry, dialog
// objects in their dialog, plug-in records in the plug-in registry).
#pragma once

#include <cstddef>
#include <vector>

#include "core/handle_table.h"

namespace sl::host {

template <class T>
class HandleMap {
public:
    // A new handle for `object`. Throws std::bad_alloc (nothing added) when out of memory or
    // of slots.
    void* add(HandleKind kind, T* object) {
        const bool grows = !table_.hasFreeSlot();
        if (grows) objects_.push_back(nullptr);  // a slot the table is about to make
        uint32_t slot;
        try {
            slot = table_.add(kind);
        } catch (...) {
            if (grows) objects_.pop_back();
            throw;
        }
        objects_[slot] = object;
        return table_.handle(slot);
    }

    // The object of a live handle of `kind`; null for anything else.
    T* find(const void* handle, HandleKind kind) const {
        uint32_t slot = 0;
        if (table_.lookup(handle, kind, &slot) != HandleTable::Lookup::Ok) return nullptr;
        return objects_[slot];
    }

    // Forgets a live handle of any kind; false (and nothing done) for anything else.
    bool remove(const void* handle) {
        uint32_t slot = 0;
        const HandleKind kind = table_.claimedKind(handle);
        if (kind == HandleKind::None ||
            table_.lookup(handle, kind, &slot) != HandleTable::Lookup::Ok)
            return false;
        objects_[slot] = nullptr;
        table_.release(slot);
        return true;
    }

    size_t live() const { return table_.live(); }

private:
    HandleTable table_;
    std::vector<T*> objects_;  // by slot
};

}  // namespace sl::host
