// Opaque references for the dialog manager's objects: a slot number and a generation packed
// into the pointer value, with the object's kind kept in the slot. A reference is valid from
// add() to remove(); after that, or for a value this table never gave out, find() answers
// null. Nothing is dereferenced before the slot, kind and generation all match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sl::host {

enum class HandleKind : uint8_t { Dialog, Item, List, Entry, Notifier, Tracker };

class HandleTable {
public:
    // A new reference for `object` (never null as a pointer value).
    void* add(HandleKind kind, void* object);
    void remove(void* handle);                              // ignores references it does not know
    void* find(const void* handle, HandleKind kind) const;  // null unless live and of `kind`
    size_t live() const { return live_; }

private:
    static constexpr unsigned kSlotBits = 16;
    static constexpr uintptr_t kSlotMask = (uintptr_t{1} << kSlotBits) - 1;
    struct Slot {
        void* object = nullptr;
        HandleKind kind = HandleKind::Dialog;
        uint32_t generation = 1;
        bool used = false;
    };
    bool decode(const void* handle, size_t& slot) const;

    std::vector<Slot> slots_;
    std::vector<size_t> free_;
    size_t live_ = 0;
};

}  // namespace sl::host
