// Start-up, dispatch, about box, unload/reload, shut-down and re-entry, sent by the host to
// the built module.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "core/document.h"
#include "core/filter_registry.h"
#include "core/memory.h"
#include "loader/plugin_registry.h"
#include "shell_session.h"

namespace stormlace::test {
namespace {

using sl::host::DialogScript;
using sl::host::ScriptAction;

// The size is asserted before filters[0] is read, so a failed registration ends the test there.
// Every field of the auto-update record is then compared, including those that must stay 0: a
// stray bit in one of them would add a second condition to the menu item.
TEST_F(ShellTest, StartupRegistersTheFilterAndItsSelfEnablingMenuItem) {
    start();
    const auto filters = host().filters().filters();
    ASSERT_EQ(filters.size(), 1u);
    const sl::host::RegisteredFilter& filter = *filters[0];
    EXPECT_EQ(filter.plugin, host().plugin());
    EXPECT_EQ(filter.name, "Stormlace");
    EXPECT_EQ(filter.menuText(), "Nimbo <Create> > Stormlace...");
    EXPECT_EQ(filter.options, 0);
    EXPECT_TRUE(filter.autoUpdate.set);
    EXPECT_EQ(filter.autoUpdate.action, SL_MENU_AUTO_ENABLE);
    EXPECT_EQ(filter.autoUpdate.ifMenuInArtwork, 0);
    EXPECT_EQ(filter.autoUpdate.ifNotInArtwork, 0);
    EXPECT_EQ(filter.autoUpdate.ifSelected, 0);
    EXPECT_EQ(filter.autoUpdate.ifNotSelected, 0);
    EXPECT_EQ(filter.autoUpdate.ifTrue, SL_MENU_IF_LAYER_EDITABLE);
    EXPECT_EQ(filter.autoUpdate.ifFalse, 0);
    // The menu item follows the layer: enabled while it is editable, not when it is locked.
    EXPECT_TRUE(host().filters().menuItemEnabled(filter.menuItem, host().document()));
    // The test sends no message to the plug-in between the two checks; only the document changes,
    // so the answer has to come from the condition registered at start-up.
    host().document().setLayerLocked(true);
    EXPECT_FALSE(host().filters().menuItemEnabled(filter.menuItem, host().document()));
    // The globals block stays with the plug-in until Shutdown; nothing is shown.
    EXPECT_EQ(host().ledger().residentBlocks(), 1u);
    EXPECT_TRUE(shown().empty());
}

TEST_F(ShellTest, StartupWithoutAMenuCategoryRegistersNothingAndSucceeds) {
    auto& strings = host().pluginRecord()->resources.strings;
    // The strings are (id, text) pairs in the host's copy of the resources. The category, 16001,
    // has to go before startup() is sent, because the menu strings are read while that message is
    // handled.
    std::erase_if(strings, [](const auto& entry) { return entry.first == 16001; });
    EXPECT_EQ(host().startup(), 0);
    EXPECT_EQ(host().filters().size(), 0u);
    EXPECT_TRUE(shown().empty());
}

TEST_F(ShellTest, StartupRegistersOnlyTheFirstMenuPairCutToItsReadLimit) {
    // 65 characters of each string reach the menu; entries after the first pair are not read.
    const std::string category(70, 'c');
    // 81 characters, the first one different: cut to 65 it must read T and 64 times t, which shows
    // that the head of the string is kept and not its tail.
    const std::string title = "T" + std::string(80, 't');
    auto& strings = host().pluginRecord()->resources.strings;
    // The pairs are appended without any check for an id already there, so the old 16001 and 16002
    // are removed first; otherwise the list would hold two entries for each id.
    std::erase_if(strings,
                  [](const auto& entry) { return entry.first == 16001 || entry.first == 16002; });
    strings.emplace_back(16001, category);
    strings.emplace_back(16002, title);
    // A complete second pair, so that only the plug-in's own limit keeps it out of the menu; if it
    // were read, the count of one filter below would fail.
    strings.emplace_back(16003, "Another <Category>");
    strings.emplace_back(16004, "Another...");

    start();
    const auto filters = host().filters().filters();
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0]->name, "Stormlace");
    EXPECT_EQ(filters[0]->category, category.substr(0, 65));
    EXPECT_EQ(filters[0]->title, title.substr(0, 65));
}

