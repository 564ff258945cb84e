/*
 * Gives each test a host of its own with the module loaded, and turns what that host recorded into
 * values a test can compare. SetUp stops short of Startup, so a test calls start(), or the host's
 * startup() when it expects a failure. The readers draw on two records inside the host: the front
 * end's transcript for boxes and the ledger for messages. TearDown clears what a test changed,
 * shuts a started plug-in down, then reads the ledger.
 */
#include "shell_session.h"

#include "adm/dialog_manager.h"
#include "loader/plugin_registry.h"

namespace stormlace::test {

const std::vector<std::string>& suiteOrder() {
    // One static vector serves all calls, so iterators taken from two separate calls, as
    // firstSuites() does, belong to the same range.
    static const std::vector<std::string> order = {
        "SP Blocks Suite 2",      "SP Access Suite 3",
        "AI MdMemory Suite 1",    "AI Real Math Suite 1",
        "AI Art Suite 9",         "AI User Suite 5",
        "AI Document Suite 7",    "AI Document View Suite 7",
        "AI Undo Suite 4",        "AI Path Suite 4",
        "AI Path Style Suite 5",  "AI Random Suite 3",
        "AI Tag Suite 2",         "AI Transform Art Suite 1",
        "AI Swatch List Suite 4", "AI Blend Style Suite 2",
        "AI Art Style Suite 3",   "AI Symbol Suite 1",
        "AI Envelope Suite 1",    "AI Shape Construction Suite 4",
        "AI Layer Suite 9",       "AI Matching Art Suite 4",
        "AI Menu Suite 7",        "AI Filter Suite 2",
        "ADM Basic Suite 2",      "ADM Dialog Suite 3",
        "ADM Item Suite 4",       "ADM Icon Suite 1",
        "ADM Notifier Suite 1",   "ADM List Suite 1",
        "ADM Entry Suite 2",      "ADM Tracker Suite 1",
    };
    return order;
}

void ShellTest::SetUp() {
    host_ = std::make_unique<sl::host::Host>();
    frontEnd().setKeepTranscript(true);  // the tests read what was shown
    const sl::host::Status loaded = host_->loadPlugin(STORMLACE_PLUGIN_PATH);
    // A failure here skips the test body, but googletest still runs TearDown.
    ASSERT_TRUE(loaded) << loaded.error();
}

void ShellTest::TearDown() {
    if (!host_) return;
    // Withheld suites and injected failures must go before the shut-down below, which has to
    // answer 0.
    host_->restoreSuites();
    host_->injectAllocationFailure(-1);
    host_->setAcquireHook(nullptr);
    frontEnd().setObserver(nullptr);
    frontEnd().clearScript();
    sl::host::PluginRecord* record = host_->pluginRecord();
    if (record != nullptr && record->started && record->loaded()) {
        EXPECT_EQ(host_->shutdown(), 0);
    }
    // Read after the shut-down so that its own imbalance counts too; each problem is a separate
    // non-fatal failure.
    for (const std::string& problem : host_->ledger().closingProblems())
        ADD_FAILURE() << "ledger: " << problem;
    host_.reset();
}

sl::host::HeadlessFrontEnd& ShellTest::frontEnd() { return host_->dialogs().headless(); }

const std::vector<sl::host::ShownEvent>& ShellTest::shown() { return frontEnd().transcript(); }

// The pointers lead into the transcript itself, so use them before it is cleared or another box is
// shown.
std::vector<const sl::host::ShownEvent*> ShellTest::dialogsShown() {
    std::vector<const sl::host::ShownEvent*> dialogs;
    for (const auto& event : shown())
        if (event.kind == sl::host::ShownEvent::Kind::Dialog) dialogs.push_back(&event);
    return dialogs;
}

std::vector<std::string> ShellTest::alertsShown() {
    std::vector<std::string> alerts;
    for (const auto& event : shown())
        if (event.kind == sl::host::ShownEvent::Kind::Alert) alerts.push_back(event.text);
    return alerts;
}

void ShellTest::start() {
    ASSERT_EQ(host_->startup(), 0);
    ASSERT_NE(host_->filter(), nullptr);
}

const sl::host::MessageRecord& ShellTest::lastMessage() {
    const sl::host::MessageRecord* record = host_->ledger().last();
    // A function that returns a value cannot use ASSERT, so a missing record fails the test and
    // yields an empty one.
    if (record == nullptr) {
        ADD_FAILURE() << "no message recorded";
        static const sl::host::MessageRecord none;
        return none;
    }
    return *record;
}

void ShellTest::expectOnlyErrorBox(const std::string& message, const std::string& code) {
    const auto dialogs = dialogsShown();
    // Must stay fatal: with no dialog shown, dialogs[0] below would read past the end.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->opened.resourceId, 16051);
    EXPECT_EQ(itemText(dialogs[0]->opened, 2), message);
    EXPECT_EQ(itemText(dialogs[0]->opened, 3), code);
}

std::string itemText(const sl::host::DialogSnapshot& dialog, int32_t id) {
    const sl::host::ItemSnapshot* item = dialog.item(id);
    // A missing item gives a text such as "<no item 3>", so the comparison fails readably instead
    // of dereferencing null.
    return item != nullptr ? item->text : "<no item " + std::to_string(id) + ">";
}

}  // namespace stormlace::test
