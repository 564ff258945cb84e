#include "shell_session.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "adm/dialog_manager.h"
#include "loader/plugin_registry.h"

namespace stormlace::test {

const std::vector<std::string>& suiteOrder() {
    static const std::vector<std::string> order = {
        "SP Blocks Suite 2",        "SP Access Suite 3",
        "AI MdMemory Suite 1",      "AI Real Math Suite 1",
        "AI Art Suite 9",           "AI User Suite 5",
        "AI Document Suite 7",      "AI Document View Suite 7",
        "AI Undo Suite 4",          "AI Path Suite 4",
        "AI Path Style Suite 5",    "AI Random Suite 3",
        "AI Tag Suite 2",           "AI Transform Art Suite 1",
        "AI Swatch List Suite 4",   "AI Blend Style Suite 2",
        "AI Art Style Suite 3",     "AI Symbol Suite 1",
        "AI Envelope Suite 1",      "AI Shape Construction Suite 4",
        "AI Layer Suite 9",         "AI Matching Art Suite 4",
        "AI Menu Suite 7",          "AI Filter Suite 2",
        "ADM Basic Suite 2",        "ADM Dialog Suite 3",
        "ADM Item Suite 4",         "ADM Icon Suite 1",
        "ADM Notifier Suite 1",     "ADM List Suite 1",
        "ADM Entry Suite 2",        "ADM Tracker Suite 1",
    };
    return order;
}

namespace {

// Words of a fresh record in order; "not set" words are 0 in a fresh (zeroed) handle.
struct DefaultWord {
    bool real;
    double value;
};

constexpr DefaultWord kDefaults[] = {
    {false, 0},   {false, 0},  {false, 0},  {false, 0},   {false, 0},   {false, 1},
    {false, 0},   {false, 0},  {false, 0},  {false, 0},   {false, 0},   {false, 1},
    {true, 100},  {true, 2},   {true, 12},  {true, 2},    {true, 12},   {true, 70},
    {true, 70},   {true, 100}, {true, 100}, {true, 0},    {true, 0},    {true, 0},
    {true, 0},    {true, 0},   {true, 100}, {true, 0},    {true, 10},   {true, 40},
    {true, 0},    {true, 0},   {true, 100}, {false, 0},   {false, 0},   {false, 0},
    {false, 2},   {false, 0},  {false, 30}, {false, 1},   {false, 0},   {false, 0},
    {false, 0},   {false, 0},  {false, 0},  {false, 2},   {false, 0},   {false, 0},
    {false, 2},   {false, 0},  {false, 0},  {false, 0},   {false, 0},   {false, 0},
    {false, 0},   {false, 0},  {false, 0},
};
static_assert(std::size(kDefaults) * 4 == sizeof(FilterParams));

}  // namespace

FilterParams defaultRecord() {
    uint32_t words[std::size(kDefaults)];
    for (size_t i = 0; i < std::size(kDefaults); ++i) {
        if (kDefaults[i].real) {
            const auto value = static_cast<float>(kDefaults[i].value);
            std::memcpy(&words[i], &value, 4);
        } else {
            words[i] = static_cast<uint32_t>(static_cast<int32_t>(kDefaults[i].value));
        }
    }
    FilterParams record;
    std::memcpy(&record, words, sizeof record);
    return record;
}

std::vector<uint8_t> bytesOf(const FilterParams& record) {
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

FilterParams recordFrom(const std::vector<uint8_t>& bytes) {
    FilterParams record{};
    EXPECT_EQ(bytes.size(), sizeof record);
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    return record;
}

void ShellTest::SetUp() {
    host_ = std::make_unique<sl::host::Host>();
    std::string error;
    ASSERT_TRUE(host_->loadPlugin(STORMLACE_PLUGIN_PATH, error)) << error;
}

void ShellTest::TearDown() {
    if (!host_) return;
    host_->restoreSuites();
    host_->injectAllocationFailure(-1);
    host_->setAcquireHook(nullptr);
    frontEnd().setObserver(nullptr);
    frontEnd().clearScript();
    sl::host::PluginRecord* record = host_->pluginRecord();
    if (record != nullptr && record->started && record->loaded()) {
        EXPECT_EQ(host_->shutdown(), 0);
    }
    for (const std::string& problem : host_->ledger().closingProblems())
        ADD_FAILURE() << "ledger: " << problem;
    host_.reset();
}

sl::host::HeadlessFrontEnd& ShellTest::frontEnd() { return host_->dialogs().headless(); }

const std::vector<sl::host::ShownEvent>& ShellTest::shown() { return frontEnd().transcript(); }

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
    if (record == nullptr) {
        ADD_FAILURE() << "no message recorded";
        static const sl::host::MessageRecord none;
        return none;
    }
    return *record;
}

std::string itemText(const sl::host::DialogSnapshot& dialog, int32_t id) {
    const sl::host::ItemSnapshot* item = dialog.item(id);
    return item != nullptr ? item->text : "<no item " + std::to_string(id) + ">";
}

}  // namespace stormlace::test