TEST_F(ShellTest, StartupWhoseGlobalsCannotBeAllocatedIsReportedAndRegistersNothing) {
    // The failure has to be armed before startup(), since the globals are allocated while that
    // message runs. A successful start leaves one resident block, this one must leave none.
    host().injectAllocationFailure(0);
    EXPECT_EQ(host().startup(), SL_ERR_NO_MEMORY);
    EXPECT_EQ(host().filters().size(), 0u);
    EXPECT_EQ(host().ledger().residentBlocks(), 0u);
    // Lack of memory has no sentence of its own here: the box shows the general text, and only the
    // short code tells the cause.
    expectOnlyErrorBox("The filter cannot complete because of an unknown error.", "!MEM");
}

TEST_F(ShellTest, UnlistedCallersAndSelectorsAnswerZeroButStillHoldTheSuites) {
    start();
    // The rows mix unknown callers with known callers that get a selector they do not handle. "SP
    // Interface" stands once as caller and once as selector, so a name in the wrong position must
    // not match.
    const std::pair<const char*, const char*> messages[] = {
        {"AI Notify", "Whatever"}, {"SP Interface", "Nonsense"}, {"AI Menu", "AI Update"},
        {"AI Menu", "Other"},      {"AI Filter", "Other"},       {"Startup", "SP Interface"},
    };
    for (const auto& [caller, selector] : messages) {
        SCOPED_TRACE(std::string(caller) + " / " + selector);
        EXPECT_EQ(host().send(caller, selector), 0);
        // The names are compared as a sequence, so a suite acquired out of order fails as well as
        // a missing one. The record is read right after each send because the next message
        // replaces it as the last.
        EXPECT_EQ(lastMessage().acquiredNames(), suiteOrder());
        EXPECT_EQ(lastMessage().suitesReleased(), 32);
        EXPECT_TRUE(lastMessage().balanced());
    }
    EXPECT_TRUE(shown().empty());
    // Still the one filter from start(): the "Startup" caller with a foreign selector must not
    // register it again.
    EXPECT_EQ(host().filters().size(), 1u);
}

TEST_F(ShellTest, AccessMessagesTouchNoSuites) {
    start();
    // Unload goes before Reload, so the globals are back in the plug-in when the third message
    // arrives. The unknown selector shows that the caller alone decides: with other callers even
    // an unknown selector acquires the suites.
    for (const char* selector : {"Unload", "Reload", "Something else"}) {
        SCOPED_TRACE(selector);
        EXPECT_EQ(host().send("SP Access", selector), 0);
        EXPECT_EQ(lastMessage().suitesAcquired(), 0);
        EXPECT_TRUE(lastMessage().suites.empty());
    }
}

TEST_F(ShellTest, MenuGoAnswersBadSelectionAndShowsItsMessage) {
    start();
    EXPECT_EQ(host().menuGo(), SL_ERR_BAD_SELECTION);
    const auto dialogs = dialogsShown();
    ASSERT_EQ(dialogs.size(), 1u);
    // The snapshot is taken as the box opens, so the plug-in must have filled in the message (item
    // 2) and the short code (item 3) by then.
    const sl::host::DialogSnapshot& box = dialogs[0]->opened;
    EXPECT_EQ(box.resourceId, 16051);
    EXPECT_EQ(box.name, "Error Dialog");
    EXPECT_EQ(box.title, "Plug-in Error");
    EXPECT_EQ(itemText(box, 2), "The selection is not valid for this filter.");
    EXPECT_EQ(itemText(box, 3), "!sel");
    ASSERT_NE(box.item(1), nullptr);
    EXPECT_NE(box.item(1)->notifyProc, nullptr);
    EXPECT_EQ(dialogs[0]->result, 1);
    // An update after the failed Go answers 0 and adds no second box, so the error does not carry
    // over into the next message.
    EXPECT_EQ(host().menuUpdate(), 0);
    EXPECT_EQ(dialogsShown().size(), 1u);
}

TEST_F(ShellTest, AboutShowsTheAboutBoxWithItsTexts) {
    start();
    EXPECT_EQ(host().about(), 0);
    const auto dialogs = dialogsShown();
    ASSERT_EQ(dialogs.size(), 1u);
    const sl::host::DialogSnapshot& box = dialogs[0]->opened;
    EXPECT_EQ(box.resourceId, 16050);
    EXPECT_EQ(box.name, "About Dialog");
    EXPECT_EQ(box.title, "Stormlace Plug-in About");
    ASSERT_NE(box.item(1), nullptr);
    EXPECT_EQ(box.item(1)->text, "&OK");
    EXPECT_NE(box.item(1)->notifyProc, nullptr);
    // Eight lines of text, as the resource holds them, each saying something.
    const sl::host::DialogTemplate* about = host().resources()->dialog(16050);
    ASSERT_NE(about, nullptr);
    int texts = 0;
    for (const sl::host::DialogItemTemplate& item : about->items) {
        if (item.kind != "static") continue;
        ++texts;
        EXPECT_FALSE(item.text.empty()) << "item " << item.id;
        EXPECT_EQ(itemText(box, item.id), item.text);
    }
    EXPECT_EQ(texts, 8);
    EXPECT_TRUE(alertsShown().empty());
}

