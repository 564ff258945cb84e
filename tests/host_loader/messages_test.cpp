// Messages to a loaded plug-in: records, the globals slot across unload and reload, filter
// operations with their parameter handle and undo step, and suite lookup.
#include <gtest/gtest.h>

#include <cstring>

#include "core/suite_entry.h"
#include "loader_fixture.h"
#include "sl_sdk.h"
#include "support/web_skips.h"

namespace sl::host {
namespace {

using testing::joined;
using testing::LoadedTestPlugin;

// Sends messages to a loaded plug-in and checks both its answers and what the host keeps
// afterwards. The fixture loads the module; start() then sends Startup, in which the plug-in
// allocates its globals and registers its filter, so tests that need either call it first. Each
// message leaves a record in the host's ledger, read through last() or messages(), and the block,
// handle and suite counts show what was left behind. A filter run is Get Parameters followed by
// Go, sharing one document operation. The SuiteLookup tests load no plug-in and call the basic
// suite directly.
constexpr SLErr kWrong = SL_FOURCC('W', 'R', 'N', 'G');
// First word of the plug-in's 8-byte parameter record; the second is a count. A record without
// this word makes Get Parameters answer kWrong.
constexpr int32_t kParamsMagic = SL_FOURCC('T', 'P', 'R', 'M');

using Messages = LoadedTestPlugin;

TEST_F(Messages, RecordCarriesCheckWordSelfAndBasicSuite) {
    EXPECT_EQ(test("check record"), 0);
    EXPECT_EQ(test("own file name"), 0);  // the reference in the record names this plug-in
}

TEST_F(Messages, StartupRegistersAndKeepsTheGlobalsBlockUntilShutdown) {
    start();
    // The order counts too: the vectors are compared element by element.
    EXPECT_EQ(host.lastAcquiredSuites(),
              (std::vector<std::string>{"SP Blocks Suite 2", "AI Filter Suite 2"}));
    SLFilterHandle f = host.filter();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(host.filters().find(f)->menuText(), "Test <Category> > Test Filter...");
    // The one block left is the globals. The ledger counts it as resident, which is why the
    // message still passes as balanced although it leaves memory allocated.
    EXPECT_EQ(host.memory().blocksOutstanding(), 1u);
    EXPECT_EQ(host.ledger().residentBlocks(), 1u);
    EXPECT_EQ(host.suitesOutstanding(), 0);
    EXPECT_TRUE(last().balanced()) << joined(last().problems);

    // Shutdown gives the block back and the record's globals pointer is cleared, so nothing is
    // left for the closing check to list.
    EXPECT_EQ(host.shutdown(), 0);
    EXPECT_EQ(host.memory().blocksOutstanding(), 0u);
    EXPECT_EQ(host.ledger().residentBlocks(), 0u);
    EXPECT_EQ(host.pluginRecord()->globals, nullptr);
    EXPECT_TRUE(host.ledger().closingProblems().empty()) << host.ledger().report();
}

TEST_F(Messages, WithheldSuiteIsRefusedInsideTheMessageAndTheLedgerSeesTheLeak) {
    start();
    // Withheld only after Startup, which needs this suite itself to allocate the globals.
    host.withholdSuite(SL_BLOCKS_SUITE, SL_BLOCKS_SUITE_VERSION);
    EXPECT_EQ(host.shutdown(), SL_ERR_SUITE_NOT_FOUND);  // cannot free its globals
    host.restoreSuites();
    // The refused request is counted apart from the acquired ones, so the record shows that the
    // plug-in asked and got nothing.
    EXPECT_EQ(last().suitesRefused(), 1);
    EXPECT_EQ(last().suitesAcquired(), 0);
    EXPECT_EQ(joined(last().problems), "1 blocks still allocated after Shutdown\n");
    // The same block is reported twice: in the record of the Shutdown message, and here in the
    // closing list for the session as a whole.
    EXPECT_EQ(host.ledger().closingProblems().back(), "1 plug-in blocks still allocated");
}

TEST_F(Messages, UnloadParksTheGlobalsAndReloadBringsThemBack) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("emscripten's dlclose leaves a side module loaded, globals and all");
    start();
    // The answer is a count kept in the globals block, here at its first message.
    ASSERT_EQ(test("messages"), 1);
    ASSERT_EQ(host.unload(), 0);
    // The record outlives the code: the same pointer is used again after the reload below.
    PluginRecord* record = host.pluginRecord();
    EXPECT_FALSE(record->loaded());
    // The globals are a block in the host's memory, not data of the module, so they remain after
    // the code has gone.
    ASSERT_NE(record->globals, nullptr);
    EXPECT_EQ(host.memory().blockName(record->globals), "test globals");
    // This message never reaches the plug-in and so doesn't raise its count; that is why the count
    // after the reload is 3 and not 4.
    EXPECT_EQ(test("messages"), SL_ERR_BAD_STATE);  // no code to send to
    EXPECT_EQ(host.unload(), SL_ERR_BAD_STATE);

