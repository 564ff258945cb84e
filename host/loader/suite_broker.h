// The basic suite every message carries, and what stands behind it: suite lookup by exact
// name and version over the host's published tables, per-message counting in the ledger,
// withheld suites and injected allocation failures for tests.
//
// The basic suite's functions are plain C entries without context, so they reach the broker
// of the running host session through activeBroker(). Every entry catches everything.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/suite_entry.h"
#include "sl_sdk.h"

namespace sl::host {

class Ledger;

class SuiteBroker {
public:
    SuiteBroker();
    ~SuiteBroker();  // stops being the active broker
    SuiteBroker(const SuiteBroker&) = delete;
    SuiteBroker& operator=(const SuiteBroker&) = delete;

    void setLedger(Ledger* ledger) { ledger_ = ledger; }
    void withhold(const std::string& name, int32_t version) { withheld_.emplace(name, version); }
    void restore() { withheld_.clear(); }
    bool withheld(const char* name, int32_t version) const;
    void setAcquireHook(std::function<void(const char*, int32_t)> hook) { hook_ = std::move(hook); }
    // The allocation after `okBefore` successful ones fails; -1 cancels.
    void injectAllocationFailure(int64_t okBefore) { allocationsUntilFailure_ = okBefore; }
    // Called by the memory suites handed out: true when this allocation must fail.
    bool allocationMustFail();

    // Adds a table of published suites (static, living for the whole process). The host
    // session publishes the art host's, the dialog manager's and the loader's tables, so the
    // broker itself knows no room above the loader.
    void publish(std::span<const SuiteEntry> table) { tables_.push_back(table); }
    // Exact lookup over the published tables, in the order published; null when absent.
    const void* lookup(const char* name, int32_t version) const;
    // The versions published under `name`, in the order published.
    std::vector<int32_t> versionsOf(const std::string& name) const;

    SLErr acquire(const char* name, int32_t version, const void** suite);
    // The last acquisition answered 'S!Fd': its name and version (empty name: none yet), and
    // whether the suite exists but was withheld.
    struct Refusal {
        std::string name;
        int32_t version = 0;
        bool withheld = false;
    };
    const Refusal& lastRefusal() const { return lastRefusal_; }
    SLErr release(const char* name, int32_t version);
    // Acquisitions not yet released, over all messages.
    int32_t outstanding() const;

    static SLBasicSuite* basicSuite();

private:
    // Orders (name, version) keys like std::pair does and finds them by a name that is not a
    // std::string, so a lookup builds no string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const int c = std::string_view(a.first).compare(std::string_view(b.first));
            return c < 0 || (c == 0 && a.second < b.second);
        }
    };
    using Key = std::pair<std::string_view, int32_t>;

    std::vector<std::span<const SuiteEntry>> tables_;
    Ledger* ledger_ = nullptr;
    std::set<std::pair<std::string, int32_t>, KeyLess> withheld_;
    Refusal lastRefusal_;
    // Per suite the acquisitions not yet released. Entries stay at 0 once released (only
    // suites of the host's tables get one), so a message does not allocate them anew.
    std::map<std::pair<std::string, int32_t>, int32_t, KeyLess> held_;
    std::function<void(const char*, int32_t)> hook_;
    int64_t allocationsUntilFailure_ = -1;
};

// The broker of the current host session; null outside one.
SuiteBroker* activeBroker();

}  // namespace sl::host
