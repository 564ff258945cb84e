// Host memory given to plug-ins: SP blocks (plain pointers) and MdMemory handles (master
// pointers). Every block and handle is recorded, so frees of foreign or already freed memory
// are refused instead of corrupting the heap, and the ledger can count what is outstanding.
//
// Checking mode (setChecking): every block, every handle's block and every master pointer
// allocated from then on carries kGuardBytes guard bytes on each side, which a plug-in that
// writes past what it was given overwrites instead of the heap. Guards are checked when the
// memory goes back (free, dispose, reallocate, resize) and by takeDamage(), which the host
// calls at the end of every message; each overwrite is reported once, naming the block, its
// size and where it was written. Such memory, once given back, is filled with a poison byte
// and kept in a bounded quarantine (kPoisonedBlocks blocks, kPoisonedBytes bytes), checked by
// takeDamage() and as it leaves: a write after free is reported as the overwrites are. A
// handle's block moves on every resize in checking mode, so a pointer kept from before the
// resize writes into poisoned memory. Memory allocated without checking carries no guards and
// costs what it did; both kinds may be live at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "sl_types.h"

namespace sl::host {

struct RetiredBlock {
    void* block;
    bool guarded;        // and so poisoned
    size_t size;         // its bytes (guarded)
    std::string what;    // "block 'name' of N bytes"
    const char* how;     // "after it was freed"
};

class Memory {
public:
    // A multiple of every alignment the C allocator gives, so guarded blocks keep theirs;
    // wide enough that a write a few dozen bytes off either end lands in a guard.
    static constexpr size_t kGuardBytes = 64;
    static constexpr size_t kPoisonedBlocks = 4096;
    static constexpr size_t kPoisonedBytes = size_t{32} << 20;

    Memory();
    ~Memory();  // frees whatever is still outstanding
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;

    // Guards on what is allocated from now on (see above).
    void setChecking(bool checking) { checking_ = checking; }
    bool checking() const { return checking_; }
    // The overwrites found since the last call: those found as memory went back, then any in
    // the guards of live memory now (repaired, so each is reported once). One line each:
    // "block 'globals' of 16 bytes: 3 bytes after its end overwritten".
    std::vector<std::string> takeDamage();
    // What messages call a handle (the host names the filters' parameter records).
    void setHandleName(SLMemHandle handle, std::string name);

    // ---- blocks ("SP Blocks Suite") ----
    // Zeroed block of `size` bytes; NO_MEMORY and *block = null on failure.
    SLErr allocateBlock(size_t size, const char* debugName, void** block);
    // Null: nothing, success. Unknown or freed block: BAD_HANDLE, left alone.
    SLErr freeBlock(void* block);
    // Contents kept up to the smaller size, new bytes zeroed; on failure the old block stays.
    SLErr reallocateBlock(void* block, size_t newSize, const char* debugName, void** newBlock);
    bool isBlock(const void* block) const;
    size_t blockSize(const void* block) const;       // 0 for an unknown block
    std::string blockName(const void* block) const;  // debug name; empty when unknown
    size_t blocksOutstanding() const { return blocks_.size(); }
    uint64_t blocksAllocated() const { return blocksAllocated_; }
    uint64_t blocksFreed() const { return blocksFreed_; }

    // ---- handles ("AI MdMemory Suite") ----
    // *handle points at a master pointer to a zeroed block of `size` bytes.
    SLErr newHandle(size_t size, SLMemHandle* handle);
    SLErr disposeHandle(SLMemHandle handle);  // BAD_HANDLE for null, foreign or disposed
    SLErr handleSize(SLMemHandle handle, size_t* size) const;
    SLErr setHandleSize(SLMemHandle handle, size_t size);  // *handle may move; new bytes zeroed
    bool isHandle(SLMemHandle handle) const;
    size_t handlesOutstanding() const { return handles_.size(); }
    uint64_t handlesAllocated() const { return handlesAllocated_; }
    uint64_t handlesDisposed() const { return handlesDisposed_; }

    uint64_t badFrees() const { return badFrees_; }  // refused block frees and handle disposals

private:
    struct BlockInfo {
        size_t size;
        std::string name;
        bool guarded;
    };
    struct Master {
        void* block;  // first member: an SLMemHandle is the address of this field
        unsigned char guard[kGuardBytes];  // after the master pointer, when guarded
        size_t size;
        bool guarded;
        std::string name;  // empty: "handle"
    };

    // Zeroed memory of `size` bytes for the plug-in, with guards around it when `guarded`;
    // null when there is none. release() gives it back.
    static void* allocateZeroed(size_t size, bool guarded);
    static void release(void* block, bool guarded);
    // A line for each side of the block whose guard bytes changed (and are rewritten).
    static void checkGuards(const void* block, size_t size, bool guarded, const std::string& what,
                            const char* found, std::vector<std::string>& damage);
    static void checkMasterGuard(Master& master, const char* found,
                                 std::vector<std::string>& damage);
    static std::string describe(const BlockInfo& block);  // "block 'globals' of 16 bytes"
    static std::string describe(const Master& master);    // "handle of 8 bytes", or its name
    void retire(Master* master);
    // Keeps the block back from the heap for a while; a guarded one is poisoned, its writes
    // later reported as "WHAT: N bytes written HOW" ("after it was freed").
    void quarantine(void* block, bool guarded, size_t size, std::string what, const char* how);
    static void checkPoison(RetiredBlock& retired, std::vector<std::string>& damage);

    std::unordered_map<const void*, BlockInfo> blocks_;
    std::unordered_map<SLMemHandle, Master*> handles_;
    // Disposed master records stay allocated for a while, so a handle disposed twice cannot
    // meet a new handle at the same address.
    std::deque<Master*> retired_;
    std::deque<RetiredBlock> retiredBlocks_;  // freed blocks, kept back from the heap
    size_t poisonedBytes_ = 0;                       // the poisoned ones' sizes, summed
    bool checking_ = false;
    std::vector<std::string> damage_;  // found as memory went back, not yet taken
    size_t guardedLive_ = 0;           // live guarded blocks and handles: 0 skips the scan
    uint64_t blocksAllocated_ = 0;
    uint64_t blocksFreed_ = 0;
    uint64_t handlesAllocated_ = 0;
    uint64_t handlesDisposed_ = 0;
    uint64_t badFrees_ = 0;
};

}  // namespace sl::host