    ASSERT_EQ(host.reload(), 0);
    EXPECT_TRUE(record->loaded());
    // The count lives in the globals block: 1 before, the Unload message, this one.
    EXPECT_EQ(test("messages"), 3);
    EXPECT_EQ(host.shutdown(), 0);
    EXPECT_TRUE(host.ledger().closingProblems().empty()) << host.ledger().report();
}

TEST_F(Messages, MenuGoAnswersWhatThePluginAnswers) {
    start();
    // The error is the plug-in's own answer and must come back unchanged.
    EXPECT_EQ(host.menuGo(), SL_ERR_BAD_SELECTION);
    EXPECT_EQ(host.menuUpdate(), 0);
}

TEST_F(Messages, FilterRunsAreOneUndoStepAndKeepTheParameterHandle) {
    start();
    SLFilterHandle f = host.filter();
    ASSERT_NE(f, nullptr);
    // Before the first run there is no record at all, which is different from an empty one.
    EXPECT_FALSE(host.parameters(f).has_value());

    struct Step {
        bool dialog;
        int32_t getParametersSeen;  // second word of the record after the run
        size_t art;                 // art objects in the document after the run
    };
    // The third run has no dialog, so Get Parameters isn't sent and its count stays at 2; Go still
    // runs on the stored record and adds the third art object.
    const Step steps[] = {{true, 1, 1}, {true, 2, 2}, {false, 2, 3}};
    size_t undo = 0;
    for (const Step& s : steps) {
        FilterRunResult run = host.runFilter(f, s.dialog);
        EXPECT_EQ(run.result(), 0);
        EXPECT_TRUE(run.wentOn);
        auto bytes = host.parameters(f);
        ASSERT_TRUE(bytes.has_value());
        ASSERT_EQ(bytes->size(), 8u);
        int32_t words[2];
        // Copied out because the record is a byte vector; memcpy reads it as ints without breaking
        // alignment or aliasing rules.
        std::memcpy(words, bytes->data(), 8);
        EXPECT_EQ(words[0], kParamsMagic);
        EXPECT_EQ(words[1], s.getParametersSeen);
        EXPECT_EQ(host.document().artCount(), s.art);
        // Each run adds exactly one undo step, however many changes the plug-in makes and whether
        // or not Get Parameters was sent.
        EXPECT_EQ(host.document().undoDepth(), ++undo);
        EXPECT_FALSE(host.document().inOperation());
        // Only the parameter handle remains: the selection handle went with Go.
        EXPECT_EQ(host.memory().handlesOutstanding(), 1u);
        EXPECT_EQ(host.ledger().pendingHandles(), 0u);
    }
    EXPECT_TRUE(host.ledger().problems().empty()) << host.ledger().report();

    // One user undo takes back exactly one run.
    EXPECT_TRUE(host.document().userUndo());
    // Three runs left three objects; undoing the last one leaves two.
    EXPECT_EQ(host.document().artCount(), 2u);
}

TEST_F(Messages, SelectionHandleMayLiveFromGetParametersToGo) {
    start();
    SLFilterHandle f = host.filter();
    // Sends only the first half of a run, to look at the state between the two messages.
    ASSERT_EQ(host.getParameters(f), 0);
    EXPECT_TRUE(host.document().inOperation());  // Get Parameters opened it, Go will close it
    // The selection handle is listed as pending, not as a leak, because Go is expected to take it.
    // The message therefore counts as balanced, while the closing check just below still names the
    // handle.
    EXPECT_EQ(host.ledger().pendingHandles(), 1u);
    EXPECT_TRUE(last().balanced()) << joined(last().problems);
    EXPECT_FALSE(host.ledger().closingProblems().empty());  // held right now
    // Go takes over the handle and closes the operation, so both counts return to zero.
    ASSERT_EQ(host.go(f), 0);
    EXPECT_FALSE(host.document().inOperation());
    EXPECT_EQ(host.ledger().pendingHandles(), 0u);
    EXPECT_TRUE(last().balanced()) << joined(last().problems);
}

TEST_F(Messages, StoredParametersAreWhatTheNextGetParametersFinds) {
    start();
    SLFilterHandle f = host.filter();
    int32_t words[2] = {kParamsMagic, 41};
    std::vector<uint8_t> bytes(8);
    std::memcpy(bytes.data(), words, 8);
    ASSERT_EQ(host.setParameters(f, bytes), 0);
    EXPECT_EQ(host.parameters(f), bytes);
    // With a dialog, Get Parameters is sent and receives the stored record, so the count goes from
    // 41 to 42.
    ASSERT_EQ(host.runFilter(f, true).result(), 0);
    auto after = host.parameters(f);
    ASSERT_TRUE(after.has_value());
    std::memcpy(words, after->data(), 8);
    EXPECT_EQ(words[1], 42);  // the plug-in counted on in the record the host kept
    EXPECT_TRUE(host.ledger().problems().empty()) << host.ledger().report();

    // A record the plug-in does not accept: Get Parameters fails, Go is not sent, and the
    // operation is closed again.
    words[0] = 0;
    std::memcpy(bytes.data(), words, 8);
    // The host stores the bytes without judging them; it is the plug-in that turns the record down
    // when the next run passes it on.
    ASSERT_EQ(host.setParameters(f, bytes), 0);
    size_t art = host.document().artCount();
    FilterRunResult run = host.runFilter(f, true);
    EXPECT_EQ(run.getParameters, kWrong);
    EXPECT_FALSE(run.wentOn);
    // Go was never sent, so the result of the run is the error from Get Parameters.
    EXPECT_EQ(run.result(), kWrong);
    EXPECT_EQ(host.document().artCount(), art);
    EXPECT_FALSE(host.document().inOperation());
}

TEST_F(Messages, ForeignFiltersAreRefused) {
    start();
    int local = 0;
    // A pointer that isn't null but was never handed out by the host. It has to be turned down by
    // looking it up among the registered filters, because what it points to is an int on the
    // stack.
    auto foreign = reinterpret_cast<SLFilterHandle>(&local);
    EXPECT_EQ(host.getParameters(foreign), SL_ERR_BAD_HANDLE);
    EXPECT_EQ(host.go(foreign), SL_ERR_BAD_HANDLE);
    EXPECT_EQ(host.runFilter(foreign, true).result(), SL_ERR_BAD_HANDLE);
    EXPECT_FALSE(host.runFilter(nullptr, false).wentOn);
    EXPECT_EQ(host.setParameters(foreign, std::vector<uint8_t>(4)), SL_ERR_BAD_HANDLE);
    EXPECT_FALSE(host.parameters(foreign).has_value());
    // A refused run must not leave an operation open, or the next one would start inside it.
    EXPECT_FALSE(host.document().inOperation());
}

TEST_F(Messages, AllocationFailuresAreInjectedInOrder) {
    struct Case {
        // How many allocations succeed before the single one that fails; -1 turns the injection
        // off.
        int64_t okBefore;
        const char* selector;
        SLErr result;
    };
    // "balanced" allocates a block, then a handle, then resizes the handle.
    constexpr int64_t kKeep = -2;  // leave the injection as it is
    // The cases run in order on one host, and the count carries over between messages. Setting 1
    // lets the first "allocate" pass and fails the next one. For "balanced", 0, 1 and 2 fail its
    // block, its handle and the resize in turn, while 3 lets all three through.
    const Case cases[] = {
        {0, "allocate", SL_ERR_NO_MEMORY},
        {kKeep, "allocate", 0},  // consumed: one failure only
        {1, "allocate", 0},
        {kKeep, "allocate", SL_ERR_NO_MEMORY},  // still due from the message before
        {-1, "allocate", 0},
        {0, "balanced", SL_ERR_NO_MEMORY},
        {1, "balanced", SL_ERR_NO_MEMORY},
        {2, "balanced", SL_ERR_NO_MEMORY},
        {3, "balanced", 0},
    };
    for (const Case& c : cases) {
        if (c.okBefore != kKeep) host.injectAllocationFailure(c.okBefore);
        EXPECT_EQ(test(c.selector), c.result) << c.selector << " after " << c.okBefore;
    }
    // The case before this set 3 and used up exactly three allocations, so a failure is still due;
    // without this line the next "allocate" would meet it.
    host.injectAllocationFailure(-1);
    EXPECT_EQ(test("allocate"), 0);
}

TEST_F(Messages, StartupThatCannotAllocateRegistersNothing) {
    host.injectAllocationFailure(0);
    // The allocation that fails is the first one of the message, so the plug-in has to give up
    // before registering its filter.
    EXPECT_EQ(host.startup(), SL_ERR_NO_MEMORY);
    EXPECT_EQ(host.filter(), nullptr);
    EXPECT_EQ(host.ledger().residentBlocks(), 0u);
    // Giving up early must not leave anything behind: what the plug-in had taken by then has to be
    // returned within the same message.
    EXPECT_TRUE(last().balanced()) << joined(last().problems);
}

TEST_F(Messages, MessagesSentFromInsideAMessageAreRecordedOnTheirOwn) {
    int nested = 0;
    host.setAcquireHook([&](const char* name, int32_t) {
        // The counter goes up on each call, before the inner message is sent, so only the first
        // request can send one and the hook can't nest without end. That first request has to be
        // for the blocks suite, or no inner message would be sent and the size check below would
        // fail.
        if (nested++ == 0 && std::strcmp(name, SL_BLOCKS_SUITE) == 0) {
            EXPECT_EQ(test("check record"), 0);
        }
    });
    EXPECT_EQ(test("balanced"), 0);
    // The hook refers to a local of this test, so it is taken off as soon as it has done its work.
    host.setAcquireHook(nullptr);
    const auto& all = host.ledger().messages();
    ASSERT_EQ(all.size(), 2u);
    // Records are stored when a message ends, so the inner one comes first although it began
    // later. Depth tells them apart: 0 for the outer message, 1 for the one inside it.
    EXPECT_EQ(all[0].selector, "check record");  // ends first
    EXPECT_EQ(all[0].depth, 1);
    EXPECT_EQ(all[0].suitesAcquired(), 0);
    EXPECT_EQ(all[1].selector, "balanced");
    EXPECT_EQ(all[1].depth, 0);
    // Both suites belong to the outer message; the inner one in between neither adds to its count
    // nor takes from it.
    EXPECT_EQ(all[1].suitesAcquired(), 2);
    EXPECT_EQ(last().selector, "balanced");
    EXPECT_EQ(last().depth, 0);
    EXPECT_TRUE(host.ledger().problems().empty()) << host.ledger().report();
}

// ---- suite lookup --------------------------------------------------------------------------

const void* acquire(const char* name, int32_t version, SLErr* err = nullptr) {
    const void* suite = &suite;  // must be overwritten
    // The pointer starts out non-null, so a failed lookup that left it untouched would look like a
    // suite found and fail the test.
    SLErr e = Host::basicSuite()->AcquireSuite(name, version, &suite);
    if (err != nullptr) *err = e;
    // Released at once, so that a lookup leaves no count behind. Callers only compare the returned
    // pointer and don't call through it.
    if (suite != nullptr) Host::basicSuite()->ReleaseSuite(name, version);
    return suite;
}

TEST(SuiteLookup, EverySuiteThePluginUsesIsPublishedAtItsVersion) {
    Host host;
    const std::pair<const char*, int32_t> table[] = {
        {"SP Blocks Suite", 2},      {"SP Access Suite", 3},
        {"AI MdMemory Suite", 1},    {"AI Real Math Suite", 1},
        {"AI Art Suite", 9},         {"AI User Suite", 5},
        {"AI Document Suite", 7},    {"AI Document View Suite", 7},
        {"AI Undo Suite", 4},        {"AI Path Suite", 4},
        {"AI Path Style Suite", 5},  {"AI Random Suite", 3},
        {"AI Tag Suite", 2},         {"AI Transform Art Suite", 1},
        {"AI Swatch List Suite", 4}, {"AI Blend Style Suite", 2},
        {"AI Art Style Suite", 3},   {"AI Symbol Suite", 1},
        {"AI Envelope Suite", 1},    {"AI Shape Construction Suite", 4},
        {"AI Layer Suite", 9},       {"AI Matching Art Suite", 4},
        {"AI Menu Suite", 7},        {"AI Filter Suite", 2},
        {"ADM Basic Suite", 2},      {"ADM Dialog Suite", 3},
        {"ADM Item Suite", 4},       {"ADM Icon Suite", 1},
        {"ADM Notifier Suite", 1},   {"ADM List Suite", 1},
        {"ADM Entry Suite", 2},      {"ADM Tracker Suite", 1},
    };
    for (const auto& [name, version] : table) {
        SLErr err = -1;
        EXPECT_NE(acquire(name, version, &err), nullptr) << name << " " << version;
        EXPECT_EQ(err, 0) << name;
        // The next version up must be refused, which shows that the version has to match exactly
        // and isn't taken as a minimum or maximum.
        EXPECT_EQ(acquire(name, version + 1, &err), nullptr) << name << " " << version + 1;
        EXPECT_EQ(err, SL_ERR_SUITE_NOT_FOUND) << name;
    }
}

TEST(SuiteLookup, NamesMatchExactly) {
    Host host;
    struct Case {
        const char* name;
        int32_t version;
        bool found;
    };
    // Near misses around one real entry: an older version, version 0, other letter case, a space
    // after or before, a shortened name, an empty name and a null one. All are answered with "not
    // found"; a null name gets no error code of its own.
    const Case cases[] = {
        {"AI Art Suite", 9, true},     {"AI Art Suite", 8, false},
        {"AI Art Suite", 0, false},    {"ai art suite", 9, false},
        {"AI Art Suite ", 9, false},   {" AI Art Suite", 9, false},
        {"AI Art", 9, false},          {"", 9, false},
        {nullptr, 9, false},           {"SP Access Suite", 3, true},
        {"SP Access Suite", 2, false},
    };
    for (const Case& c : cases) {
        SLErr err = 0;
        const void* suite = acquire(c.name, c.version, &err);
        EXPECT_EQ(suite != nullptr, c.found) << (c.name ? c.name : "(null)") << " " << c.version;
        EXPECT_EQ(err, c.found ? 0 : SL_ERR_SUITE_NOT_FOUND) << (c.name ? c.name : "(null)");
    }
    // The address the lookup answers is the published table.
    EXPECT_EQ(acquire("SP Access Suite", 3), loaderSuites()[0].suite);
}

TEST(SuiteLookup, WithheldSuitesAreNotFoundUntilRestored) {
    Host host;
    host.withholdSuite("ADM Notifier Suite", 1);
    host.withholdSuite("AI Art Suite", 8);  // a version that does not exist: harmless
    SLErr err = 0;
    EXPECT_EQ(acquire("ADM Notifier Suite", 1, &err), nullptr);
    EXPECT_EQ(err, SL_ERR_SUITE_NOT_FOUND);
    // Withholding goes by name and version together, so naming version 8 leaves version 9
    // available.
    EXPECT_NE(acquire("AI Art Suite", 9), nullptr);
    host.restoreSuites();
    EXPECT_NE(acquire("ADM Notifier Suite", 1), nullptr);
}

TEST(SuiteLookup, ReleaseOnlyWhatWasAcquired) {
    Host host;
    SLBasicSuite* basic = Host::basicSuite();
    const void* suite = nullptr;
    ASSERT_EQ(basic->AcquireSuite("AI Path Suite", 4, &suite), 0);
    // A second acquire of the same suite is counted, so exactly two releases succeed below and the
    // third is refused.
    ASSERT_EQ(basic->AcquireSuite("AI Path Suite", 4, &suite), 0);
    // A release with the wrong version is refused and takes nothing off the count of version 4.
    EXPECT_EQ(basic->ReleaseSuite("AI Path Suite", 3), SL_ERR_SUITE_NOT_FOUND);
    EXPECT_EQ(basic->ReleaseSuite("AI Path Suite", 4), 0);
    EXPECT_EQ(basic->ReleaseSuite("AI Path Suite", 4), 0);
    EXPECT_EQ(basic->ReleaseSuite("AI Path Suite", 4), SL_ERR_SUITE_NOT_FOUND);
    EXPECT_EQ(basic->ReleaseSuite(nullptr, 4), SL_ERR_SUITE_NOT_FOUND);
    // Without a place for the answer the request is refused with a code of its own, although the
    // suite exists.
    EXPECT_EQ(basic->AcquireSuite("AI Path Suite", 4, nullptr), SL_ERR_BAD_PARAMETER);
}

TEST(SuiteLookup, IsEqualComparesTextsAndNeverNull) {
    SLBasicSuite* basic = Host::basicSuite();
    // An array of its own, at another address than the literal, so a comparison of pointers would
    // fail where one of texts succeeds.
    char copy[] = "AI Go";
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Null equals nothing, not even another null, while two empty texts are equal.
    const Case cases[] = {
        {"AI Go", copy, true},     {"AI Go", "AI Go ", false}, {"", "", true},
        {nullptr, nullptr, false}, {"x", nullptr, false},      {nullptr, "x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(basic->IsEqual(c.a, c.b) != 0, c.equal);
}

TEST(SuiteLookup, OutsideAHostSessionNothingIsFound) {
    const void* suite = &suite;
    // No Host exists in this test. The basic suite can still be called, but it answers with a
    // state error, not "not found", and clears the caller's pointer.
    EXPECT_EQ(Host::basicSuite()->AcquireSuite("AI Art Suite", 9, &suite), SL_ERR_BAD_STATE);
    EXPECT_EQ(suite, nullptr);
}

}  // namespace
}  // namespace sl::host
