/*
 * Gives plug-ins zeroed memory as plain blocks or as handles, and keeps a ledger of what is live
 * so that an address it does not know is refused before it reaches the heap. Guarded memory goes
 * back by one route: its guards are checked, it is filled with poison and it waits in the
 * quarantine. Damage found on that route gathers in damage_, and takeDamage hands it out together
 * with a fresh scan of waiting and live memory. The guarded flag is stored with each allocation
 * because it decides which address release must free, while checking_ may have changed since.
 */
#include "core/memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace sl::host {

namespace {
// Freed blocks and disposed master records wait this long before going back to the heap, so a
// second free of the same address is recognised instead of hitting a newer allocation.
constexpr size_t kQuarantine = Memory::kPoisonedBlocks;

// The guard bytes' value: not 0 (what a plug-in most often writes) and not a small count.
constexpr unsigned char kGuardByte = 0xFD;
// What memory given back holds while it waits in the quarantine (checking mode).
constexpr unsigned char kPoisonByte = 0xDB;

// Casts const away because blocks_ has const void* keys, while checking a guard may have to
// rewrite it.
unsigned char* bytesOf(const void* block) {
    return const_cast<unsigned char*>(static_cast<const unsigned char*>(block));
}

// How many of the `count` guard bytes at `guard` were changed; they are written again.
size_t repairGuard(unsigned char* guard, size_t count) {
    // Only bytes that differ are counted, so an overrun that happens to write 0xFD goes unnoticed.
    // Restoring the value is what keeps the next scan from reporting the same write again.
    size_t changed = 0;
    for (size_t i = 0; i < count; ++i) {
        if (guard[i] != kGuardByte) {
            ++changed;
            guard[i] = kGuardByte;
        }
    }
    return changed;
}

std::string sized(const std::string& what, size_t size) {
    return what + " of " + std::to_string(size) + " bytes";
}

}  // namespace

Memory::Memory() = default;

Memory::~Memory() {
    // The ledger's own flag is used rather than checking_, as live memory may be a mix of guarded
    // and plain.
    for (auto& [block, info] : blocks_) release(const_cast<void*>(block), info.guarded);
    for (auto& [handle, master] : handles_) {
        release(master->block, master->guarded);
        delete master;
    }
    // A retired master no longer owns a block: retire has freed it or moved it to retiredBlocks_,
    // which the next loop empties. Freeing m->block here as well would add nothing, since it is
    // null.
    for (Master* m : retired_) delete m;
    for (const RetiredBlock& r : retiredBlocks_) release(r.block, r.guarded);
}

void* Memory::allocateZeroed(size_t size, bool guarded) {
    // Every block has at least one byte, so no two live blocks share an address.
    const size_t bytes = std::max<size_t>(size, 1);
    if (!guarded) return std::calloc(bytes, 1);
    // Keeps the sum below from wrapping round to a small allocation that the guards would then
    // overrun.
    if (bytes > std::numeric_limits<size_t>::max() - 2 * kGuardBytes) return nullptr;
    unsigned char* raw = static_cast<unsigned char*>(std::calloc(bytes + 2 * kGuardBytes, 1));
    if (!raw) return nullptr;
    std::memset(raw, kGuardByte, kGuardBytes);
    // The rear guard starts right at `size`, without padding, so an overrun of one byte already
    // shows. For 16 bytes, 144 are allocated: guard at 0 to 63, the plug-in's memory at 64 to 79,
    // guard at 80 to 143. For size 0 the two guards touch and the one spare byte lies behind them.
    std::memset(raw + kGuardBytes + size, kGuardByte, kGuardBytes);
    return raw + kGuardBytes;
}

void Memory::release(void* block, bool guarded) {
    // The heap knows a guarded block by the address 64 bytes before the one the plug-in holds. The
    // flag must therefore be the one the block was allocated with; the wrong one passes free() an
    // address it never gave out.
    std::free(guarded && block != nullptr ? bytesOf(block) - kGuardBytes : block);
}

