#include "failing_allocations.h"

#include <cstdlib>
#include <new>

namespace {

// Allocations left before the next one fails; negative: none fails.
thread_local int64_t tAllowed = -1;
thread_local bool tFailed = false;

void* allocate(std::size_t size) {
    if (tAllowed == 0) {
        tFailed = true;
        throw std::bad_alloc();
    }
    if (tAllowed > 0) --tAllowed;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace sl::host::test {

FailingAllocations::FailingAllocations(int64_t allowed) : saved_(tAllowed) {
    tAllowed = allowed;
    tFailed = false;
}
FailingAllocations::~FailingAllocations() { tAllowed = saved_; }
bool FailingAllocations::failed() const { return tFailed; }

}  // namespace sl::host::test

// The replaceable global forms, the nothrow ones too (a sanitizer's runtime replaces them all,
// so each new must meet the delete of the same file). Aligned forms stay as they are, as a
// pair.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
