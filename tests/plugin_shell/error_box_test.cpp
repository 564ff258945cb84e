// The error box for every kind of code. The module is called with a basic suite that hands out
// the host's real suites but fails one of them with a chosen code, so the failure reaches the
// error box as the plug-in's result.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/memory.h"
#include "loader/plugin_registry.h"
#include "shell_session.h"

namespace stormlace::test {
namespace {

// Fails the acquisition of one suite with a chosen code (after `passing` requests of it went
// through); every other request goes to the host.
struct FailingBasicSuite {
    static inline std::string failing;
    static inline SLErr code = 0;
    static inline int passing = 0;
    static inline std::map<std::string, int> held;  // acquisitions not yet released
    static inline std::vector<std::string> requested;

    static void reset(const std::string& name, SLErr failure, int passingFirst = 0) {
        failing = name;
        code = failure;
        passing = passingFirst;
        held.clear();
        requested.clear();
    }

    static SLErr SLAPI acquire(const char* name, int32_t version, const void** out) {
        requested.emplace_back(name);
        if (failing == name && passing-- <= 0) {
            *out = nullptr;
            return code;
        }
        const SLErr error = sl::host::Host::basicSuite()->AcquireSuite(name, version, out);
        if (error == 0) ++held[name];
        return error;
    }
    static SLErr SLAPI release(const char* name, int32_t version) {
        const SLErr error = sl::host::Host::basicSuite()->ReleaseSuite(name, version);
        if (error == 0) --held[name];
        return error;
    }
    static SLBool SLAPI isEqual(const char* a, const char* b) {
        return sl::host::Host::basicSuite()->IsEqual(a, b);
    }
    static inline SLBasicSuite suite{acquire, release, isEqual};
};

constexpr char kRamMessage[] =
    "The filter cannot complete because there isn't enough memory (RAM) available.";
constexpr char kUnknownMessage[] = "The filter cannot complete because of an unknown error.";

struct ErrorCase {
    SLErr code;
    std::optional<std::pair<std::string, std::string>> box;  // message and code text, or none
};

TEST_F(ShellTest, TheErrorBoxShowsTheListedMessageAndTheCodeText) {
    const ErrorCase cases[] = {
        {-108, {{kRamMessage, "-108"}}},
        {271, {{kRamMessage, "271"}}},
        {SL_FOURCC('S', 'E', 'G', 'M'),
         {{"The filter cannot complete because a layer is locked or invisible.", "SEGM"}}},
        {SL_FOURCC('N', 'E', 'S', 'S'),
         {{"The filter cannot complete because a path has too many anchor points.", "NESS"}}},
        {SL_FOURCC('!', 's', 'e', 'l'), {{"The selection is not valid for this filter.", "!sel"}}},
        {SL_FOURCC('!', 'M', 'E', 'M'), {{kUnknownMessage, "!MEM"}}},
        // Codes are compared whole: 65428 has the low 16 bits of -108 but is not -108.
        {65428, {{kUnknownMessage, "65428"}}},
        {-65536, {{kUnknownMessage, "-65536"}}},
        {-1, {{kUnknownMessage, "-1"}}},
        {SL_FOURCC('S', 'T', 'O', 'P'), std::nullopt},
        {SL_FOURCC('S', '!', 'F', 'd'), std::nullopt},
    };
    sl::host::PluginRecord* record = host().pluginRecord();
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->entry, nullptr);

    // Requested in table order up to the failing "ADM Icon Suite" (entry 27), none after it.
    std::vector<std::string> namesUpToIconSuite;
    for (size_t i = 0; i <= 27; ++i) {
        const std::string& entry = suiteOrder()[i];
        namesUpToIconSuite.push_back(entry.substr(0, entry.rfind(' ')));
    }
    ASSERT_EQ(namesUpToIconSuite.back(), "ADM Icon Suite");

    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.code);
        frontEnd().clearTranscript();
        FailingBasicSuite::reset("ADM Icon Suite", c.code);
        SLInterfaceMessage message{
            {SL_CHECK_WORD, host().plugin(), record->globals, &FailingBasicSuite::suite}};

        EXPECT_EQ(record->entry("SP Interface", "Nothing to do", &message), c.code);

