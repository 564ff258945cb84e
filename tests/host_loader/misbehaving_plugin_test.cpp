// A plug-in that calls the suites wrongly cannot crash the host: every wrong call answers an
// error, and the ledger names the imbalances a plug-in causes.
#include <gtest/gtest.h>

#include "loader_fixture.h"
#include "sl_sdk.h"
#include "support/case_name.h"

namespace sl::host {
namespace {

using testing::joined;
using testing::LoadedTestPlugin;

// One row of the table below: a message that makes the plug-in commit a single mistake, and the
// two places where its effect shows. The answer and the ledger problem are checked separately,
// since a wrong call may show in either, in both or in neither.
struct WrongCall {
    const char* selector;
    SLErr answer;        // what the host must answer the plug-in
    // Written without a line end, because the test adds the one that joined() puts after a
    // problem.
    const char* ledger;  // the problem the ledger must report, or null for none
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter when a
// case fails; without it the struct would be shown as raw bytes.
void PrintTo(const WrongCall& c, std::ostream* out) { *out << c.selector; }

class WrongCalls : public LoadedTestPlugin, public ::testing::WithParamInterface<WrongCall> {};

// Runs once per row of kWrongCalls. It sends the selector, compares the answer and the message's
// ledger record, then takes the same host through a filter run and a shutdown, so that damage
// outlasting the wrong call fails the row that caused it.
TEST_P(WrongCalls, AreAnsweredWithAnErrorAndAccountedFor) {
    start();
    const WrongCall& c = GetParam();
    EXPECT_EQ(test(c.selector), c.answer);
    const MessageRecord& m = last();
    // Makes sure the record belongs to the message just sent before its problems are judged.
    EXPECT_EQ(m.selector, c.selector);
    if (c.ledger == nullptr) {
        EXPECT_TRUE(m.balanced()) << joined(m.problems);
    } else {
        // The whole text is compared, so a second problem in the same message fails the row as
        // surely as a missing one.
        EXPECT_EQ(joined(m.problems), std::string(c.ledger) + "\n");
    }
    // The host is still sound: the plug-in's protocol goes on and ends balanced.
    SLFilterHandle f = host.filter();
    EXPECT_EQ(host.runFilter(f, true).result(), 0);
    EXPECT_EQ(host.shutdown(), 0);
    // Counted only after shutdown, when the plug-in has had its chance to free what it holds.
    EXPECT_EQ(host.memory().blocksOutstanding(), 0u);
}

// A refused call need not leave a problem: "null art" is answered with an error and stays
// balanced. The overwrites are the reverse: the message answers 0, and only the ledger tells of
// the damage.
const WrongCall kWrongCalls[] = {
    {"stale art", SL_ERR_BAD_HANDLE, "1 uses of disposed art handles"},
    {"dispose twice", SL_ERR_BAD_HANDLE, "1 uses of disposed art handles"},
    {"null art", SL_ERR_BAD_HANDLE, nullptr},
    {"foreign art", SL_ERR_BAD_HANDLE, nullptr},
    {"null result pointer", SL_ERR_BAD_PARAMETER, nullptr},
    {"wrong suite version", SL_ERR_SUITE_NOT_FOUND, nullptr},
    {"unknown suite", SL_ERR_SUITE_NOT_FOUND, nullptr},
    {"null suite name", SL_ERR_SUITE_NOT_FOUND, nullptr},
    {"release unacquired", SL_ERR_SUITE_NOT_FOUND,
     "\"AI Path Suite\" 4 released 1 times without being acquired"},
    {"segment out of range", SL_ERR_OUT_OF_RANGE, nullptr},
    {"negative segment count", SL_ERR_OUT_OF_RANGE, nullptr},
    {"nan segment", SL_ERR_BAD_PARAMETER, nullptr},
    {"nan transform", SL_ERR_BAD_PARAMETER, nullptr},
    {"polygon of two sides", SL_ERR_OUT_OF_RANGE, nullptr},
    {"swatch out of range", SL_ERR_OUT_OF_RANGE, nullptr},
    {"foreign view", SL_ERR_BAD_HANDLE, nullptr},
    {"write past a block", 0,
     "block 'overrun' of 16 bytes: 3 bytes after its end overwritten, found as it was freed"},
    {"write before a block", 0,
     "block 'overrun' of 16 bytes: 1 bytes before its start overwritten, found as it was freed"},
    {"write past a handle's master pointer", 0,
     "handle of 8 bytes: 4 bytes after its master pointer overwritten, found as it was disposed"},
    {"write past the parameter record", 0,
     "the parameter record of filter 'Test Filter' (a handle of 8 bytes): 2 bytes after its end "
     "overwritten"},
    {"free block twice", SL_ERR_BAD_HANDLE, "1 frees of foreign or freed memory refused"},
    {"free foreign block", SL_ERR_BAD_HANDLE, "1 frees of foreign or freed memory refused"},
    {"dispose handle twice", SL_ERR_BAD_HANDLE, "1 frees of foreign or freed memory refused"},
    {"foreign plug-in", SL_ERR_BAD_HANDLE, nullptr},
    {"filter of a forged plug-in", SL_ERR_BAD_HANDLE, nullptr},
    {"filter of no plug-in", SL_ERR_BAD_HANDLE, nullptr},
    {"foreign dialog", SL_ERR_BAD_HANDLE, nullptr},
    {"foreign item", SL_ERR_BAD_HANDLE, nullptr},
    {"strings of a foreign plug-in", SL_ERR_BAD_HANDLE, nullptr},
    {"short string buffer", 0, nullptr},
    {"compare null", 0, nullptr},
};

// Selectors contain spaces and hyphens, which GoogleTest does not accept in test names, so the
// name is derived from the selector.
std::string caseName(const ::testing::TestParamInfo<WrongCall>& info) {
    return stormlace::test::caseNameFrom(info.param.selector);
}

INSTANTIATE_TEST_SUITE_P(Plugin, WrongCalls, ::testing::ValuesIn(kWrongCalls), caseName);

// Here every message succeeds and only the ledger shows what was left behind. The cases share one
// session, so their order matters.
TEST_F(LoadedTestPlugin, LedgerNamesEveryImbalanceThePluginCauses) {
    start();
    struct Case {
        const char* selector;
        const char* problem;
    };
    // The suite leak comes first because the count of suites held is expected to be 1 after every
    // case. "balanced" comes last to show that a message is not charged with the leaks of earlier
    // ones.
    const Case cases[] = {
        {"leak suite", "\"AI Art Suite\" 9 acquired 1 times, released 0"},
        {"leak block", "1 blocks left allocated"},
        {"leak handle", "1 handles left allocated"},
        {"balanced", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(test(c.selector), 0) << c.selector;
        EXPECT_EQ(host.suitesOutstanding(), 1) << c.selector;  // the leaked one stays held
        const MessageRecord& m = last();
        if (c.problem == nullptr) {
            EXPECT_TRUE(m.balanced()) << c.selector << ": " << joined(m.problems);
        } else {
            EXPECT_EQ(joined(m.problems), std::string(c.problem) + "\n") << c.selector;
        }
    }
    // The whole session is not balanced, and the report says where.
    std::string report = host.ledger().report();
    EXPECT_FALSE(host.ledger().balanced());
    EXPECT_NE(report.find("Test/leak block: result 0"), std::string::npos) << report;
    EXPECT_NE(report.find("  - 1 blocks left allocated"), std::string::npos) << report;
    // Three of the four cases leak and each adds one problem; "balanced" adds none.
    EXPECT_EQ(host.ledger().problems().size(), 3u) << report;
}

}  // namespace
}  // namespace sl::host
