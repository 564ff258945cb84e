// The ledger's balance rules over counts the test sets by hand.
#include "loader/ledger.h"

#include <gtest/gtest.h>

namespace sl::host {
namespace {

// Counts with only the outstanding blocks set; the other fields keep their defaults, so a test
// sees the block rule alone.
ResourceCounts blocks(uint64_t outstanding) {
    ResourceCounts c;
    c.blocksOutstanding = outstanding;
    return c;
}

// `outstanding` includes the handles the host owns, so the plug-in's share is outstanding minus
// host.
ResourceCounts handles(uint64_t outstanding, uint64_t host = 0) {
    ResourceCounts c;
    c.handlesOutstanding = outstanding;
    c.hostHandles = host;
    return c;
}

// Sends one whole message through the ledger, begin and end, and returns the problems of that
// message alone. A result of 0 stands for success.
std::vector<std::string> run(Ledger& ledger, const char* caller, const char* selector,
                             ResourceCounts before, ResourceCounts after, SLErr result = 0) {
    ledger.beginMessage(caller, selector, before);
    return ledger.endMessage(result, after).problems;
}

using Problems = std::vector<std::string>;

TEST(Ledger, OnlyStartupKeepsBlocksAndOnlyShutdownFreesThem) {
    Ledger ledger;
    // Growth during a successful Startup is no problem; the block becomes resident instead.
    EXPECT_EQ(run(ledger, "SP Interface", "Startup", blocks(0), blocks(1)), Problems{});
    EXPECT_EQ(ledger.residentBlocks(), 1u);
    EXPECT_EQ(run(ledger, "AI Filter", "AI Go", blocks(1), blocks(2)),
              Problems{"1 blocks left allocated"});
    // The counts are compared across the message, so going from 2 to 1 is reported even though a
    // block had been left over before.
    EXPECT_EQ(run(ledger, "AI Filter", "AI Go", blocks(2), blocks(1)),
              Problems{"1 more blocks freed than allocated"});
    // The resident block has not been freed yet, so closing at this point would report it.
    EXPECT_FALSE(ledger.closingProblems().empty());
    EXPECT_EQ(run(ledger, "SP Interface", "Shutdown", blocks(1), blocks(0)), Problems{});
    EXPECT_EQ(ledger.residentBlocks(), 0u);
    // Problems accumulate over the ledger's life: the two from AI Go remain after the clean
    // Shutdown.
    EXPECT_EQ(ledger.problems().size(), 2u);
}

TEST(Ledger, FailedStartupKeepsNothingAndShutdownMustFreeAll) {
    Ledger ledger;
    // The same counts as a good Startup, but the error result takes away the right to keep the
    // block.
    EXPECT_EQ(run(ledger, "SP Interface", "Startup", blocks(0), blocks(1), SL_ERR_NO_MEMORY),
              Problems{"1 blocks left allocated"});
    Ledger second;
    // Its result is not checked here; the call only makes one block resident for the Shutdown
    // below.
    run(second, "SP Interface", "Startup", blocks(0), blocks(1));
    EXPECT_EQ(run(second, "SP Interface", "Shutdown", blocks(1), blocks(1)),
              Problems{"1 blocks still allocated after Shutdown"});
    EXPECT_EQ(second.closingProblems().back(), "1 plug-in blocks still allocated");
}

TEST(Ledger, HandlesPendingAfterGetParametersMustGoWithTheNextMessage) {
    struct Case {
        const char* selector;
        SLErr result;
        ResourceCounts before, after;
        Problems problems;
        uint64_t pending;
    };
    // The rows run in order on one ledger, and each starts from the counts the previous one ended
    // with, so they cannot be reordered. The plug-in's share, outstanding minus host, decides: in
    // the first row it grows from 0 to 1, which becomes pending, and in the second it falls back
    // to 0, which settles it. In the fourth it stays at 1 although one was pending, so one is left
    // over.
    const Case cases[] = {
        // The plug-in's new parameter handle is the host's (hostHandles), the selection list
        // stays pending.
        {"AI Get Parameters", 0, handles(0, 0), handles(2, 1), {}, 1},
        {"AI Go", 0, handles(2, 1), handles(1, 1), {}, 0},
        {"AI Get Parameters", 0, handles(1, 1), handles(2, 1), {}, 1},
        {"AI Go", 0, handles(2, 1), handles(2, 1), {"1 handles left allocated"}, 0},
        // A cancelled Get Parameters may keep nothing.
        {"AI Get Parameters",
         SL_ERR_CANCELLED,
         handles(2, 1),
         handles(3, 1),
         {"1 handles left allocated"},
         0},
        // Replacing the parameter handle: the old one is disposed by the host.
        {"AI Get Parameters", 0, handles(3, 1), handles(3, 1), {}, 0},
        {"AI Go", 0, handles(3, 1), handles(2, 1), {"1 more handles disposed than allocated"}, 0},
    };
    Ledger ledger;
    for (const Case& c : cases) {
        EXPECT_EQ(run(ledger, "AI Filter", c.selector, c.before, c.after, c.result), c.problems)
            << c.selector;
        EXPECT_EQ(ledger.pendingHandles(), c.pending) << c.selector;
    }
}

TEST(Ledger, SuitesBalancePerNameAndVersion) {
    Ledger ledger;
    ledger.beginMessage("AI Menu", "AI Go", {});
    ledger.noteAcquire("AI Art Suite", 9, true);
    ledger.noteAcquire("AI Art Suite", 9, true);
    ledger.noteAcquire("AI Path Suite", 4, true);
    // The false marks an acquire that was refused. It raises only the refused count and needs no
    // release.
    ledger.noteAcquire("ADM Notifier Suite", 1, false);
    ledger.noteRelease("AI Art Suite", 9, true);
    ledger.noteRelease("AI Path Suite", 4, true);
    // Version 3 was never acquired, and version 4's acquire does not cover it. This failed release
    // is reported as a problem but is counted neither as released nor as refused.
    ledger.noteRelease("AI Path Suite", 3, false);
    const MessageRecord& m = ledger.endMessage(0, {});
    EXPECT_EQ(m.suitesAcquired(), 3);
    EXPECT_EQ(m.suitesReleased(), 2);
    EXPECT_EQ(m.suitesRefused(), 1);
    // A suite acquired twice is listed once, and the refused one is left out.
    EXPECT_EQ(m.acquiredNames(), (std::vector<std::string>{"AI Art Suite 9", "AI Path Suite 4"}));
    EXPECT_EQ(m.problems,
              (Problems{"\"AI Art Suite\" 9 acquired 2 times, released 1",
                        "\"AI Path Suite\" 3 released 1 times without being acquired"}));
    // The ledger's own list puts caller and selector before the text, which the message's record
    // leaves out.
    EXPECT_EQ(ledger.problems()[0],
              "AI Menu/AI Go: \"AI Art Suite\" 9 acquired 2 times, released 1");
}

TEST(Ledger, NestedMessagesAreRecordedSeparately) {
    Ledger ledger;
    ledger.beginMessage("AI Filter", "AI Get Parameters", {});
    ledger.noteAcquire("AI Art Suite", 9, true);
    ledger.beginMessage("AI Menu", "AI Update", {});
    EXPECT_TRUE(ledger.inMessage());
    ledger.endMessage(0, {});
    // The inner message has ended, so this release goes to the outer one and balances its acquire.
    ledger.noteRelease("AI Art Suite", 9, true);
    ledger.endMessage(0, {});
    EXPECT_FALSE(ledger.inMessage());
    ASSERT_EQ(ledger.messages().size(), 2u);
    // Records are stored as messages end, so the inner one comes first, at depth 1, and the outer
    // one is last.
    EXPECT_EQ(ledger.messages()[0].depth, 1);
    EXPECT_EQ(ledger.messages()[0].suitesAcquired(), 0);
    EXPECT_EQ(ledger.last()->selector, "AI Get Parameters");
    EXPECT_TRUE(ledger.balanced());
    // A nested message may not leave handles for later.
    ledger.beginMessage("AI Filter", "AI Go", handles(0));
    ledger.beginMessage("AI Filter", "AI Get Parameters", handles(0));
    // At top level a successful AI Get Parameters could leave this handle pending; inside another
    // message it is a problem at once.
    EXPECT_EQ(ledger.endMessage(0, handles(1)).problems,
              Problems{"1 handles left allocated by a nested message"});
}

TEST(Ledger, DisposedArtAndRefusedFreesAreProblemsNullHandlesAreNot) {
    ResourceCounts before, after;
    after.staleArtUses = 2;
    after.badFrees = 1;
    after.badArtUses = 5;
    Ledger ledger;
    EXPECT_EQ(
        run(ledger, "Test", "x", before, after),
        (Problems{"2 uses of disposed art handles", "1 frees of foreign or freed memory refused"}));
    // The five bad art uses appear only in the report, not among the problems above.
    EXPECT_NE(ledger.report().find("5 null or foreign art handles"), std::string::npos);
}

TEST(Ledger, EndWithoutBeginIsAFaultNotACrash) {
    Ledger ledger;
    EXPECT_EQ(ledger.endMessage(0, {}).problems, Problems{"message ended that never began"});
    EXPECT_FALSE(ledger.balanced());
}

}  // namespace
}  // namespace sl::host