void Memory::checkGuards(const void* block, size_t size, bool guarded, const std::string& what,
                         const char* found, std::vector<std::string>& damage) {
    // Without this test, a plain block would have heap memory outside it read and overwritten as
    // if it were guards.
    if (!guarded || block == nullptr) return;
    unsigned char* start = bytesOf(block);
    if (const size_t before = repairGuard(start - kGuardBytes, kGuardBytes))
        damage.push_back(what + ": " + std::to_string(before) +
                         " bytes before its start overwritten" + found);
    if (const size_t after = repairGuard(start + size, kGuardBytes))
        damage.push_back(what + ": " + std::to_string(after) + " bytes after its end overwritten" +
                         found);
}

std::string Memory::describe(const BlockInfo& block) {
    return sized("block '" + block.name + "'", block.size);
}

std::string Memory::describe(const Master& master) {
    if (master.name.empty()) return sized("handle", master.size);
    return master.name + " (a " + sized("handle", master.size) + ")";
}

void Memory::checkMasterGuard(Master& master, const char* found, std::vector<std::string>& damage) {
    // The guard array of an unguarded master is never filled with the guard value, so checking it
    // would report damage that did not happen.
    if (!master.guarded) return;
    if (const size_t changed = repairGuard(master.guard, kGuardBytes))
        damage.push_back(describe(master) + ": " + std::to_string(changed) +
                         " bytes after its master pointer overwritten" + found);
}

void Memory::checkPoison(RetiredBlock& retired, std::vector<std::string>& damage) {
    if (!retired.guarded) return;
    unsigned char* bytes = bytesOf(retired.block);
    size_t changed = 0;
    // Only the plug-in's own bytes hold poison; the guards beside them keep their value through
    // the quarantine and are checked separately below. Changed bytes are poisoned again, so a
    // later scan reports only new writes.
    for (size_t i = 0; i < retired.size; ++i) {
        if (bytes[i] != kPoisonByte) {
            ++changed;
            bytes[i] = kPoisonByte;
        }
    }
    if (changed != 0)
        damage.push_back(retired.what + ": " + std::to_string(changed) + " bytes written " +
                         retired.how);
    checkGuards(retired.block, retired.size, true, retired.what, ", found after it was given back",
                damage);
}

std::vector<std::string> Memory::takeDamage() {
    std::vector<std::string> damage = std::move(damage_);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly
    // before new findings are added.
    damage_.clear();
    // A host that never turned checking on skips the walk over as many as 4096 waiting blocks.
    if (poisonedBytes_ != 0 || guardedLive_ != 0)
        for (RetiredBlock& retired : retiredBlocks_) checkPoison(retired, damage);
    if (guardedLive_ == 0) return damage;
    for (const auto& [block, info] : blocks_)
        checkGuards(block, info.size, info.guarded, describe(info), "", damage);
    for (const auto& [handle, master] : handles_) {
        checkMasterGuard(*master, "", damage);
        checkGuards(master->block, master->size, master->guarded, describe(*master), "", damage);
    }
    return damage;
}

void Memory::setHandleName(SLMemHandle handle, std::string name) {
    // An unknown or null handle is ignored without an error, since the name only serves the
    // messages.
    auto it = handle ? handles_.find(handle) : handles_.end();
    if (it != handles_.end()) it->second->name = std::move(name);
}

SLErr Memory::allocateBlock(size_t size, const char* debugName, void** block) {
    if (!block) return SL_ERR_BAD_PARAMETER;
    *block = nullptr;
    // Read once, so the layout of the block and the flag recorded for it cannot disagree.
    const bool guarded = checking_;
    void* p = allocateZeroed(size, guarded);
    if (!p) return SL_ERR_NO_MEMORY;
    try {
        // Building the name or the map entry can throw. The block is then released and the failure
        // returned as an error code, so no exception leaves through this call.
        blocks_.emplace(p, BlockInfo{size, debugName ? debugName : "", guarded});
    } catch (...) {
        release(p, guarded);
        return SL_ERR_NO_MEMORY;
    }
    ++blocksAllocated_;
    guardedLive_ += guarded;
    *block = p;
    return SL_ERR_NONE;
}

