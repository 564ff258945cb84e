#include "core/memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace sl::host {

namespace {
// Freed blocks and disposed master records wait this long before going back to the heap, so a
// second free of the same address is recognised instead of hitting a newer allocation.
constexpr size_t kQuarantine = 4096;
}  // namespace

Memory::Memory() = default;

Memory::~Memory() {
    for (auto& [block, info] : blocks_) std::free(const_cast<void*>(block));
    for (auto& [handle, master] : handles_) {
        std::free(master->block);
        delete master;
    }
    for (Master* m : retired_) delete m;
    for (void* b : retiredBlocks_) std::free(b);
}

void* Memory::allocateZeroed(size_t size) {
    // Every block has at least one byte, so no two live blocks share an address.
    return std::calloc(size == 0 ? 1 : size, 1);
}

SLErr Memory::allocateBlock(size_t size, const char* debugName, void** block) {
    if (!block) return SL_ERR_BAD_PARAMETER;
    *block = nullptr;
    void* p = allocateZeroed(size);
    if (!p) return SL_ERR_NO_MEMORY;
    try {
        blocks_.emplace(p, BlockInfo{size, debugName ? debugName : ""});
    } catch (...) {
        std::free(p);
        return SL_ERR_NO_MEMORY;
    }
    ++blocksAllocated_;
    *block = p;
    return SL_ERR_NONE;
}

void Memory::quarantine(void* block) {
    retiredBlocks_.push_back(block);
    if (retiredBlocks_.size() > kQuarantine) {
        std::free(retiredBlocks_.front());
        retiredBlocks_.pop_front();
    }
}

SLErr Memory::freeBlock(void* block) {
    if (!block) return SL_ERR_NONE;
    auto it = blocks_.find(block);
    if (it == blocks_.end()) {
        ++badFrees_;
        return SL_ERR_BAD_HANDLE;
    }
    blocks_.erase(it);
    ++blocksFreed_;
    quarantine(block);
    return SL_ERR_NONE;
}

SLErr Memory::reallocateBlock(void* block, size_t newSize, const char* debugName, void** newBlock) {
    if (!newBlock) return SL_ERR_BAD_PARAMETER;
    *newBlock = nullptr;
    if (!block) return allocateBlock(newSize, debugName, newBlock);
    auto it = blocks_.find(block);
    if (it == blocks_.end()) {
        ++badFrees_;
        return SL_ERR_BAD_HANDLE;
    }
    void* fresh = allocateZeroed(newSize);
    if (!fresh) return SL_ERR_NO_MEMORY;
    std::memcpy(fresh, block, std::min(newSize, it->second.size));
    try {
        blocks_.emplace(fresh, BlockInfo{newSize, debugName ? debugName : it->second.name});
    } catch (...) {
        std::free(fresh);
        return SL_ERR_NO_MEMORY;
    }
    blocks_.erase(block);
    quarantine(block);
    *newBlock = fresh;
    return SL_ERR_NONE;
}

bool Memory::isBlock(const void* block) const { return block && blocks_.count(block) != 0; }

size_t Memory::blockSize(const void* block) const {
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
    void* p = allocateZeroed(size);
    if (!p) return SL_ERR_NO_MEMORY;
    Master* m = new (std::nothrow) Master{p, size};
    if (!m) {
        std::free(p);
        return SL_ERR_NO_MEMORY;
    }
    try {
        handles_.emplace(&m->block, m);
    } catch (...) {
        std::free(p);
        delete m;
        return SL_ERR_NO_MEMORY;
    }
    ++handlesAllocated_;
    *handle = &m->block;
    return SL_ERR_NONE;
}

void Memory::retire(Master* m) {
    std::free(m->block);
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
    if (size == m->size) return SL_ERR_NONE;
    void* fresh = allocateZeroed(size);
    if (!fresh) return SL_ERR_NO_MEMORY;
    std::memcpy(fresh, m->block, std::min(size, m->size));
    std::free(m->block);
    m->block = fresh;
    m->size = size;
    return SL_ERR_NONE;
}

bool Memory::isHandle(SLMemHandle handle) const { return handle && handles_.count(handle) != 0; }

}  // namespace sl::host
