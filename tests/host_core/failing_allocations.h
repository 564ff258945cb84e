// Allocation failures on demand for the tests of this executable: while a FailingAllocations
// is alive, the global operator new of the calling thread succeeds `allowed` more times and
// then throws std::bad_alloc on every further call, until the guard goes. The operators are
// replaced in failing_allocations.cpp; with no guard alive they only forward to malloc/free.
#pragma once

#include <cstdint>

namespace sl::host::test {

class FailingAllocations {
public:
    explicit FailingAllocations(int64_t allowed);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    bool failed() const;  // whether an allocation has been refused since the guard began

private:
    int64_t saved_;
};

}  // namespace sl::host::test
