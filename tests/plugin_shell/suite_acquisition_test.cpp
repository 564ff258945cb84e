// The suite table: order, release, and what a suite the host lacks does to a message.
#include <string>
#include <vector>

#include "core/filter_registry.h"
#include "shell_session.h"

namespace stormlace::test {
namespace {

std::vector<std::string> firstSuites(size_t count) {
    return {suiteOrder().begin(), suiteOrder().begin() + static_cast<std::ptrdiff_t>(count)};
}

std::string loadingAlert(SLErr code, const std::string& suite, int version) {
    return "Suite Loading Error: " + std::to_string(code) + ", suite: " + suite +
           ", version: " + std::to_string(version) + "!";
}

TEST_F(ShellTest, AMessageAcquiresTheWholeTableInOrderAndReleasesEachSuiteOnce) {
    start();
    EXPECT_EQ(host().lastAcquiredSuites(), suiteOrder());
    ASSERT_EQ(lastMessage().suites.size(), 32u);
    for (const sl::host::SuiteUse& use : lastMessage().suites) {
        SCOPED_TRACE(use.name);
        EXPECT_EQ(use.acquired, 1);
        EXPECT_EQ(use.released, 1);
        EXPECT_EQ(use.refused, 0);
        EXPECT_EQ(use.badReleases, 0);
    }
}

struct WithheldCase {
    size_t position;  // in the table
    const char* name;
    int32_t version;
    bool announced;  // the dialog manager's basic suite was already held
};

TEST_F(ShellTest, AWithheldSuiteStopsTheAcquisitionAndIsAnsweredWithItsCode) {
    start();
    const WithheldCase cases[] = {
        {0, "SP Blocks Suite", 2, false},   {4, "AI Art Suite", 9, false},
        {23, "AI Filter Suite", 2, false},  {24, "ADM Basic Suite", 2, false},
        {25, "ADM Dialog Suite", 3, true},  {28, "ADM Notifier Suite", 1, true},
        {31, "ADM Tracker Suite", 1, true},
    };
    for (const WithheldCase& c : cases) {
        SCOPED_TRACE(c.name);
        frontEnd().clearTranscript();
        host().withholdSuite(c.name, c.version);
        EXPECT_EQ(host().menuUpdate(), SL_ERR_SUITE_NOT_FOUND);
        host().restoreSuites();

        const sl::host::MessageRecord& message = lastMessage();
        // The suites before the missing one were acquired, none after it; all were released.
        EXPECT_EQ(message.acquiredNames(), firstSuites(c.position));
        EXPECT_EQ(message.suitesRefused(), 1);
        EXPECT_EQ(message.suitesReleased(), static_cast<int32_t>(c.position));
        EXPECT_TRUE(message.balanced());
        // 'S!Fd' is announced by the alert alone, never by the error box.
        EXPECT_TRUE(dialogsShown().empty());
        if (c.announced) {
            EXPECT_EQ(alertsShown(), std::vector<std::string>{
                                         loadingAlert(SL_ERR_SUITE_NOT_FOUND, c.name, c.version)});
        } else {
            EXPECT_TRUE(alertsShown().empty());
        }
        // The count went back to 0: the next message acquires everything afresh.
        EXPECT_EQ(host().menuUpdate(), 0);
        EXPECT_EQ(lastMessage().acquiredNames(), suiteOrder());
    }
}

TEST_F(ShellTest, AStartupThatCannotAcquireItsSuitesRegistersNothing) {
    host().withholdSuite("AI Filter Suite", 2);
    EXPECT_EQ(host().startup(), SL_ERR_SUITE_NOT_FOUND);
    EXPECT_EQ(host().filters().size(), 0u);
    EXPECT_EQ(host().ledger().residentBlocks(), 0u);
    EXPECT_TRUE(shown().empty());
}

}  // namespace
}  // namespace stormlace::test
