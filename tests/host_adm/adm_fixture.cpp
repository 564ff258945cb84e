/*
 * Builds the world a dialog test runs in: two dialogs, some strings and an icon group in memory,
 * served by a real manager to one fake plug-in. The suites call plain function pointers, which
 * carry no object, so the static procedures reach the running test through `current`, set in SetUp
 * and cleared in TearDown. A test hands a body to runDialog or runScripted; initProc runs it, and
 * the recording procedures add to `calls` before running the test's own hook. Suite calls work
 * through services().dialogs, so the manager has to be installed there before a test uses them.
 */
#include "adm_fixture.h"

namespace sl::host::testing {

namespace {
char pluginToken;  // its address is the fake plug-in's reference
}

AdmTest* AdmTest::current = nullptr;

void AdmTest::SetUp() {
    current = this;
    manager.headless().setKeepTranscript(true);  // the tests read what was shown
    plugin = reinterpret_cast<SLPluginRef>(&pluginToken);

    DialogTemplate empty;
    empty.id = kEmptyDialog;
    empty.title = "Empty";
    empty.width = 200;
    empty.height = 100;
    resources.dialogs.push_back(empty);

    DialogTemplate buttons;
    buttons.id = kButtonsDialog;
    buttons.title = "Buttons";
    buttons.width = 185;
    buttons.height = 92;
    buttons.font = "MS Sans Serif";
    buttons.fontSize = 8;
    buttons.items = {
        {1, "defbutton", "OK", {127, 65, 177, 79}},
        {2, "button", "Cancel", {70, 65, 120, 79}},
        {3, "static", "Message", {43, 12, 169, 40}},
        {4, "frame", "", {10, 10, 28, 30}},
    };
    resources.dialogs.push_back(buttons);

    // Offset 3 is left out while offset 4 holds an empty string, so tests can tell a missing
    // string from an empty one.
    resources.strings = {{kStringList + 0, "zero"},
                         {kStringList + 1, "one"},
                         {kStringList + 2, "caf\xC3\xA9"},
                         {kStringList + 4, ""}};
    resources.iconGroups = {16051};

    // A reference other than `plugin`, null included, gets no resources; tests use this to see
    // unknown plug-ins refused.
    manager.setResourceLookup([this](SLPluginRef ref) -> const PluginResources* {
        return ref == plugin ? &resources : nullptr;
    });
    services().dialogs = &manager;

    basic = findSuite<SLADMBasicSuiteV2>(SL_ADM_BASIC_SUITE, SL_ADM_BASIC_SUITE_VERSION);
    dialogs = findSuite<SLADMDialogSuiteV3>(SL_ADM_DIALOG_SUITE, SL_ADM_DIALOG_SUITE_VERSION);
    items = findSuite<SLADMItemSuiteV4>(SL_ADM_ITEM_SUITE, SL_ADM_ITEM_SUITE_VERSION);
    icons = findSuite<SLADMIconSuiteV1>(SL_ADM_ICON_SUITE, SL_ADM_ICON_SUITE_VERSION);
    notifiers =
        findSuite<SLADMNotifierSuiteV1>(SL_ADM_NOTIFIER_SUITE, SL_ADM_NOTIFIER_SUITE_VERSION);
    lists = findSuite<SLADMListSuiteV1>(SL_ADM_LIST_SUITE, SL_ADM_LIST_SUITE_VERSION);
    entries = findSuite<SLADMEntrySuiteV2>(SL_ADM_ENTRY_SUITE, SL_ADM_ENTRY_SUITE_VERSION);
    trackers = findSuite<SLADMTrackerSuiteV1>(SL_ADM_TRACKER_SUITE, SL_ADM_TRACKER_SUITE_VERSION);
    ASSERT_TRUE(basic && dialogs && items && icons && notifiers && lists && entries && trackers);
}

void AdmTest::TearDown() {
    // A dialog still open here would mean that a Modal call returned without closing it.
    EXPECT_EQ(manager.openDialogs(), 0u);
    EXPECT_EQ(manager.liveHandles(), 0u) << "references outlived their dialog";
    services().dialogs = nullptr;
    current = nullptr;
}

int32_t AdmTest::runDialog(int32_t id, std::function<SLErr(SLDialogRef)> body, SLUserData data) {
    // Kept in a member because initProc, a static function, must find it during Modal. An empty
    // body is allowed and counts as success.
    init = std::move(body);
    return dialogs->Modal(plugin, "Test Dialog", id, SL_DIALOG_MODAL, &AdmTest::initProc, data);
}

int32_t AdmTest::runScripted(int32_t id, const std::string& script,
                             std::function<SLErr(SLDialogRef)> body) {
    auto parsed = parseDialogScript(script);
    if (!parsed) ADD_FAILURE() << parsed.error().what();
    // ADD_FAILURE does not stop the test, so a script that fails to parse is replaced by an empty
    // one and the dialog still runs.
    manager.headless().setScript(parsed ? std::move(parsed).value() : DialogScript{});
    return runDialog(id, std::move(body));
}

SLErr SLAPI AdmTest::initProc(SLDialogRef dialog) {
    current->calls.push_back(Call("init"));
    return current->init ? current->init(dialog) : SL_ERR_NONE;
}

void SLAPI AdmTest::recordingNotify(SLItemRef item, SLNotifierRef notifier) {
    AdmTest& t = *current;
    Call call("notify", t.items->GetID(item));
    call.notifier =
        t.notifiers->IsNotifierType(notifier, SL_NOTIFY_USER_CHANGED) ? "user changed" : "other";
    call.value = static_cast<double>(t.items->GetFloatValue(item));
    t.calls.push_back(call);
    // The hook comes after the push, so it already finds its own call at the end of `calls`.
    if (t.afterNotify) t.afterNotify(item, notifier);
}

void SLAPI AdmTest::defaultingNotify(SLItemRef item, SLNotifierRef notifier) {
    recordingNotify(item, notifier);
    current->items->DefaultNotify(item, notifier);
}

SLBool SLAPI AdmTest::recordingTrack(SLItemRef item, SLTrackerRef tracker) {
    AdmTest& t = *current;
    Call call("track", t.items->GetID(item));
    call.modifiers = t.trackers->GetModifiers(tracker);
    // A null tracker stands for the current event, so both views are recorded for the test to
    // compare.
    call.currentModifiers = t.trackers->GetModifiers(nullptr);
    EXPECT_EQ(t.trackers->GetPoint(tracker, &call.point), SL_ERR_NONE);
    EXPECT_EQ(t.trackers->GetPoint(nullptr, &call.currentPoint), SL_ERR_NONE);
    t.calls.push_back(call);
    if (t.afterTrack) t.afterTrack(item, tracker);
    return 1;
}

void SLAPI AdmTest::recordingDestroy(SLDialogRef dialog) {
    AdmTest& t = *current;
    Call call("destroy");
    call.result = t.dialogs->GetModalResult(dialog);
    t.calls.push_back(call);
    if (t.afterDestroy) t.afterDestroy(dialog);
}

SLItemRef AdmTest::create(SLDialogRef dialog, int32_t id, const char* type, SLRect bounds) {
    // A refusal marks the test failed but still returns null, so the caller's body goes on with
    // it.
    SLItemRef item = dialogs->CreateItem(dialog, id, type, &bounds, nullptr, nullptr);
    EXPECT_NE(item, nullptr) << "creating item " << id << " of type " << type;
    return item;
}

std::vector<std::string> AdmTest::callNames() const {
    std::vector<std::string> names;
    for (const Call& call : calls) {
        // Id 0 means no item: a press on item 80 reads "notify 80", while a dialog's set-up reads
        // just "init".
        names.push_back(call.item ? call.what + " " + std::to_string(call.item) : call.what);
    }
    return names;
}

}  // namespace sl::host::testing
