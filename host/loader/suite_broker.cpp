/*
 * Hands suites to plug-ins and counts what they hold. The basic suite's C functions carry no
 * context, so they find the live broker through one file-level pointer; the broker searches its
 * published tables, updates its count and informs the ledger. For the two memory suites a plug-in
 * gets wrapper tables instead of the host's own: a wrapper looks the real suite up on each call,
 * and the allocating ones first ask the broker whether to fail. A broker must therefore exist,
 * with its tables published, before a plug-in calls in.
 */
#include "loader/suite_broker.h"

#include <cstring>
#include <stdexcept>

#include "loader/ledger.h"
#include "sl_guard.h"

namespace sl::host {

namespace {

// Set by the constructor, so the broker built last is the one the C entries reach.
SuiteBroker* gActive = nullptr;

// ---- memory suites as handed out: the host's own, behind a check for injected failures ----

// The host's own memory suites behind the checked ones. These are reached only from a
// plug-in's call into a suite the active broker handed out; anything else throws, which the
// entry's guard answers with BAD_STATE.
template <class Suite>
const Suite& realSuite(const char* name, int32_t version) {
    // Uses lookup() rather than acquire(), so this detour adds no count, ledger note or hook call,
    // and still works while the suite is withheld.
    const void* suite = gActive != nullptr ? gActive->lookup(name, version) : nullptr;
    if (suite == nullptr) throw std::logic_error("no host session publishes this suite");
    return *static_cast<const Suite*>(suite);
}

const SLBlocksSuiteV2* realBlocks() {
    return &realSuite<SLBlocksSuiteV2>(SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
}

const SLMdMemorySuiteV1* realMdMemory() {
    return &realSuite<SLMdMemorySuiteV1>(SL_MDMEMORY_SUITE, SL_MDMEMORY_SUITE_VERSION);
}

// Each call uses up one step of the countdown, so a wrapper asks exactly once per allocation.
bool failNow() { return gActive != nullptr && gActive->allocationMustFail(); }

SLErr SLAPI allocateBlock(size_t size, const char* debugName, void** block) {
    return slGuard([&] {
        if (failNow()) {
            if (block != nullptr) *block = nullptr;
            return SL_ERR_NO_MEMORY;
        }
        return realBlocks()->AllocateBlock(size, debugName, block);
    });
}

// Freeing never asks failNow(), so a plug-in can still clean up after an injected failure and the
// countdown counts allocations alone.
SLErr SLAPI freeBlock(void* block) {
    return slGuard([&] { return realBlocks()->FreeBlock(block); });
}

SLErr SLAPI reallocateBlock(void* block, size_t newSize, const char* debugName, void** newBlock) {
    return slGuard([&] {
        // Any reallocation counts as an allocation, a shrinking one too. On an injected failure
        // the real suite is not called, so the old block stays as it was.
        if (failNow()) {
            if (newBlock != nullptr) *newBlock = nullptr;
            return SL_ERR_NO_MEMORY;
        }
        return realBlocks()->ReallocateBlock(block, newSize, debugName, newBlock);
    });
}

SLErr SLAPI newHandle(size_t size, SLMemHandle* handle) {
    return slGuard([&] {
        if (failNow()) {
            if (handle != nullptr) *handle = nullptr;
            return SL_ERR_NO_MEMORY;
        }
        return realMdMemory()->NewHandle(size, handle);
    });
}

SLErr SLAPI disposeHandle(SLMemHandle handle) {
    return slGuard([&] { return realMdMemory()->DisposeHandle(handle); });
}

SLErr SLAPI getHandleSize(SLMemHandle handle, size_t* size) {
    return slGuard([&] { return realMdMemory()->GetHandleSize(handle, size); });
}

SLErr SLAPI setHandleSize(SLMemHandle handle, size_t size) {
    return slGuard([&] {
        // There is no output to clear here; the handle simply keeps its old size.
        if (failNow()) return SL_ERR_NO_MEMORY;
        return realMdMemory()->SetHandleSize(handle, size);
    });
}

// The initialisers are positional: their order must match the member order of the suite structs.
const SLBlocksSuiteV2 kCheckedBlocks = {allocateBlock, freeBlock, reallocateBlock};
const SLMdMemorySuiteV1 kCheckedMdMemory = {newHandle, disposeHandle, getHandleSize, setHandleSize};

// ---- the basic suite ----

SLErr SLAPI basicAcquire(const char* name, int32_t version, const void** suite) {
    const SLErr e = slGuard([&] {
        if (gActive == nullptr) return SL_ERR_BAD_STATE;
        return gActive->acquire(name, version, suite);
    });
    // acquire() stores the pointer before it calls the ledger and the hook, so an exception from
    // either could otherwise leave a usable pointer beside an error code.
    if (e != SL_ERR_NONE && suite != nullptr) *suite = nullptr;  // a failure hands out nothing
    return e;
}

SLErr SLAPI basicRelease(const char* name, int32_t version) {
    return slGuard([&] {
        if (gActive == nullptr) return SL_ERR_BAD_STATE;
        return gActive->release(name, version);
    });
}

SLBool SLAPI basicIsEqual(const char* a, const char* b) {
    // Null equals nothing, not even another null, and strcmp must not see one.
    if (a == nullptr || b == nullptr) return 0;
    return std::strcmp(a, b) == 0 ? 1 : 0;
}

SLBasicSuite gBasicSuite = {basicAcquire, basicRelease, basicIsEqual};

}  // namespace

SuiteBroker* activeBroker() { return gActive; }

SuiteBroker::SuiteBroker() { gActive = this; }

SuiteBroker::~SuiteBroker() {
    // A newer broker may have taken over already; destroying the older one must not disconnect it.
    if (gActive == this) gActive = nullptr;
}

SLBasicSuite* SuiteBroker::basicSuite() { return &gBasicSuite; }

std::vector<int32_t> SuiteBroker::versionsOf(const std::string& name) const {
    std::vector<int32_t> versions;
    for (const auto& table : tables_)
        for (const SuiteEntry& entry : table)
            if (entry.name != nullptr && name == entry.name) versions.push_back(entry.version);
    return versions;
}

bool SuiteBroker::withheld(const char* name, int32_t version) const {
    // The null test comes first because Key makes a string_view from the name, which needs a real
    // string.
    return name != nullptr && !withheld_.empty() && withheld_.count(Key{name, version}) != 0;
}

// Counts down to a single failure. After injectAllocationFailure(2) two calls return false (2 to
// 1, 1 to 0), the third returns true and sets -1, and later allocations pass again.
bool SuiteBroker::allocationMustFail() {
    if (allocationsUntilFailure_ < 0) return false;
    if (allocationsUntilFailure_ == 0) {
        allocationsUntilFailure_ = -1;
        return true;
    }
    --allocationsUntilFailure_;
    return false;
}

const void* SuiteBroker::lookup(const char* name, int32_t version) const {
    if (name == nullptr) return nullptr;
    // The first match wins, so a table published earlier hides the same name and version in a
    // later one.
    for (auto table : tables_) {
        for (const SuiteEntry& entry : table) {
            if (entry.version == version && entry.name != nullptr &&
                std::strcmp(entry.name, name) == 0)
                return entry.suite;
        }
    }
    return nullptr;
}

SLErr SuiteBroker::acquire(const char* name, int32_t version, const void** suite) {
    if (suite == nullptr) {
        if (ledger_ != nullptr) ledger_->noteAcquire(name, version, false);
        return SL_ERR_BAD_PARAMETER;
    }
    *suite = nullptr;
    const bool refusedOnPurpose = withheld(name, version);
    const void* found = refusedOnPurpose ? nullptr : lookup(name, version);
    // A null name leaves the previous refusal in place, since Refusal stores a std::string, which
    // cannot be built from null.
    if (found == nullptr && name != nullptr)
        lastRefusal_ = Refusal{name, version, refusedOnPurpose};
    if (found != nullptr) {
        // The swap happens only after the lookup succeeded, so a wrapper is handed out only when a
        // real suite stands behind it. Other versions of these names go out unwrapped.
        if (std::strcmp(name, SL_BLOCKS_SUITE) == 0 && version == SL_BLOCKS_SUITE_VERSION)
            found = &kCheckedBlocks;
        else if (std::strcmp(name, SL_MDMEMORY_SUITE) == 0 && version == SL_MDMEMORY_SUITE_VERSION)
            found = &kCheckedMdMemory;
        // The view key finds an entry without building a string; only the first acquisition of a
        // suite allocates one. An entry released down to 0 is counted up again here.
        auto it = held_.find(Key{name, version});
        if (it != held_.end())
            ++it->second;
        else
            held_.emplace(std::pair<std::string, int32_t>{name, version}, 1);
    }
    *suite = found;
    if (ledger_ != nullptr) ledger_->noteAcquire(name, version, found != nullptr);
    // Runs for refused requests too, after the ledger has its note.
    if (hook_) hook_(name, version);
    return found != nullptr ? SL_ERR_NONE : SL_ERR_SUITE_NOT_FOUND;
}

SLErr SuiteBroker::release(const char* name, int32_t version) {
    if (name == nullptr) {
        if (ledger_ != nullptr) ledger_->noteRelease(name, version, false);
        return SL_ERR_SUITE_NOT_FOUND;
    }
    auto it = held_.find(Key{name, version});
    // The count cannot drop below 0: a release without a matching acquisition is refused, and the
    // ledger is told so.
    const bool accepted = it != held_.end() && it->second > 0;
    if (accepted) --it->second;
    if (ledger_ != nullptr) ledger_->noteRelease(name, version, accepted);
    return accepted ? SL_ERR_NONE : SL_ERR_SUITE_NOT_FOUND;
}

int32_t SuiteBroker::outstanding() const {
    int32_t n = 0;
    // Fully released suites remain in the map at 0 and add nothing; one acquired twice and
    // released once adds 1.
    for (const auto& [key, count] : held_) n += count;
    return n;
}

}  // namespace sl::host