TEST_F(ShellTest, UnloadParksTheGlobalsAndReloadTakesThemBack) {
    start();
    const SLFilterHandle filter = host().filter();
    EXPECT_EQ(host().unload(), 0);
    EXPECT_EQ(lastMessage().suitesAcquired(), 0);
    // Unload leaves the pointer in the plug-in record's slot. The block must still be allocated at
    // this point and carry its name, as it is only parked and not freed.
    void* parked = host().pluginRecord()->globals;
    ASSERT_NE(parked, nullptr);
    EXPECT_TRUE(host().memory().isBlock(parked));
    EXPECT_EQ(host().memory().blockName(parked), "globals");

    EXPECT_EQ(host().reload(), 0);
    EXPECT_EQ(lastMessage().suitesAcquired(), 0);
    // The filter handle kept in the globals still names the filter: its dialog opens.
    frontEnd().setScript(DialogScript{{ScriptAction::cancel()}}, 16100);
    // The cancel code doubles as proof that the filter was recognised: a plug-in that does not
    // know its filter answers 0 and opens nothing, as the next test shows.
    EXPECT_EQ(host().getParameters(filter), SL_ERR_CANCELLED);
    const auto dialogs = dialogsShown();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->opened.resourceId, 16100);
}

TEST_F(ShellTest, ReloadWithAnEmptySlotLeavesThePluginWithoutGlobals) {
    start();
    const SLFilterHandle filter = host().filter();
    ASSERT_EQ(host().unload(), 0);
    sl::host::PluginRecord* record = host().pluginRecord();
    // The block is still allocated, and this local is the only place where the test keeps its
    // address while the slot is empty; it is needed to restore the globals further down.
    void* parked = record->globals;
    record->globals = nullptr;
    ASSERT_EQ(host().reload(), 0);
    // Without globals the plug-in does not know its filter: no dialog, no record.
    EXPECT_EQ(host().getParameters(filter), 0);
    EXPECT_TRUE(dialogsShown().empty());
    EXPECT_FALSE(host().parameters(filter).has_value());

    // This unload writes the plug-in's own null pointer into the slot. The saved block can
    // therefore be put back only after it and before the next reload; put in earlier, it would be
    // overwritten.
    ASSERT_EQ(host().unload(), 0);
    EXPECT_EQ(host().pluginRecord()->globals, nullptr);
    host().pluginRecord()->globals = parked;
    ASSERT_EQ(host().reload(), 0);
    frontEnd().setScript(DialogScript{{ScriptAction::cancel()}}, 16100);
    EXPECT_EQ(host().getParameters(filter), SL_ERR_CANCELLED);
    EXPECT_EQ(dialogsShown().size(), 1u);
}

TEST_F(ShellTest, ShutdownFreesTheGlobalsAndEmptiesTheSlot) {
    start();
    ASSERT_EQ(host().unload(), 0);
    ASSERT_EQ(host().reload(), 0);
    // The slot is still filled after a reload. The address is copied because shutdown clears the
    // slot, and afterwards it serves only for the lookup in the host's block list.
    void* globals = host().pluginRecord()->globals;
    ASSERT_NE(globals, nullptr);

    EXPECT_EQ(host().shutdown(), 0);
    EXPECT_EQ(host().pluginRecord()->globals, nullptr);
    EXPECT_FALSE(host().memory().isBlock(globals));
    EXPECT_EQ(host().ledger().residentBlocks(), 0u);
    // The blocks suite is acquired once more inside the message, and released again.
    const sl::host::MessageRecord& message = lastMessage();
    EXPECT_TRUE(message.balanced());
    const auto blocks = std::find_if(message.suites.begin(), message.suites.end(),
                                     [](const auto& use) { return use.name == "SP Blocks Suite"; });
    ASSERT_NE(blocks, message.suites.end());
    EXPECT_EQ(blocks->acquired, 2);
    EXPECT_EQ(blocks->released, 2);
}

