#include "loader/plugin_registry.h"

#include <atomic>

#include "loader/platform.h"

namespace sl::host {

PluginRecord::PluginRecord() = default;
PluginRecord::~PluginRecord() = default;

namespace {

// A reference packs the registry's tag (high 16 bits), the slot's generation (next 16 bits)
// and slot index + 1 (low bits), so a forged or stale value matches no slot.
constexpr int kTagShift = 48;
constexpr int kGenerationShift = 32;

uint32_t nextTag() {
    static std::atomic<uint32_t> counter{0x51A0};
    return (counter++ & 0xFFFFu) | 1u;
}

SLPluginRef makeRef(uint32_t tag, uint32_t generation, size_t index) {
    uint64_t bits = (uint64_t{tag} << kTagShift) | (uint64_t{generation & 0xFFFFu} << kGenerationShift) |
                    (uint64_t{index} + 1);
    if constexpr (sizeof(void*) < 8) {
        // 32-bit: tag 8 bits, generation 8 bits, index 16 bits.
        uint32_t small = ((tag & 0xFFu) << 24) | ((generation & 0xFFu) << 16) |
                         static_cast<uint32_t>((index + 1) & 0xFFFFu);
        bits = small;
    }
    return reinterpret_cast<SLPluginRef>(static_cast<uintptr_t>(bits));
}

}  // namespace

PluginRegistry::PluginRegistry() : tag_(nextTag()) {}
PluginRegistry::~PluginRegistry() = default;

PluginRecord& PluginRegistry::add(std::unique_ptr<PluginRecord> record) {
    // Slots are never reused, so references of removed plug-ins stay dead and all() keeps
    // the order of loading.
    size_t index = slots_.size();
    slots_.push_back(Slot{});
    Slot& slot = slots_[index];
    slot.generation = (slot.generation + 1) & 0xFFu;
    if (slot.generation == 0) slot.generation = 1;
    record->ref = makeRef(tag_, slot.generation, index);
    slot.record = std::move(record);
    return *slot.record;
}

bool PluginRegistry::remove(SLPluginRef ref) {
    for (Slot& slot : slots_) {
        if (slot.record && slot.record->ref == ref) {
            slot.record.reset();
            return true;
        }
    }
    return false;
}

PluginRecord* PluginRegistry::find(SLPluginRef ref) {
    if (ref == nullptr) return nullptr;
    for (Slot& slot : slots_) {
        if (slot.record && slot.record->ref == ref) return slot.record.get();
    }
    return nullptr;
}

const PluginRecord* PluginRegistry::find(SLPluginRef ref) const {
    return const_cast<PluginRegistry*>(this)->find(ref);
}

const PluginResources* PluginRegistry::resources(SLPluginRef ref) const {
    const PluginRecord* record = find(ref);
    return record != nullptr ? &record->resources : nullptr;
}

std::vector<PluginRecord*> PluginRegistry::all() {
    std::vector<PluginRecord*> records;
    for (Slot& slot : slots_) {
        if (slot.record) records.push_back(slot.record.get());
    }
    return records;
}

size_t PluginRegistry::size() const {
    size_t n = 0;
    for (const Slot& slot : slots_) n += slot.record ? 1 : 0;
    return n;
}

}  // namespace sl::host
