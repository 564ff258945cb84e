// Opaque handles for every family of host objects a plug-in is given: art; views and swatches;
// filters and menu items; dialog objects; plug-ins. One table per owner (a document's art, its
// views, its swatches, a filter registry, a dialog manager, a plug-in registry) hands out and
// checks them; the handle value is never an address, so nothing is dereferenced before the
// table has found its slot live and of the kind asked for.
//
// A handle packs, from the top, the kind of object, the slot's generation and the slot number,
// and is then mixed (exclusive or) with the key of the table that made it:
//   64-bit pointers: [owner 16][kind 4][generation 20][slot 24]
//   32-bit pointers:           [kind 4][generation 10][slot 18]
// The key holds the table's owner tag in the owner bits, where a pointer has room for them, a
// scramble of the tag in the other fields and all ones in the kind field. So a handle of
// another table is refused outright on 64-bit (its owner bits do not come out zero) and on
// 32-bit decodes to a slot and generation that match nothing, but for a chance of about one in
// 2^28; null and small integers never decode to a kind. A slot's generation grows each time the
// slot is released; a slot whose generations are used up is retired for good, so generations
// never wrap and no stale handle matches again.
//
// A slot is live (its handles find it), dormant (kept, but its handles answer Stale until it is
// live again: art taken out of the document that undo may bring back, a position beyond a
// shortened list) or free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sl::host {

enum class HandleKind : uint8_t {
    None,  // a slot no handle names (e.g. the document's layer)
    Art,
    View,
    Swatch,
    Filter,
    MenuItem,
    Dialog,
    Item,
    List,
    Entry,
    Notifier,
    Tracker,
    Plugin,
};

class HandleTable {
public:
    enum class Lookup : uint8_t {
        Ok,
        Null,
        Foreign,    // never made by this table (another owner, a forged value)
        Stale,      // made by this table, but its object is gone or dormant
        WrongKind,  // made by this table for an object of another kind
    };

    HandleTable();  // with an owner tag no other live table is likely to share
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // A slot for an object of `kind`, live or dormant. Released slots are taken again, oldest
    // first, before the table grows. Throws std::bad_alloc when no slot is left.
    uint32_t add(HandleKind kind, bool live = true);      // inline below
    bool hasFreeSlot() const { return freeCount_ != 0; }  // add() would not grow the table
    void setLive(uint32_t slot, bool live);  // of a slot that add() gave and release() did not
    // The slot's handles die for good; the slot is taken again later unless retired. Never
    // allocates, so undo and disposal cannot fail half-way.
    void release(uint32_t slot);

    void* handle(uint32_t slot) const;  // the slot's handle, live or dormant
    // Finds the live slot `handle` names, if it is of `kind`.
    Lookup lookup(const void* handle, HandleKind kind, uint32_t* slot) const;
    // The kind a handle of this table says it names (None for anything else): for a caller
    // that takes handles of several kinds.
    HandleKind claimedKind(const void* handle) const;

    bool isLive(uint32_t slot) const { return entries_[slot].state == State::Live; }
    bool isDormant(uint32_t slot) const { return entries_[slot].state == State::Dormant; }
    size_t size() const { return entries_.size(); }  // slots ever made, retired ones included
    size_t live() const { return live_; }

private:
    uint32_t grow();  // a new slot at the end

    static constexpr bool kWide = sizeof(void*) >= 8;
    static constexpr unsigned kSlotBits = kWide ? 24 : 18;
    static constexpr unsigned kGenerationBits = kWide ? 20 : 10;
    static constexpr unsigned kKindBits = 4;
    static constexpr unsigned kOwnerBits = kWide ? 16 : 0;
    static constexpr unsigned kGenerationShift = kSlotBits;
    static constexpr unsigned kKindShift = kGenerationShift + kGenerationBits;
    static constexpr unsigned kOwnerShift = kKindShift + kKindBits;
    static_assert(kOwnerShift + kOwnerBits == sizeof(void*) * 8, "the layout fills a pointer");
    static_assert(static_cast<unsigned>(HandleKind::Plugin) < (1u << kKindBits) - 1,
                  "the all-ones kind of the key is no kind");
    static_assert(static_cast<unsigned>(HandleKind::Plugin) < (1u << kKindBits));

