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
//
// A host may run for a long time (the studio, a batch of the tool), so the ledger keeps a
// bounded account: the full records of the last kRecentMessages messages, totals per message
// kind (caller and selector) over the host's life, and every problem counted but only the
// first kKeptProblems in words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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
    uint64_t hostHandles = 0;   // outstanding handles the host owns (filter parameters)
    uint64_t badFrees = 0;      // refused frees / disposals (foreign or freed twice)
    uint64_t staleArtUses = 0;  // art handles used after disposal
    uint64_t badArtUses = 0;    // null or foreign art handles
};

// One suite (name, version) as one message used it.
struct SuiteUse {
    std::string name;
    int32_t version = 0;
    int32_t acquired = 0;     // successful acquisitions
    int32_t released = 0;     // successful releases
    int32_t refused = 0;      // acquisitions answered 'S!Fd' (unknown or withheld)
    int32_t badReleases = 0;  // releases of a suite this message never acquired
};

struct MessageRecord {
    std::string caller;
    std::string selector;
    int depth = 0;  // 0 = sent by the host; 1 = sent while another message ran
    SLErr result = 0;
    std::vector<SuiteUse> suites;  // in order of first use
    ResourceCounts before;
    ResourceCounts after;
    std::vector<std::string> problems;  // empty when the message left the host balanced

    int32_t suitesAcquired() const;  // total successful acquisitions
    int32_t suitesReleased() const;
    int32_t suitesRefused() const;
    // The suites acquired at least once, in order of first acquisition: "name version".
    std::vector<std::string> acquiredNames() const;
    bool balanced() const { return problems.empty(); }
};

// Totals of one kind of message (caller and selector) over the host's life.
struct MessageSummary {
    std::string caller;
    std::string selector;
    uint64_t count = 0;
    uint64_t failed = 0;      // ended with a result other than 0
    uint64_t unbalanced = 0;  // left at least one problem
    uint64_t suitesAcquired = 0;
    uint64_t suitesReleased = 0;
    uint64_t suitesRefused = 0;
    uint64_t blocksAllocated = 0;
    uint64_t blocksFreed = 0;
    uint64_t handlesAllocated = 0;
    uint64_t handlesFreed = 0;
};

class Ledger {
public:
    static constexpr size_t kRecentMessages = 64;
    static constexpr size_t kKeptProblems = 100;

    // A message starts: `counts` is the state before it.
    void beginMessage(const std::string& caller, const std::string& selector,
                      const ResourceCounts& counts);
    // Suite traffic of the innermost open message (ignored when none is open).
    void noteAcquire(const char* name, int32_t version, bool granted);
    void noteRelease(const char* name, int32_t version, bool accepted);
    // A problem the host found itself while the innermost open message ran (guard bytes the
    // plug-in overwrote); with no message open it is counted as found outside any message.
    void noteProblem(std::string problem);
    // The innermost open message ends with `result`; `counts` is the state after it. Checks
    // the balance rules above and returns the finished record.
    const MessageRecord& endMessage(SLErr result, const ResourceCounts& counts);

    bool inMessage() const { return !open_.empty(); }
    // The last kRecentMessages messages that ended, in order of ending.
    const std::deque<MessageRecord>& messages() const { return done_; }
    uint64_t messageCount() const { return ended_; }  // every message that ended
    const MessageRecord* last() const;  // the last message that ended at depth 0; null if none
    // Totals per kind, in order of the kind's first message; null for a kind never sent.
    const std::vector<MessageSummary>& summaries() const { return summaries_; }
    const MessageSummary* summary(const std::string& caller, const std::string& selector) const;
    // The problems of every message so far, each prefixed "caller/selector: ": the first
    // kKeptProblems, then "... and N more problems" when there were more.
    std::vector<std::string> problems() const;
    uint64_t problemCount() const { return problemCount_; }
    bool balanced() const { return problemCount_ == 0; }
    // problems() and, as at shut-down, what plug-ins still hold: resident blocks (a globals
    // block not freed) and pending handles (a selection list no message released).
    std::vector<std::string> closingProblems() const;

    // Blocks the plug-ins hold between messages (globals) and handles pending for the next
    // message (selection lists); both 0 once every plug-in is shut down and nothing is pending.
    uint64_t residentBlocks() const { return residentBlocks_; }
    uint64_t pendingHandles() const { return pendingHandles_; }

    // Human-readable summary, what the CLI prints: one line per kept message and a total;
    // when earlier messages are no longer kept, the totals per kind as well.
    std::string report() const;
    void clear();

private:
    void keep(MessageRecord record);

    std::vector<MessageRecord> open_;
    std::deque<MessageRecord> done_;
    MessageRecord lastTop_;
    bool hasLastTop_ = false;
    uint64_t ended_ = 0;
    std::vector<MessageSummary> summaries_;
    std::vector<std::string> keptProblems_;
    uint64_t problemCount_ = 0;
    uint64_t residentBlocks_ = 0;
    uint64_t pendingHandles_ = 0;
};

}  // namespace sl::host