        // Acquisition stopped at the failing suite, and what was held is given back.
        EXPECT_EQ(FailingBasicSuite::requested, namesUpToIconSuite);
        for (const auto& [name, count] : FailingBasicSuite::held) EXPECT_EQ(count, 0) << name;
        EXPECT_EQ(alertsShown(),
                  std::vector<std::string>{"Suite Loading Error: " + std::to_string(c.code) +
                                           ", suite: ADM Icon Suite, version: 1!"});
        const auto dialogs = dialogsShown();
        if (!c.box) {
            EXPECT_TRUE(dialogs.empty());
            continue;
        }
        ASSERT_EQ(dialogs.size(), 1u);
        const sl::host::DialogSnapshot& box = dialogs[0]->opened;
        EXPECT_EQ(box.resourceId, 16051);
        EXPECT_EQ(box.title, "Plug-in Error");
        EXPECT_EQ(itemText(box, 2), c.box->first);
        EXPECT_EQ(itemText(box, 3), c.box->second);
        ASSERT_NE(box.item(1), nullptr);
        EXPECT_NE(box.item(1)->notifyProc, nullptr);
    }
}

}  // namespace
}  // namespace stormlace::test

namespace stormlace::test {
namespace {

TEST_F(ShellTest, AMessageReenteredAfterAFailedAcquisitionRunsNoHandler) {
    sl::host::PluginRecord* record = host().pluginRecord();
    ASSERT_NE(record, nullptr);
    FailingBasicSuite::reset("ADM Icon Suite", -108);
    SLInterfaceMessage outer{{SL_CHECK_WORD, host().plugin(), nullptr, &FailingBasicSuite::suite}};

    // While the outer message shows its error box, the menu's Go arrives. It must not run on
    // the partial set of suites: it answers the outer failure instead of '!sel'.
    std::optional<SLErr> nested;
    bool reentered = false;
    frontEnd().setObserver(
        [&](const sl::host::Dialog&, const sl::host::ScriptAction* action, size_t) {
            if (action != nullptr || reentered) return;
            reentered = true;
            SLMenuMessage inner{
                {SL_CHECK_WORD, host().plugin(), nullptr, &FailingBasicSuite::suite}, nullptr};
            nested = record->entry("AI Menu", "AI Go", &inner);
        });
    EXPECT_EQ(record->entry("SP Interface", "Nothing to do", &outer), -108);
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(*nested, -108);
    for (const auto& [name, count] : FailingBasicSuite::held) EXPECT_EQ(count, 0) << name;
    for (const auto* event : dialogsShown()) EXPECT_EQ(itemText(event->opened, 3), "-108");
}

TEST_F(ShellTest, GetParametersForAnotherFilterDoesNothing) {
    start();
    sl::host::PluginRecord* record = host().pluginRecord();
    int foreign = 0;
    SLFilterMessage message{
        {SL_CHECK_WORD, host().plugin(), record->globals, sl::host::Host::basicSuite()},
        reinterpret_cast<SLFilterHandle>(&foreign),
        nullptr};
    EXPECT_EQ(record->entry("AI Filter", "AI Get Parameters", &message), 0);
    EXPECT_EQ(message.parameters, nullptr);
    EXPECT_TRUE(shown().empty());
}

// The plug-in reads the error list as the file holds it: code texts are converted one by one,
// the first empty one ends the list, and the entry before it serves every other code.
struct ListCase {
    const char* what;
    std::vector<std::pair<int32_t, std::optional<std::string>>> edits;  // id: new text, or removed
    SLErr code;
    std::optional<std::pair<std::string, std::string>> box;  // message and code text, or none
};

TEST_F(ShellTest, TheErrorListIsReadEntryByEntryAsTheFileHoldsIt) {
    const std::string segm = "The filter cannot complete because a layer is locked or invisible.";
    const ListCase cases[] = {
        {"a listed number keeps only its low 16 bits",
         {{16051, "65428"}},
         -108,
         {{kRamMessage, "-108"}}},
        {"so the whole code no longer matches it",
         {{16051, "65428"}},
         65428,
         {{kUnknownMessage, "65428"}}},
        {"a positive number is cut toward zero", {{16053, "271.9"}}, 271, {{kRamMessage, "271"}}},
        {"a negative number is cut toward zero",
         {{16051, "-108.7"}},
         -108,
         {{kRamMessage, "-108"}}},
        {"only the first four characters make a code",
         {{16055, "SEGMENT"}},
         SL_FOURCC('S', 'E', 'G', 'M'),
         {{segm, "SEGM"}}},
        {"the first empty code text ends the list",
         {{16055, std::nullopt}},
         SL_FOURCC('N', 'E', 'S', 'S'),
         {{kRamMessage, "NESS"}}},
        {"an empty code text ends it too", {{16053, ""}}, 271, {{kRamMessage, "271"}}},
        {"a list without pairs answers with its filler",
         {{16051, std::nullopt}},
         -108,
         {{"<Mac strings begin at index 1>", "-108"}}},
        {"a message that cannot be read shows no box",
         {{16060, std::nullopt}},
         SL_FOURCC('!', 's', 'e', 'l'),
         std::nullopt},
    };
    sl::host::PluginRecord* record = host().pluginRecord();
    ASSERT_NE(record, nullptr);
    auto& strings = record->resources.strings;
    const auto original = strings;

    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        strings = original;
        for (const auto& [id, text] : c.edits) {
            std::erase_if(strings, [id = id](const auto& entry) { return entry.first == id; });
            if (text) strings.emplace_back(id, *text);
        }
        frontEnd().clearTranscript();
        FailingBasicSuite::reset("ADM Icon Suite", c.code);
        SLInterfaceMessage message{
            {SL_CHECK_WORD, host().plugin(), nullptr, &FailingBasicSuite::suite}};

        EXPECT_EQ(record->entry("SP Interface", "Nothing to do", &message), c.code);

        for (const auto& [name, count] : FailingBasicSuite::held) EXPECT_EQ(count, 0) << name;
        const auto dialogs = dialogsShown();
        if (!c.box) {
            EXPECT_TRUE(dialogs.empty());
            continue;
        }
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->opened.resourceId, 16051);
        EXPECT_EQ(itemText(dialogs[0]->opened, 2), c.box->first);
        EXPECT_EQ(itemText(dialogs[0]->opened, 3), c.box->second);
    }
    strings = original;
}