void Memory::quarantine(void* block, bool guarded, size_t size, std::string what,
                        const char* how) {
    // The caller must have checked the guards and copied out size and description by now. Plain
    // blocks wait here too, but without poison, and they count towards the block limit only.
    if (guarded) {
        std::memset(block, kPoisonByte, size);
        poisonedBytes_ += size;
    }
    retiredBlocks_.push_back(RetiredBlock{block, guarded, size, std::move(what), how});
    // The oldest leave first, until both limits hold. The newest block stays even when it alone
    // exceeds the 32 MiB: a 40 MiB block waits until the next one arrives, then goes.
    while (retiredBlocks_.size() > kQuarantine ||
           (poisonedBytes_ > kPoisonedBytes && retiredBlocks_.size() > 1)) {
        RetiredBlock& oldest = retiredBlocks_.front();
        checkPoison(oldest, damage_);  // its last chance to show a late write
        if (oldest.guarded) poisonedBytes_ -= oldest.size;
        release(oldest.block, oldest.guarded);
        retiredBlocks_.pop_front();
    }
}

SLErr Memory::freeBlock(void* block) {
    if (!block) return SL_ERR_NONE;
    auto it = blocks_.find(block);
    // A block freed twice ends here: its entry is gone, and while it waits in the quarantine no
    // newer allocation can have its address.
    if (it == blocks_.end()) {
        ++badFrees_;
        return SL_ERR_BAD_HANDLE;
    }
    const BlockInfo& info = it->second;
    // Checked before the block is retired, so that the message says the overwrite came before the
    // free and not after it.
    checkGuards(block, info.size, info.guarded, describe(info), ", found as it was freed", damage_);
    // Copied out because erasing the entry ends the life of what `info` refers to. The description
    // is built for guarded blocks only, as plain ones are never reported.
    const bool guarded = info.guarded;
    const size_t size = info.size;
    std::string what = guarded ? describe(info) : std::string();
    guardedLive_ -= guarded;
    blocks_.erase(it);
    ++blocksFreed_;
    quarantine(block, guarded, size, std::move(what), "after it was freed");
    return SL_ERR_NONE;
}

SLErr Memory::reallocateBlock(void* block, size_t newSize, const char* debugName, void** newBlock) {
    if (!newBlock) return SL_ERR_BAD_PARAMETER;
    *newBlock = nullptr;
    // A null block makes this a plain allocation. A new size of 0, in contrast, does not free: the
    // caller gets a new block of size 0 and still has to free it.
    if (!block) return allocateBlock(newSize, debugName, newBlock);
    auto it = blocks_.find(block);
    if (it == blocks_.end()) {
        ++badFrees_;
        return SL_ERR_BAD_HANDLE;
    }
    // The new block follows the current mode, not that of the old one, so a block can gain or lose
    // its guards here.
    const bool guarded = checking_;
    void* fresh = allocateZeroed(newSize, guarded);
    if (!fresh) return SL_ERR_NO_MEMORY;
    // Growing from 8 to 16 bytes copies 8 and leaves the other 8 zero from calloc; shrinking from
    // 16 to 8 copies the first 8.
    std::memcpy(fresh, block, std::min(newSize, it->second.size));
    try {
        blocks_.emplace(fresh,
                        BlockInfo{newSize, debugName ? debugName : it->second.name, guarded});
    } catch (...) {
        release(fresh, guarded);
        return SL_ERR_NO_MEMORY;
    }
    it = blocks_.find(block);  // the emplace may have moved the old entry
    const BlockInfo& old = it->second;
    checkGuards(block, old.size, old.guarded, describe(old), ", found as it was reallocated",
                damage_);
    const bool oldGuarded = old.guarded;
    const size_t oldSize = old.size;
    std::string what = oldGuarded ? describe(old) : std::string();
    // One block replaces another, so only a change of mode alters the count: a plain block
    // reallocated under checking turns 3 into 4. blocksAllocated_ and blocksFreed_ stay as they
    // are, and their difference still equals the blocks outstanding.
    guardedLive_ = guardedLive_ - oldGuarded + guarded;
    blocks_.erase(it);
    quarantine(block, oldGuarded, oldSize, std::move(what),
               "through a pointer from before it was reallocated");
    *newBlock = fresh;
    return SL_ERR_NONE;
}

bool Memory::isBlock(const void* block) const { return block && blocks_.count(block) != 0; }

size_t Memory::blockSize(const void* block) const {
    // Only the exact start address is found, not a pointer into the block. A live block of size 0
    // also gives 0, so isBlock has to tell it from an unknown one.
    auto it = blocks_.find(block);
    return it == blocks_.end() ? 0 : it->second.size;
}

