// The ledger: what each message to a plug-in acquired, allocated and freed, and whether the
// plug-in left the host balanced.
//
// Per message it records every suite acquisition and release (by name and version), the
// blocks and handles allocated and freed while the message ran, and uses of disposed art
// handles. Ownership that legitimately outlives a message is accounted for:
//  - blocks that remain after a successful Startup are the plug-in's globals; they must be
//    freed by Shutdown;
//  - a parameter handle the plug-in stores in a filter message belongs to the host from then
//    on (it is kept with the filter) and is not counted against the plug-in;
//  - handles left after a successful Get Parameters (the captured selection list) may live
//    until the end of the next message to the same plug-in (the Go that follows).
// Anything else left behind, a suite not released, a release without an acquisition, a
// refused free or a use of a disposed art handle is a problem of that message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sl_types.h"

namespace sl::host {

// Counters read from the host's memory and document, before and after a message.
struct ResourceCounts {
    uint64_t blocksAllocated = 0;
    uint64_t blocksFreed = 0;
    uint64_t blocksOutstanding = 0;
    uint64_t handlesAllocated = 0;
    uint64_t handlesFreed = 0;
    uint64_t handlesOutstanding = 0;
    uint64_t hostHandles = 0;      // outstanding handles the host owns (filter parameters)
    uint64_t badFrees = 0;         // refused frees / disposals (foreign or freed twice)
    uint64_t staleArtUses = 0;     // art handles used after disposal
    uint64_t badArtUses = 0;       // null or foreign art handles
};

// One suite (name, version) as one message used it.
struct SuiteUse {
    std::string name;
    int32_t version = 0;
    int32_t acquired = 0;        // successful acquisitions
    int32_t released = 0;        // successful releases
    int32_t refused = 0;         // acquisitions answered 'S!Fd' (unknown or withheld)
    int32_t badReleases = 0;     // releases of a suite this message never acquired
};

struct MessageRecord {
    std::string caller;
    std::string selector;
    int depth = 0;                 // 0 = sent by the host; 1 = sent while another message ran
    SLErr result = 0;
    std::vector<SuiteUse> suites;  // in order of first use
    ResourceCounts before;
    ResourceCounts after;
    std::vector<std::string> problems;  // empty when the message left the host balanced

    int32_t suitesAcquired() const;   // total successful acquisitions
    int32_t suitesReleased() const;
    int32_t suitesRefused() const;
    // The suites acquired at least once, in order of first acquisition: "name version".
    std::vector<std::string> acquiredNames() const;
    bool balanced() const { return problems.empty(); }
};

class Ledger {
public:
    // A message starts: `counts` is the state before it.
    void beginMessage(const std::string& caller, const std::string& selector,
                      const ResourceCounts& counts);
    // Suite traffic of the innermost open message (ignored when none is open).
    void noteAcquire(const char* name, int32_t version, bool granted);
    void noteRelease(const char* name, int32_t version, bool accepted);
    // The innermost open message ends with `result`; `counts` is the state after it. Checks
    // the balance rules above and returns the finished record.
    const MessageRecord& endMessage(SLErr result, const ResourceCounts& counts);

    bool inMessage() const { return !open_.empty(); }
    const std::vector<MessageRecord>& messages() const { return done_; }  // in order of ending
    const MessageRecord* last() const;  // the last message that ended at depth 0; null if none
    // Every problem of every message so far, each prefixed "caller/selector: ".
    std::vector<std::string> problems() const;
    bool balanced() const { return problems().empty(); }
    // problems() and, as at shut-down, what plug-ins still hold: resident blocks (a globals
    // block not freed) and pending handles (a selection list no message released).
    std::vector<std::string> closingProblems() const;

    // Blocks the plug-ins hold between messages (globals) and handles pending for the next
    // message (selection lists); both 0 once every plug-in is shut down and nothing is pending.
    uint64_t residentBlocks() const { return residentBlocks_; }
    uint64_t pendingHandles() const { return pendingHandles_; }

    // Human-readable summary: one line per message and a total; what the CLI prints.
    std::string report() const;
    void clear();

private:
    std::vector<MessageRecord> open_;
    std::vector<MessageRecord> done_;
    uint64_t residentBlocks_ = 0;
    uint64_t pendingHandles_ = 0;
};

}  // namespace sl::host