// Shutdown acquires the blocks suite once more; when the host refuses it the block stays where
// it is (the plug-in still knows it), the slot is emptied all the same and the code is shown.
TEST_F(ShellTest, AShutdownRefusedTheBlocksSuiteKeepsTheGlobalsButEmptiesTheSlot) {
    start();
    ASSERT_EQ(host().unload(), 0);
    ASSERT_EQ(host().reload(), 0);
    sl::host::PluginRecord* record = host().pluginRecord();
    void* globals = record->globals;
    ASSERT_NE(globals, nullptr);

    // The table's own acquisition of the blocks suite goes through, the second one fails.
    FailingBasicSuite::reset("SP Blocks Suite", -108, 1);
    SLInterfaceMessage message{
        {SL_CHECK_WORD, host().plugin(), globals, &FailingBasicSuite::suite}};
    EXPECT_EQ(record->entry("SP Interface", "Shutdown", &message), -108);

    EXPECT_EQ(message.d.globals, nullptr);
    EXPECT_TRUE(host().memory().isBlock(globals));
    ASSERT_EQ(FailingBasicSuite::requested.size(), suiteOrder().size() + 1);
    EXPECT_EQ(FailingBasicSuite::requested.back(), "SP Blocks Suite");
    for (const auto& [name, count] : FailingBasicSuite::held) EXPECT_EQ(count, 0) << name;
    const auto dialogs = dialogsShown();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(itemText(dialogs[0]->opened, 2), kRamMessage);
    EXPECT_EQ(itemText(dialogs[0]->opened, 3), "-108");

    // A Shutdown the host lets through still finds the block and frees it.
    EXPECT_EQ(host().shutdown(), 0);
    EXPECT_FALSE(host().memory().isBlock(globals));
    EXPECT_EQ(host().ledger().residentBlocks(), 0u);
}

}  // namespace
}  // namespace stormlace::test
