// The host's memory suites: "SP Blocks Suite" (plain blocks) and "AI MdMemory Suite" (handles).
#include <cstddef>

#include "core/memory.h"
#include "core/suites_impl.h"

namespace sl::host::core_suites {

namespace {

// ---- SP Blocks Suite ------------------------------------------------------------------------

SLErr SLAPI AllocateBlock(size_t size, const char* debugName, void** block) {
    return slGuard([&] {
        // Clearing comes before the service check, so a missing memory service also leaves null in
        // the caller's pointer.
        if (block) *block = nullptr;
        SL_NEED(m, memory);
        return m->allocateBlock(size, debugName, block);
    });
}

SLErr SLAPI FreeBlock(void* block) {
    return slGuard([&] {
        SL_NEED(m, memory);
        return m->freeBlock(block);
    });
}

SLErr SLAPI ReallocateBlock(void* block, size_t newSize, const char* debugName, void** newBlock) {
    return slGuard([&] {
        // The old block arrives by value, so newBlock may point at the very variable that held it
        // without losing the address for the call below. After a failure that variable is null, so
        // a caller who still needs the old address must keep a copy.
        if (newBlock) *newBlock = nullptr;
        SL_NEED(m, memory);
        return m->reallocateBlock(block, newSize, debugName, newBlock);
    });
}

// ---- AI MdMemory Suite ------------------------------------------------------------------------

SLErr SLAPI NewHandle(size_t size, SLMemHandle* handle) {
    return slGuard([&] {
        if (handle) *handle = nullptr;
        SL_NEED(m, memory);
        return m->newHandle(size, handle);
    });
}

SLErr SLAPI DisposeHandle(SLMemHandle handle) {
    return slGuard([&] {
        SL_NEED(m, memory);
        return m->disposeHandle(handle);
    });
}

SLErr SLAPI GetHandleSize(SLMemHandle handle, size_t* size) {
    return slGuard([&] {
        SL_NEED(m, memory);
        // A null size pointer is not caught here; it goes on to handleSize.
        return m->handleSize(handle, size);
    });
}

SLErr SLAPI SetHandleSize(SLMemHandle handle, size_t size) {
    return slGuard([&] {
        SL_NEED(m, memory);
        return m->setHandleSize(handle, size);
    });
}

}  // namespace

// Blocks and handles come from the same memory service but through separate calls, so each must be
// released through the suite that made it.
const SLBlocksSuiteV2 kBlocks = {AllocateBlock, FreeBlock, ReallocateBlock};
const SLMdMemorySuiteV1 kMdMemory = {NewHandle, DisposeHandle, GetHandleSize, SetHandleSize};

}  // namespace sl::host::core_suites