std::string Memory::blockName(const void* block) const {
    auto it = blocks_.find(block);
    return it == blocks_.end() ? std::string() : it->second.name;
}

SLErr Memory::newHandle(size_t size, SLMemHandle* handle) {
    if (!handle) return SL_ERR_BAD_PARAMETER;
    *handle = nullptr;
    const bool guarded = checking_;
    void* p = allocateZeroed(size, guarded);
    if (!p) return SL_ERR_NO_MEMORY;
    // Each master is allocated on its own because the address of its first field is the handle,
    // which must not move while the plug-in holds it. The nothrow form lets the block be released
    // when there is no memory.
    Master* m = new (std::nothrow) Master{p, {}, size, guarded, {}};
    if (!m) {
        release(p, guarded);
        return SL_ERR_NO_MEMORY;
    }
    if (guarded) std::memset(m->guard, kGuardByte, kGuardBytes);
    try {
        handles_.emplace(&m->block, m);
    } catch (...) {
        release(p, guarded);
        delete m;
        return SL_ERR_NO_MEMORY;
    }
    ++handlesAllocated_;
    guardedLive_ += guarded;
    *handle = &m->block;
    return SL_ERR_NONE;
}

void Memory::retire(Master* m) {
    // The description is taken while the size is still set. A plain block goes straight to the
    // heap, since the master record, not the block, is what reveals a second disposal.
    if (m->guarded)
        quarantine(m->block, true, m->size, describe(*m), "after it was disposed");
    else
        release(m->block, false);
    // A plug-in that still follows the disposed handle finds null here while the record is kept.
    m->block = nullptr;
    m->size = 0;
    retired_.push_back(m);
    if (retired_.size() > kQuarantine) {
        delete retired_.front();
        retired_.pop_front();
    }
}

SLErr Memory::disposeHandle(SLMemHandle handle) {
    auto it = handle ? handles_.find(handle) : handles_.end();
    if (it == handles_.end()) {
        ++badFrees_;
        return SL_ERR_BAD_HANDLE;
    }
    Master* m = it->second;
    // The last check of the master's guard: once retired, the record is no longer scanned.
    checkMasterGuard(*m, ", found as it was disposed", damage_);
    checkGuards(m->block, m->size, m->guarded, describe(*m), ", found as it was disposed", damage_);
    guardedLive_ -= m->guarded;
    handles_.erase(it);
    ++handlesDisposed_;
    retire(m);
    return SL_ERR_NONE;
}

SLErr Memory::handleSize(SLMemHandle handle, size_t* size) const {
    if (!size) return SL_ERR_BAD_PARAMETER;
    auto it = handle ? handles_.find(handle) : handles_.end();
    if (it == handles_.end()) return SL_ERR_BAD_HANDLE;
    *size = it->second->size;
    return SL_ERR_NONE;
}

SLErr Memory::setHandleSize(SLMemHandle handle, size_t size) {
    auto it = handle ? handles_.find(handle) : handles_.end();
    if (it == handles_.end()) return SL_ERR_BAD_HANDLE;
    Master* m = it->second;
    // In checking mode the block moves also for its own size, so that a pointer into it kept
    // across any resize writes into poisoned memory.
    if (size == m->size && !m->guarded) return SL_ERR_NONE;
    // The handle keeps the mode it was created with, whatever checking_ says now, so guardedLive_
    // needs no change. Until this allocation has succeeded nothing is touched, and on failure the
    // handle keeps its old block.
    void* fresh = allocateZeroed(size, m->guarded);
    if (!fresh) return SL_ERR_NO_MEMORY;
    checkGuards(m->block, m->size, m->guarded, describe(*m), ", found as it was resized", damage_);
    std::memcpy(fresh, m->block, std::min(size, m->size));
    if (m->guarded)
        quarantine(m->block, true, m->size, describe(*m),
                   "through a pointer from before it was resized");
    else
        release(m->block, false);
    // The handle itself stays the same; only the pointer it leads to changes, so the plug-in must
    // read it again after a resize.
    m->block = fresh;
    m->size = size;
    return SL_ERR_NONE;
}

bool Memory::isHandle(SLMemHandle handle) const { return handle && handles_.count(handle) != 0; }

}  // namespace sl::host
