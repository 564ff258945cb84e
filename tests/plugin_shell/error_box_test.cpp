// The error box for every kind of code. The module is called with a basic suite that hands out
// the host's real suites but fails one of them with a chosen code, so the failure reaches the
// error box as the plug-in's result.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "loader/plugin_registry.h"
#include "shell_session.h"

namespace stormlace::test {
namespace {

// Fails the acquisition of one suite with a chosen code; every other request goes to the host.
struct FailingBasicSuite {
    static inline std::string failing;
    static inline SLErr code = 0;
    static inline std::map<std::string, int> held; // acquisitions not yet released
    static inline std::vector<std::string> requested;

    static SLErr SLAPI acquire(const char* name, int32_t version, const void** suite) {
        requested.emplace_back(name);
        if (failing == name) {
            *suite = nullptr;
            return code;
        }
        const SLErr error = sl::host::Host::basicSuite()->AcquireSuite(name, version, suite);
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
    std::optional<std::pair<std::string, std::string>> box; // message and code text, or none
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
        FailingBasicSuite::failing = "ADM Icon Suite";
        FailingBasicSuite::code = c.code;
        FailingBasicSuite::held.clear();
        FailingBasicSuite::requested.clear();
        SLInterfaceMessage message{{SL_CHECK_WORD, host().plugin(), record->globals,
                                    &FailingBasicSuite::suite}};

        EXPECT_EQ(record->entry("SP Interface", "Nothing to do", &message), c.code);

        // Acquisition stopped at the failing suite, and what was held is given back.
        EXPECT_EQ(FailingBasicSuite::requested, namesUpToIconSuite);
        for (const auto& [name, count] : FailingBasicSuite::held) EXPECT_EQ(count, 0) << name;
        EXPECT_EQ(alertsShown(), std::vector<std::string>{"Suite Loading Error: " +
                                                          std::to_string(c.code) +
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
    FailingBasicSuite::failing = "ADM Icon Suite";
    FailingBasicSuite::code = -108;
    FailingBasicSuite::held.clear();
    FailingBasicSuite::requested.clear();
    SLInterfaceMessage outer{{SL_CHECK_WORD, host().plugin(), nullptr, &FailingBasicSuite::suite}};

    // While the outer message shows its error box, the menu's Go arrives. It must not run on
    // the partial set of suites: it answers the outer failure instead of '!sel'.
    std::optional<SLErr> nested;
    bool reentered = false;
    frontEnd().setObserver([&](const sl::host::Dialog&, const sl::host::ScriptAction* action,
                               size_t) {
        if (action != nullptr || reentered) return;
        reentered = true;
        SLMenuMessage inner{{SL_CHECK_WORD, host().plugin(), nullptr, &FailingBasicSuite::suite},
                            nullptr};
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
    SLFilterMessage message{{SL_CHECK_WORD, host().plugin(), record->globals,
                             sl::host::Host::basicSuite()},
                            reinterpret_cast<SLFilterHandle>(&foreign),
                            nullptr};
    EXPECT_EQ(record->entry("AI Filter", "AI Get Parameters", &message), 0);
    EXPECT_EQ(message.parameters, nullptr);
    EXPECT_TRUE(shown().empty());
}

}  // namespace
}  // namespace stormlace::test
