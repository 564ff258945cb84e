/*
 * Keeps the accounts of plug-in messages: the suites each one acquired and released, and how the
 * resource counts changed while it ran. beginMessage pushes a record with the starting counts onto
 * open_, the note methods charge the innermost open record, and endMessage pops it and turns
 * imbalances into problem texts, so begins and ends must nest. keep then folds the record into
 * totals by kind and into bounded lists, so the totals outlive the dropped records.
 * residentBlocks_ and pendingHandles_ carry balances from one top-level message to the next.
 */
#include "loader/ledger.h"

#include <sstream>
#include <string_view>
#include <utility>

#include "loader/property_list.h"

namespace sl::host {

int32_t MessageRecord::suitesAcquired() const {
    int32_t n = 0;
    for (const SuiteUse& s : suites) n += s.acquired;
    return n;
}

int32_t MessageRecord::suitesReleased() const {
    int32_t n = 0;
    for (const SuiteUse& s : suites) n += s.released;
    return n;
}

int32_t MessageRecord::suitesRefused() const {
    int32_t n = 0;
    for (const SuiteUse& s : suites) n += s.refused;
    return n;
}

// Lists a suite once however often it was acquired, as name and version; one that was only refused
// is left out.
std::vector<std::string> MessageRecord::acquiredNames() const {
    std::vector<std::string> names;
    for (const SuiteUse& s : suites) {
        if (s.acquired > 0) names.push_back(s.name + " " + std::to_string(s.version));
    }
    return names;
}

namespace {

// Finds the entry for a suite or adds one with zero counts. The version is part of the key, so two
// versions of one suite are balanced separately. A null name is filed under "(null)".
SuiteUse& use(MessageRecord& m, const char* name, int32_t version) {
    const std::string_view key = name != nullptr ? name : "(null)";
    for (SuiteUse& s : m.suites) {
        if (s.version == version && std::string_view(s.name) == key) return s;
    }
    m.suites.push_back(SuiteUse{std::string(key), version, 0, 0, 0, 0});
    return m.suites.back();
}

// Signed, so that a fall comes out negative instead of wrapping: 3 after 5 gives -2.
int64_t diff(uint64_t after, uint64_t before) {
    return static_cast<int64_t>(after) - static_cast<int64_t>(before);
}

bool is(const MessageRecord& m, const char* caller, const char* selector) {
    return m.caller == caller && m.selector == selector;
}

}  // namespace

void Ledger::beginMessage(const std::string& caller, const std::string& selector,
                          const ResourceCounts& counts) {
    MessageRecord m;
    m.caller = caller;
    m.selector = selector;
    // Taken before the push, so a top-level message has depth 0 and one sent while it runs has
    // depth 1.
    m.depth = static_cast<int>(open_.size());
    m.before = counts;
    open_.push_back(std::move(m));
}

void Ledger::noteAcquire(const char* name, int32_t version, bool granted) {
    // Suite calls outside any message are not recorded, unlike problems, which noteProblem keeps
    // even then.
    if (open_.empty()) return;
    SuiteUse& s = use(open_.back(), name, version);
    if (granted)
        ++s.acquired;
    else
        ++s.refused;
}

void Ledger::noteRelease(const char* name, int32_t version, bool accepted) {
    if (open_.empty()) return;
    SuiteUse& s = use(open_.back(), name, version);
    // A refused release is counted apart, so it does not upset the comparison of acquired with
    // released.
    if (accepted)
        ++s.released;
    else
        ++s.badReleases;
}

void Ledger::noteProblem(std::string problem) {
    // Inside a message the text waits in the record and keep counts it at the end; outside one it
    // is counted here. Either way it counts once.
    if (!open_.empty()) {
        open_.back().problems.push_back(std::move(problem));
        return;
    }
    // Only the stored texts are limited; the count goes on.
    if (keptProblems_.size() < kKeptProblems)
        keptProblems_.push_back("outside any message: " + problem);
    ++problemCount_;
}

// Closes the innermost message. The counts are running totals, so each check looks at the change
// since beginMessage, and what a nested message changes also falls within the span of the message
// around it. The returned reference points into done_ and lasts only while the record stays there.
const MessageRecord& Ledger::endMessage(SLErr result, const ResourceCounts& counts) {
    if (open_.empty()) {
        // Unpaired end: record it as a message of its own so the fault is visible.
        MessageRecord m;
        m.caller = "?";
        m.selector = "?";
        m.problems.push_back("message ended that never began");
        keep(std::move(m));
        return done_.back();
    }
    MessageRecord m = std::move(open_.back());
    open_.pop_back();
    m.result = result;
    m.after = counts;
    auto& p = m.problems;

    for (const SuiteUse& s : m.suites) {
        // Equal counts are not enough: a suite with refused releases is still reported. Acquired 2
        // and released 1 gives the first text below.
        if (s.acquired == s.released && s.badReleases == 0) continue;  // the common case
        std::string suite = "\"" + s.name + "\" " + std::to_string(s.version);
        if (s.acquired > s.released)
            p.push_back(suite + " acquired " + std::to_string(s.acquired) + " times, released " +
                        std::to_string(s.released));
        if (s.released > s.acquired)
            p.push_back(suite + " released " + std::to_string(s.released) + " times, acquired " +
                        std::to_string(s.acquired));
        if (s.badReleases > 0)
            p.push_back(suite + " released " + std::to_string(s.badReleases) +
                        " times without being acquired");
    }

    int64_t stale = diff(counts.staleArtUses, m.before.staleArtUses);
    if (stale > 0) p.push_back(std::to_string(stale) + " uses of disposed art handles");
    int64_t badFrees = diff(counts.badFrees, m.before.badFrees);
    if (badFrees > 0)
        p.push_back(std::to_string(badFrees) + " frees of foreign or freed memory refused");

    const bool top = m.depth == 0;
    const bool ok = result == 0;

    // Blocks: only Startup may leave some (the globals) and only Shutdown may free those.
    int64_t blocks = diff(counts.blocksOutstanding, m.before.blocksOutstanding);
    // A Startup that fails gets no allowance, so blocks it leaves are reported further down. One
    // that succeeds and leaves 3 blocks raises residentBlocks_ by 3.
    if (top && is(m, "SP Interface", "Startup") && ok && blocks >= 0) {
        residentBlocks_ += static_cast<uint64_t>(blocks);
    } else if (top && is(m, "SP Interface", "Shutdown") && blocks <= 0 &&
               static_cast<uint64_t>(-blocks) <= residentBlocks_) {
        // With 3 resident blocks, a Shutdown that frees 2 leaves 1, which is reported. One that
        // frees 4 does not enter this branch; it is reported as freeing more than was allocated,
        // and residentBlocks_ stays as it was.
        residentBlocks_ -= static_cast<uint64_t>(-blocks);
        if (residentBlocks_ > 0)
            p.push_back(std::to_string(residentBlocks_) + " blocks still allocated after Shutdown");
    } else if (blocks > 0) {
        p.push_back(std::to_string(blocks) + " blocks left allocated");
    } else if (blocks < 0) {
        p.push_back(std::to_string(-blocks) + " more blocks freed than allocated");
    }

    // Handles the plug-in holds (host-owned parameter handles excluded). A successful Get
    // Parameters may hand some on to the next message; any other leaves none.
    int64_t handles = diff(counts.handlesOutstanding - counts.hostHandles,
                           m.before.handlesOutstanding - m.before.hostHandles);
    if (top) {
        // Handles passed on by Get Parameters are added to this message's own change. If 2 were
        // pending and this message disposes of 2, held is 0 and nothing is reported; if it
        // disposes of 1, the other is reported as left.
        int64_t held = static_cast<int64_t>(pendingHandles_) + handles;
        if (is(m, "AI Filter", "AI Get Parameters") && ok && held >= 0) {
            pendingHandles_ = static_cast<uint64_t>(held);
        } else {
            if (held > 0) p.push_back(std::to_string(held) + " handles left allocated");
            if (held < 0)
                p.push_back(std::to_string(-held) + " more handles disposed than allocated");
            // Cleared even when some are left, so that the same handles are not charged again to
            // the next message.
            pendingHandles_ = 0;
        }
    } else if (handles != 0) {
        // A nested message must leave the handle count as it found it, and it does not touch
        // pendingHandles_.
        p.push_back(std::to_string(handles) + " handles left allocated by a nested message");
    }

    keep(std::move(m));
    // keep adds at the back and trims at the front, so this is the record just ended.
    return done_.back();
}

// Files a finished record; unpaired ends pass through here too. ended_ therefore counts exactly
// the records ever put into done_, which report relies on.
void Ledger::keep(MessageRecord m) {
    ++ended_;
    MessageSummary* kind = nullptr;
    for (MessageSummary& s : summaries_)
        if (s.caller == m.caller && s.selector == m.selector) kind = &s;
    if (kind == nullptr) {
        summaries_.push_back(MessageSummary{m.caller, m.selector});
        // Taken after the push, so it points at the entry in its final place.
        kind = &summaries_.back();
    }
    ++kind->count;
    if (m.result != 0) ++kind->failed;
    // Counts messages with problems, while problemCount_ counts the problems themselves.
    if (!m.problems.empty()) ++kind->unbalanced;
    kind->suitesAcquired += static_cast<uint64_t>(m.suitesAcquired());
    kind->suitesReleased += static_cast<uint64_t>(m.suitesReleased());
    kind->suitesRefused += static_cast<uint64_t>(m.suitesRefused());
    kind->blocksAllocated += m.after.blocksAllocated - m.before.blocksAllocated;
    kind->blocksFreed += m.after.blocksFreed - m.before.blocksFreed;
    kind->handlesAllocated += m.after.handlesAllocated - m.before.handlesAllocated;
    kind->handlesFreed += m.after.handlesFreed - m.before.handlesFreed;

    for (const std::string& p : m.problems) {
        if (keptProblems_.size() < kKeptProblems)
            keptProblems_.push_back(m.caller + "/" + m.selector + ": " + p);
        ++problemCount_;
    }
    if (m.depth == 0) {
        // A copy, made before the move below empties m; it lets last() answer even after the
        // record has been dropped from done_.
        lastTop_ = m;
        hasLastTop_ = true;
    }
    done_.push_back(std::move(m));
    if (done_.size() > kRecentMessages) done_.pop_front();
}

// Null until a top-level message has ended, and again after clear.
const MessageRecord* Ledger::last() const { return hasLastTop_ ? &lastTop_ : nullptr; }

// Null when no message of this kind has ended. The result points into summaries_, so it must not
// be used after clear.
const MessageSummary* Ledger::summary(const std::string& caller,
                                      const std::string& selector) const {
    for (const MessageSummary& s : summaries_)
        if (s.caller == caller && s.selector == selector) return &s;
    return nullptr;
}

std::vector<std::string> Ledger::problems() const {
    std::vector<std::string> all = keptProblems_;
    // With 5 texts kept out of 8 problems, the last line says that 3 more exist.
    if (problemCount_ > keptProblems_.size())
        all.push_back("... and " + std::to_string(problemCount_ - keptProblems_.size()) +
                      " more problems");
    return all;
}

// Adds what is only a problem once no more messages will come: blocks and handles still carried
// over, and messages never ended. While plug-ins are running, these can be normal.
std::vector<std::string> Ledger::closingProblems() const {
    std::vector<std::string> all = problems();
    if (residentBlocks_ > 0)
        all.push_back(std::to_string(residentBlocks_) + " plug-in blocks still allocated");
    if (pendingHandles_ > 0)
        all.push_back(std::to_string(pendingHandles_) + " plug-in handles still allocated");
    if (!open_.empty()) all.push_back(std::to_string(open_.size()) + " messages still open");
    return all;
}

std::string Ledger::report() const {
    std::ostringstream out;
    // Every ended message entered done_ once, so the difference is the number trimmed since.
    const uint64_t dropped = ended_ - done_.size();
    if (dropped > 0)
        out << "(" << dropped << " earlier messages are no longer listed; every message is "
            << "counted by kind below)\n";
    // Records stand in the order they ended, so a nested message is listed above the one that
    // contains it, indented two spaces per level.
    for (const MessageRecord& m : done_) {
        out << std::string(static_cast<size_t>(m.depth) * 2, ' ') << m.caller << "/" << m.selector
            << ": result " << (m.result == 0 ? std::string("0") : fourCharText(m.result))
            << ", suites " << m.suitesAcquired() << " acquired, " << m.suitesReleased()
            << " released";
        if (m.suitesRefused() > 0) out << ", " << m.suitesRefused() << " refused";
        out << ", blocks +" << diff(m.after.blocksAllocated, m.before.blocksAllocated) << "/-"
            << diff(m.after.blocksFreed, m.before.blocksFreed) << ", handles +"
            << diff(m.after.handlesAllocated, m.before.handlesAllocated) << "/-"
            << diff(m.after.handlesFreed, m.before.handlesFreed);
        // Shown for information only; these uses do not make a message unbalanced.
        int64_t bad = diff(m.after.badArtUses, m.before.badArtUses);
        if (bad > 0) out << ", " << bad << " null or foreign art handles";
        out << (m.problems.empty() ? ", balanced" : ", NOT BALANCED") << "\n";
        for (const std::string& p : m.problems) {
            out << std::string(static_cast<size_t>(m.depth) * 2, ' ') << "  - " << p << "\n";
        }
    }
    uint64_t acquired = 0, released = 0;
    for (const MessageSummary& s : summaries_) {
        // The lines by kind are needed only when the list above is incomplete. The sums come from
        // the summaries in either case, so they cover dropped messages as well.
        if (dropped > 0)
            out << s.caller << "/" << s.selector << ": " << s.count << " messages, " << s.failed
                << " failed, suites " << s.suitesAcquired << " acquired, " << s.suitesReleased
                << " released, blocks +" << s.blocksAllocated << "/-" << s.blocksFreed
                << ", handles +" << s.handlesAllocated << "/-" << s.handlesFreed << ", "
                << s.unbalanced << " not balanced\n";
        acquired += s.suitesAcquired;
        released += s.suitesReleased;
    }
    out << "total: " << ended_ << " messages, suites " << acquired << " acquired, " << released
        << " released; plug-ins hold " << residentBlocks_ << " blocks and " << pendingHandles_
        << " handles; "
        << (problemCount_ == 0 ? std::string("balanced")
                               : std::to_string(problemCount_) + " problems")
        << "\n";
    return out.str();
}

// Forgets open messages too, so an endMessage for one begun before this call is recorded as
// unpaired.
void Ledger::clear() {
    done_.clear();
    open_.clear();
    hasLastTop_ = false;
    lastTop_ = MessageRecord{};
    ended_ = 0;
    summaries_.clear();
    keptProblems_.clear();
    problemCount_ = 0;
    residentBlocks_ = 0;
    pendingHandles_ = 0;
}

}  // namespace sl::host
