// Host memory given to plug-ins: SP blocks (plain pointers) and MdMemory handles (master
// pointers). Every block and handle is recorded, so frees of foreign or already freed memory
// are refused instead of corrupting the heap, and the ledger can count what is outstanding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "sl_types.h"

namespace sl::host {

class Memory {
public:
    Memory();
    ~Memory();  // frees whatever is still outstanding
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;

    // ---- blocks ("SP Blocks Suite") ----
    // Zeroed block of `size` bytes; NO_MEMORY and *block = null on failure.
    SLErr allocateBlock(size_t size, const char* debugName, void** block);
    // Null: nothing, success. Unknown or freed block: BAD_HANDLE, left alone.
    SLErr freeBlock(void* block);
    // Contents kept up to the smaller size, new bytes zeroed; on failure the old block stays.
    SLErr reallocateBlock(void* block, size_t newSize, const char* debugName, void** newBlock);
    bool isBlock(const void* block) const;
    size_t blockSize(const void* block) const;        // 0 for an unknown block
    std::string blockName(const void* block) const;   // debug name; empty when unknown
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
    };
    struct Master {
        void* block;  // first member: an SLMemHandle is the address of this field
        size_t size;
    };

    static void* allocateZeroed(size_t size);
    void retire(Master* master);
    void quarantine(void* block);

    std::unordered_map<const void*, BlockInfo> blocks_;
    std::unordered_map<SLMemHandle, Master*> handles_;
    // Disposed master records stay allocated for a while, so a handle disposed twice cannot
    // meet a new handle at the same address.
    std::deque<Master*> retired_;
    std::deque<void*> retiredBlocks_;  // freed blocks, kept back from the heap for a while
    uint64_t blocksAllocated_ = 0;
    uint64_t blocksFreed_ = 0;
    uint64_t handlesAllocated_ = 0;
    uint64_t handlesDisposed_ = 0;
    uint64_t badFrees_ = 0;
};

}  // namespace sl::host