    static constexpr uintptr_t kSlotMask = (uintptr_t{1} << kSlotBits) - 1;
    static constexpr uint32_t kMaxGeneration = (uint32_t{1} << kGenerationBits) - 1;
    static constexpr uintptr_t kKindMask = (uintptr_t{1} << kKindBits) - 1;
    static constexpr uintptr_t kOwnerMask = kWide ? ~((uintptr_t{1} << kOwnerShift) - 1) : 0;

    uintptr_t decode(const void* handle) const {
        return reinterpret_cast<uintptr_t>(handle) ^ key_;
    }

    enum class State : uint8_t { Free, Live, Dormant };
    struct Entry {
        uint32_t generation = 1;
        HandleKind kind = HandleKind::None;
        State state = State::Free;
    };

    std::vector<Entry> entries_;
    // Released slots, oldest first (a stale handle stays recognisably stale for as long as
    // possible), in a ring at least as long as entries_, so releasing never allocates.
    std::vector<uint32_t> freeRing_;
    size_t freeHead_ = 0, freeCount_ = 0;
    size_t live_ = 0;
    uintptr_t key_;  // see the top of this file
};

// The functions every art call meets are inline: this table sits on the hot path of every
// generation run.

inline uint32_t HandleTable::add(HandleKind kind, bool live) {
    uint32_t slot;
    if (freeCount_ != 0) {
        slot = freeRing_[freeHead_];
        freeHead_ = freeHead_ + 1 == freeRing_.size() ? 0 : freeHead_ + 1;
        --freeCount_;
    } else {
        slot = grow();
    }
    Entry& e = entries_[slot];
    e.kind = kind;
    e.state = live ? State::Live : State::Dormant;
    live_ += live;
    return slot;
}

inline void HandleTable::setLive(uint32_t slot, bool live) {
    Entry& e = entries_[slot];
    const State state = live ? State::Live : State::Dormant;
    if (e.state == state) return;
    e.state = state;
    if (live)
        ++live_;
    else
        --live_;
}

inline void HandleTable::release(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.state == State::Free) return;
    if (e.state == State::Live) --live_;
    e.state = State::Free;
    if (e.generation < kMaxGeneration) {
        ++e.generation;
        size_t at = freeHead_ + freeCount_;
        if (at >= freeRing_.size()) at -= freeRing_.size();
        freeRing_[at] = slot;
        ++freeCount_;
    }
    // A slot whose generations are used up is retired: no handle can ever name it again.
}

inline void* HandleTable::handle(uint32_t slot) const {
    const Entry& e = entries_[slot];
    const uintptr_t fields = (static_cast<uintptr_t>(e.kind) << kKindShift) |
                             (static_cast<uintptr_t>(e.generation) << kGenerationShift) | slot;
    return reinterpret_cast<void*>(fields ^ key_);
}

inline HandleTable::Lookup HandleTable::lookup(const void* handle, HandleKind kind,
                                               uint32_t* slot) const {
    if (handle == nullptr) return Lookup::Null;
    const uintptr_t value = decode(handle);
    if ((value & kOwnerMask) != 0) return Lookup::Foreign;
    const uintptr_t claimed = (value >> kKindShift) & kKindMask;
    if (claimed != static_cast<uintptr_t>(kind)) {
        const bool aKind = claimed != 0 && claimed <= static_cast<uintptr_t>(HandleKind::Plugin);
        return aKind ? Lookup::WrongKind : Lookup::Foreign;
    }
    const auto index = static_cast<uint32_t>(value & kSlotMask);
    const auto generation = static_cast<uint32_t>((value >> kGenerationShift) & kMaxGeneration);
    if (index >= entries_.size()) return Lookup::Foreign;
    const Entry& e = entries_[index];
    if (generation == 0 || generation > e.generation) return Lookup::Foreign;
    if (generation < e.generation) return Lookup::Stale;
    if (e.kind != kind) return Lookup::Foreign;  // the kind bits of a forged value
    if (e.state != State::Live) return Lookup::Stale;
    *slot = index;
    return Lookup::Ok;
}

}  // namespace sl::host