TEST_F(ShellTest, ReentryDuringAMessageAcquiresNothingAndUsesTheOuterSuites) {
    start();
    bool reentered = false;
    // Starting from -1 keeps a send that never ran from passing as the 0 expected of the update.
    SLErr nestedUpdate = -1;
    SLErr nestedGo = -1;
    frontEnd().setObserver([&](const sl::host::Dialog&, const ScriptAction* action, size_t) {
        // The nested Go opens a dialog of its own, which calls this observer again. The flag is
        // set before the sends, so that second call returns at once instead of nesting further.
        if (action != nullptr || reentered) return;
        reentered = true;
        nestedUpdate = host().send("AI Menu", "AI Update");
        nestedGo = host().send("AI Menu", "AI Go");
    });
    EXPECT_EQ(host().about(), 0);
    ASSERT_TRUE(reentered);
    EXPECT_EQ(nestedUpdate, 0);
    EXPECT_EQ(nestedGo, SL_ERR_BAD_SELECTION);

    // The nested Go showed its error box with the suites the outer message holds.
    const auto dialogs = dialogsShown();
    ASSERT_EQ(dialogs.size(), 2u);
    // The error box is looked up by its resource id, so the check does not depend on which of the
    // two dialogs was recorded first.
    const auto errorBox = std::find_if(dialogs.begin(), dialogs.end(), [](const auto* event) {
        return event->opened.resourceId == 16051;
    });
    ASSERT_NE(errorBox, dialogs.end());
    EXPECT_EQ(itemText((*errorBox)->opened, 2), "The selection is not valid for this filter.");

    int nested = 0;
    for (const sl::host::MessageRecord& message : host().ledger().messages()) {
        if (message.depth == 0) continue;
        ++nested;
        EXPECT_EQ(message.suitesAcquired(), 0) << message.selector;
        EXPECT_EQ(message.suitesReleased(), 0) << message.selector;
    }
    // One update and one Go. Without this count the loop would also pass if no nested message had
    // been recorded.
    EXPECT_EQ(nested, 2);
    // Only the outer message acquired and released, all 32 once.
    EXPECT_EQ(lastMessage().selector, "About");
    EXPECT_EQ(lastMessage().suitesAcquired(), 32);
    EXPECT_EQ(lastMessage().suitesReleased(), 32);
    EXPECT_TRUE(lastMessage().balanced());
    // Afterwards the count is back at 0: the next message acquires afresh.
    EXPECT_EQ(host().menuUpdate(), 0);
    EXPECT_EQ(lastMessage().suitesAcquired(), 32);
}

TEST_F(ShellTest, TheLedgerBalancesAfterEveryMessage) {
    // One selected open path of two points, added before start-up, gives the filter steps below
    // artwork to work on.
    host().document().addArt([] {
        sl::host::ArtNode node;
        node.type = SL_ART_PATH;
        node.userAttr = SL_ATTR_SELECTED;
        node.segments = {SLPathSegment{{10, 10}, {10, 10}, {10, 10}, 1},
                         SLPathSegment{{50, 80}, {50, 80}, {50, 80}, 1}};
        return node;
    }());
    // The order is that of a plug-in's life, and each step relies on those before it. The calls
    // sit in lambdas so that host().filter() is evaluated only when its step runs, after startup
    // has registered the filter.
    const std::vector<std::pair<std::string, std::function<SLErr()>>> steps = {
        {"startup", [&] { return host().startup(); }},
        {"about", [&] { return host().about(); }},
        {"menu update", [&] { return host().menuUpdate(); }},
        {"menu go", [&] { return host().menuGo(); }},
        {"filter with dialog", [&] { return host().runFilter(host().filter(), true).result(); }},
        {"filter repeated", [&] { return host().runFilter(host().filter(), false).result(); }},
        {"unload", [&] { return host().unload(); }},
        {"reload", [&] { return host().reload(); }},
        {"shutdown", [&] { return host().shutdown(); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        const SLErr result = step();
        // Menu Go is the one step that may answer with an error, but its suites and blocks have to
        // balance like the others'.
        if (name != "menu go") {
            EXPECT_EQ(result, 0);
        }
        for (const std::string& problem : host().ledger().problems()) ADD_FAILURE() << problem;
    }
    // These two checks make sense only after the shutdown step, since the globals block is meant
    // to stay allocated until then.
    EXPECT_TRUE(host().ledger().closingProblems().empty());
    EXPECT_EQ(host().memory().blocksOutstanding(), 0u);
}

}  // namespace
}  // namespace stormlace::test
