// A host that runs for a long time (the studio, a batch of the tool) keeps a bounded record of
// what it sent: the ledger a summary per message kind and the last records, the headless front
// end a transcript of its dialogs only when asked for one.
#include <gtest/gtest.h>

#include "adm/dialog_manager.h"
#include "adm/headless_front_end.h"
#include "loader/ledger.h"
#include "support/plugin_session.h"

namespace stormlace::test {
namespace {

using sl::host::Ledger;

constexpr int kRuns = 600;  // well past the records the ledger keeps

TEST(LongRunningHost, TheLedgerKeepsTheLastRecordsAndCountsEveryMessageByKind) {
    PluginSession session;
    ASSERT_TRUE(session.ready()) << session.error();
    FilterParams record = defaultRecord();
    record.lineSets = 1;
    for (int run = 0; run < kRuns; ++run) {
        ASSERT_EQ(session.go(record, {0.5f}), 0);
        session.clearArt();
    }
    const Ledger& ledger = session.host().ledger();
    EXPECT_EQ(ledger.messages().size(), Ledger::kRecentMessages);
    EXPECT_EQ(ledger.messages().back().selector, "AI Go");
    EXPECT_EQ(ledger.messageCount(), 1u + kRuns) << "Startup and every Go";
    const sl::host::MessageSummary* goes = ledger.summary("AI Filter", "AI Go");
    ASSERT_NE(goes, nullptr);
    EXPECT_EQ(goes->count, static_cast<uint64_t>(kRuns));
    EXPECT_EQ(goes->failed, 0u);
    EXPECT_EQ(goes->suitesAcquired, goes->suitesReleased);
    EXPECT_GT(goes->suitesAcquired, static_cast<uint64_t>(kRuns));
    EXPECT_EQ(goes->unbalanced, 0u);
    EXPECT_TRUE(ledger.balanced()) << ledger.report();
    // The report says what it left out and sums up every kind.
    const std::string report = ledger.report();
    EXPECT_NE(
        report.find(std::to_string(1 + kRuns - Ledger::kRecentMessages) + " earlier messages"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("AI Filter/AI Go: " + std::to_string(kRuns) + " messages"),
              std::string::npos)
        << report;
}

// A plug-in that leaves the host unbalanced in every message: each problem counts, the text
// of the first ones is kept.
TEST(LongRunningHost, ProblemsAreCountedAllAndTheFirstOnesKeptInFull) {
    Ledger ledger;
    for (int n = 0; n < kRuns; ++n) {
        ledger.beginMessage("AI Filter", "AI Go", {});
        ledger.noteAcquire("AI Art Suite", 1, true);
        ledger.endMessage(0, {});
    }
    EXPECT_FALSE(ledger.balanced());
    EXPECT_EQ(ledger.problemCount(), static_cast<uint64_t>(kRuns));
    const auto problems = ledger.problems();
    ASSERT_EQ(problems.size(), Ledger::kKeptProblems + 1);
    EXPECT_EQ(problems.front(), "AI Filter/AI Go: \"AI Art Suite\" 1 acquired 1 times, released 0");
    EXPECT_EQ(problems.back(),
              "... and " + std::to_string(kRuns - Ledger::kKeptProblems) + " more problems");
    EXPECT_EQ(ledger.summary("AI Filter", "AI Go")->unbalanced, static_cast<uint64_t>(kRuns));
}

TEST(LongRunningHost, DialogsAreTranscribedOnlyWhenAsked) {
    PluginSession session;
    ASSERT_TRUE(session.ready()) << session.error();
    sl::host::HeadlessFrontEnd& headless = session.host().dialogs().headless();
    FilterParams record = defaultRecord();
    record.lineSets = 1;
    record.preview = 0;
    for (int run = 0; run < 50; ++run) {
        ASSERT_TRUE(session.runWithDialog(record, {}, {0.5f}).wentOn);
        session.clearArt();
    }
    EXPECT_TRUE(headless.transcript().empty());

    headless.setKeepTranscript(true);
    ASSERT_TRUE(session.runWithDialog(record, {}, {0.5f}).wentOn);
    ASSERT_EQ(headless.transcript().size(), 1u);
    EXPECT_EQ(headless.transcript().back().result, SL_ITEM_OK);
    EXPECT_FALSE(headless.transcript().back().closed.items.empty());
}

}  // namespace
}  // namespace stormlace::test
