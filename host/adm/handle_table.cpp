/*
 * Turns object pointers into numbered references and back. add() takes a freed slot or appends one
 * and packs its number with the slot's generation; decode() takes that value apart for find() and
 * remove(). remove() raises the generation, so the next reference for the slot differs from the
 * last one.
 */
#include "adm/handle_table.h"

#include <stdexcept>

namespace sl::host {

namespace {

// Generations use the bits above the slot number that a pointer has on this platform.
constexpr unsigned kGenerationBits = sizeof(uintptr_t) * 8 - 16 > 31 ? 31
                                                                     : sizeof(uintptr_t) * 8 - 16;
// With 64-bit pointers this is 31 bits, 0x7fffffff; with 32-bit pointers it is 16 bits, 0xffff.
constexpr uint32_t kGenerationMask =
    kGenerationBits >= 32 ? 0xffffffffu
                          : static_cast<uint32_t>((uint64_t{1} << kGenerationBits) - 1);

}  // namespace

void* HandleTable::add(HandleKind kind, void* object) {
    size_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        if (slots_.size() >= kSlotMask) throw std::length_error("dialog manager: no free handle");
        slot = slots_.size();
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.object = object;
    s.kind = kind;
    s.used = true;
    ++live_;
    // The number is slot + 1, which keeps the value from being null. The first add() gives
    // 0x10001; once that is removed, the slot's next reference is 0x20001.
    uintptr_t value = (static_cast<uintptr_t>(s.generation & kGenerationMask) << kSlotBits) |
                      static_cast<uintptr_t>(slot + 1);
    return reinterpret_cast<void*>(value);
}

bool HandleTable::decode(const void* handle, size_t& slot) const {
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    uintptr_t number = value & kSlotMask;
    // Covers null, whose number is 0, and numbers past the last slot, so the index below stays in
    // range.
    if (number == 0 || number > slots_.size()) return false;
    slot = static_cast<size_t>(number - 1);
    const Slot& s = slots_[slot];
    if (!s.used) return false;
    uintptr_t generation = value >> kSlotBits;
    return generation == static_cast<uintptr_t>(s.generation & kGenerationMask);
}

void HandleTable::remove(void* handle) {
    size_t slot;
    if (!decode(handle, slot)) return;
    Slot& s = slots_[slot];
    s.object = nullptr;
    s.used = false;
    // Generation 0 is never issued, so a zeroed upper half never matches.
    s.generation = (s.generation + 1) & kGenerationMask;
    if (s.generation == 0) s.generation = 1;
    free_.push_back(slot);
    --live_;
}

void* HandleTable::find(const void* handle, HandleKind kind) const {
    size_t slot;
    if (!decode(handle, slot)) return nullptr;
    const Slot& s = slots_[slot];
    return s.kind == kind ? s.object : nullptr;
}

}  // namespace sl::host
