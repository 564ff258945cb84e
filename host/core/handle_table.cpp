#include "core/handle_table.h"

#include <atomic>
#include <new>

namespace sl::host {

namespace {

// Owner tags go round a 16-bit counter and skip 0. Tables live long (a document, a session),
// so two live tables share a tag only after 65,535 others were made in between.
uint32_t nextOwnerTag() {
    static std::atomic<uint32_t> counter{0x3A5};
    return counter.fetch_add(1) % 0xFFFF + 1;
}

// Spreads a tag over all bits (the finaliser of SplitMix64), so consecutive tags give keys
// that differ in every field.
uint64_t scramble(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

}  // namespace

HandleTable::HandleTable() {
    const uint32_t tag = nextOwnerTag();
    const uintptr_t kindField = kKindMask << kKindShift;
    const uintptr_t fields = kWide ? (uintptr_t{1} << kOwnerShift) - 1 : ~uintptr_t{0};
    uintptr_t key = (static_cast<uintptr_t>(scramble(tag)) & fields & ~kindField) | kindField;
    if constexpr (kWide) key |= static_cast<uintptr_t>(tag) << (kWide ? kOwnerShift : 0);
    key_ = key;
}

uint32_t HandleTable::grow() {
    if (entries_.size() > kSlotMask) throw std::bad_alloc();
    // The ring is empty here, so it may grow without keeping anything.
    if (freeRing_.size() == entries_.size()) {
        freeRing_.resize(entries_.empty() ? 16 : entries_.size() * 2);
        freeHead_ = 0;
    }
    entries_.emplace_back();
    return static_cast<uint32_t>(entries_.size() - 1);
}

HandleKind HandleTable::claimedKind(const void* handle) const {
    if (handle == nullptr) return HandleKind::None;
    const uintptr_t value = decode(handle);
    if ((value & kOwnerMask) != 0) return HandleKind::None;
    const uintptr_t claimed = (value >> kKindShift) & kKindMask;
    if (claimed > static_cast<uintptr_t>(HandleKind::Plugin)) return HandleKind::None;
    return static_cast<HandleKind>(claimed);
}

}  // namespace sl::host
