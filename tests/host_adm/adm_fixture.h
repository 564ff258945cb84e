// Shared set-up of the dialog manager tests: a DialogManager installed in services(), a fake
// plug-in with resources of its own, the suites looked up by name and version in
// admSuites(), and a recorder for the procedures the tests attach.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "core/host_services.h"
#include "core/suite_entry.h"
#include "resources/plugin_resources.h"

namespace sl::host::testing {

template <typename Suite>
const Suite* findSuite(const char* name, int32_t version) {
    for (const SuiteEntry& entry : admSuites()) {
        if (std::strcmp(entry.name, name) == 0 && entry.version == version) {
            return static_cast<const Suite*>(entry.suite);
        }
    }
    return nullptr;
}

// What the procedures saw, in order.
struct Call {
    explicit Call(std::string whatHappened, int32_t itemId = 0)
        : what(std::move(whatHappened)), item(itemId) {}
    std::string what;               // "notify", "track", "destroy", "init"
    int32_t item = 0;               // item id (0 for dialog procedures)
    std::string notifier;           // notify: whether the notifier is of the user-changed type
    double value = 0.0;             // notify: the item's float value at the call
    uint32_t modifiers = 0;         // track: modifiers of the given tracker
    uint32_t currentModifiers = 0;  // track: modifiers of the current event (null tracker)
    SLPoint point{};                // track: point of the given tracker
    SLPoint currentPoint{};         // track: point of the current event (null tracker)
    int32_t result = 0;             // destroy: the modal result
};

class AdmTest : public ::testing::Test {
public:
    static AdmTest* current;

    void SetUp() override;
    void TearDown() override;

    // Runs dialog `id` of the fake plug-in with `init` as its init procedure body.
    int32_t runDialog(int32_t id, std::function<SLErr(SLDialogRef)> init,
                      SLUserData data = nullptr);
    // Runs dialog `id` after giving the headless front end `script` (JSON).
    int32_t runScripted(int32_t id, const std::string& script,
                        std::function<SLErr(SLDialogRef)> init);

    // Procedures that record what they see and then run the test's extra step, if any.
    static SLErr SLAPI initProc(SLDialogRef dialog);
    static void SLAPI recordingNotify(SLItemRef item, SLNotifierRef notifier);
    static void SLAPI defaultingNotify(SLItemRef item, SLNotifierRef notifier);
    static SLBool SLAPI recordingTrack(SLItemRef item, SLTrackerRef tracker);
    static void SLAPI recordingDestroy(SLDialogRef dialog);

    // Creates an item through the suite, failing the test when it is refused.
    SLItemRef create(SLDialogRef dialog, int32_t id, const char* type,
                     SLRect bounds = {0, 0, 10, 10});
    std::vector<std::string> callNames() const;

    DialogManager manager;
    PluginResources resources;
    SLPluginRef plugin = nullptr;
    std::function<SLErr(SLDialogRef)> init;
    std::function<void(SLItemRef, SLNotifierRef)> afterNotify;
    std::function<void(SLItemRef, SLTrackerRef)> afterTrack;
    std::function<void(SLDialogRef)> afterDestroy;
    std::vector<Call> calls;

    const SLADMBasicSuiteV2* basic = nullptr;
    const SLADMDialogSuiteV3* dialogs = nullptr;
    const SLADMItemSuiteV4* items = nullptr;
    const SLADMIconSuiteV1* icons = nullptr;
    const SLADMNotifierSuiteV1* notifiers = nullptr;
    const SLADMListSuiteV1* lists = nullptr;
    const SLADMEntrySuiteV2* entries = nullptr;
    const SLADMTrackerSuiteV1* trackers = nullptr;
};

// Resource ids of the fake plug-in.
constexpr int32_t kEmptyDialog = 100;    // no items, 200 x 100 units
constexpr int32_t kButtonsDialog = 200;  // item 1 "OK", item 2 "Cancel", item 3 static text
constexpr int32_t kStringList = 1000;

}  // namespace sl::host::testing
