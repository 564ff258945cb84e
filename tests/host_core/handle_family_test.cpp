// Every family of handles a plug-in is given, each through its suite: art, views, swatches,
// filters, menu items, the six kinds of dialog objects and plug-ins. Each entry must accept
// its own live handle and refuse every bad one: null, forged values, a stale handle, a live
// handle of another table of the same kind (foreign) and the live handle of every other kind.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "adm/dialog_script.h"
#include "core/document.h"
#include "core/filter_registry.h"
#include "core/handle_table.h"
#include "core/host_services.h"
#include "core/memory.h"
#include "core/random_source.h"
#include "core/suite_entry.h"
#include "loader/plugin_registry.h"
#include "resources/plugin_resources.h"

namespace sl::host {
namespace {

// Searches in order and returns the first entry whose name and version both match, or null when
// none does. The cast from the untyped suite pointer is unchecked, so T has to be the struct that
// belongs to that name and version.
template <class T>
const T* findSuite(std::span<const SuiteEntry> suites, const char* name, int32_t version) {
    for (const SuiteEntry& e : suites)
        if (std::strcmp(e.name, name) == 0 && e.version == version)
            return static_cast<const T*>(e.suite);
    return nullptr;
}

// Ties the template pushed in SetUp to the Modal call in runDialog; both have to use the same id.
constexpr int32_t kDialogId = 100;
// The script text in runDialog spells this id out as 80, so changing one means changing the other.
constexpr int32_t kButton = 80;
// The leading byte is the length of the text: 4 for "Test", 5 for "Probe". A \x escape takes in
// all hex digits that follow it, so a text beginning with 0-9 or A-F would need its literal split
// after the count.
const unsigned char kCategory[] = "\x04Test";
const unsigned char kTitle[] = "\x05Probe";

class HandleFamilies : public ::testing::Test {
public:
    // The dialog callbacks below are static functions whose parameters carry no fixture, so they
    // reach the running one through this pointer. SetUp sets it and TearDown clears it.
    static HandleFamilies* current;

    // One row per kind: the entry that takes it, answering whether it refused `handle`.
    struct Family {
        const char* name;
        HandleKind kind;
        // True means refused. Rows whose entry returns an error compare it with SL_ERR_BAD_HANDLE,
        // so any other error counts as accepted; the list, entry and notifier rows read a sentinel
        // result instead.
        std::function<bool(void*)> refuses;
    };

    void SetUp() override {
        current = this;
        // Filled by position, so this order has to follow the member order of HostServices.
        services() = HostServices{&doc, &random, &memory, &filters, &dialogs, &plugins};
        art = findSuite<SLArtSuiteV9>(coreSuites(), SL_ART_SUITE, SL_ART_SUITE_VERSION);
        views = findSuite<SLDocumentViewSuiteV7>(coreSuites(), SL_DOCUMENT_VIEW_SUITE,
                                                 SL_DOCUMENT_VIEW_SUITE_VERSION);
        swatches = findSuite<SLSwatchListSuiteV4>(coreSuites(), SL_SWATCH_LIST_SUITE,
                                                  SL_SWATCH_LIST_SUITE_VERSION);
        filterSuite =
            findSuite<SLFilterSuiteV2>(coreSuites(), SL_FILTER_SUITE, SL_FILTER_SUITE_VERSION);
        menus = findSuite<SLMenuSuiteV7>(coreSuites(), SL_MENU_SUITE, SL_MENU_SUITE_VERSION);
        dialogSuite = findSuite<SLADMDialogSuiteV3>(admSuites(), SL_ADM_DIALOG_SUITE,
                                                    SL_ADM_DIALOG_SUITE_VERSION);
        items =
            findSuite<SLADMItemSuiteV4>(admSuites(), SL_ADM_ITEM_SUITE, SL_ADM_ITEM_SUITE_VERSION);
        lists =
            findSuite<SLADMListSuiteV1>(admSuites(), SL_ADM_LIST_SUITE, SL_ADM_LIST_SUITE_VERSION);
        entries = findSuite<SLADMEntrySuiteV2>(admSuites(), SL_ADM_ENTRY_SUITE,
                                               SL_ADM_ENTRY_SUITE_VERSION);
        notifiers = findSuite<SLADMNotifierSuiteV1>(admSuites(), SL_ADM_NOTIFIER_SUITE,
                                                    SL_ADM_NOTIFIER_SUITE_VERSION);
        trackers = findSuite<SLADMTrackerSuiteV1>(admSuites(), SL_ADM_TRACKER_SUITE,
                                                  SL_ADM_TRACKER_SUITE_VERSION);
        access =
            findSuite<SLAccessSuiteV3>(loaderSuites(), SL_ACCESS_SUITE, SL_ACCESS_SUITE_VERSION);
        // A fatal failure here makes the test framework skip the test body, so no test runs with a
        // null suite pointer; TearDown still runs.
        ASSERT_TRUE(art && views && swatches && filterSuite && menus && dialogSuite && items &&
                    lists && entries && notifiers && trackers && access);

        PluginRecord& record = plugins.add(std::make_unique<PluginRecord>());
        record.fileName = "Probe.so";
        plugin = record.ref;
        DialogTemplate empty;
        empty.id = kDialogId;
        empty.title = "Probe";
        empty.width = 200;
        empty.height = 100;
        resources.dialogs.push_back(empty);
        // Answers only for the ref made above. It hands out the address of a fixture member, so
        // `resources` has to stay in place while dialogs run.
        dialogs.setResourceLookup([this](SLPluginRef ref) -> const PluginResources* {
            return ref == plugin ? &resources : nullptr;
        });
        // Whatever point it is given, the mapper answers {1, 1}.
        dialogs.headless().setViewMapper([](SLRealPoint) {
            return std::optional<SLPoint>(SLPoint{1, 1});
        });
    }
    // The services hold plain addresses of fixture members, which are destroyed after TearDown, so
    // the global has to let go of them first.
    void TearDown() override {
        services() = HostServices{};
        current = nullptr;
    }

    // Builds the rows afresh on each call. The lambdas copy `bad`, a local that is gone once this
    // returns, and read the suite pointers through `this`, so they must not outlive the fixture.
    std::vector<Family> families() const {
        auto bad = [](SLErr e) { return e == SL_ERR_BAD_HANDLE; };
        return {
            {"art", HandleKind::Art,
             [=, this](void* h) {
                 int32_t type = 0;
                 return bad(art->GetArtType(static_cast<SLArtHandle>(h), &type));
             }},
            {"view", HandleKind::View,
             [=, this](void* h) {
                 SLReal zoom = 0;
                 return bad(views->GetDocumentViewZoom(static_cast<SLDocumentView>(h), &zoom));
             }},
            {"swatch", HandleKind::Swatch,
             [=, this](void* h) {
                 SLColour colour{};
                 return bad(swatches->GetSwatchColour(static_cast<SLSwatchRef>(h), &colour));
             }},
            {"filter", HandleKind::Filter,
             [=, this](void* h) {
                 SLMemHandle parameters = nullptr;
                 return bad(
                     filterSuite->GetFilterParameters(static_cast<SLFilterHandle>(h), &parameters));
             }},
            {"menu item", HandleKind::MenuItem,
             [=, this](void* h) {
                 char text[16];
                 return bad(
                     menus->GetMenuItemText(static_cast<SLMenuItemHandle>(h), text, sizeof text));
             }},
            {"dialog", HandleKind::Dialog,
             [=, this](void* h) {
                 return bad(dialogSuite->SetUserData(static_cast<SLDialogRef>(h), nullptr));
             }},
            {"item", HandleKind::Item,
             [=, this](void* h) { return bad(items->Show(static_cast<SLItemRef>(h), 1)); }},
            {"list", HandleKind::List,  // the live list holds one entry
             [=, this](void* h) { return lists->NumberOfEntries(static_cast<SLListRef>(h)) == 0; }},
            {"entry", HandleKind::Entry,
             [=, this](void* h) { return entries->GetIndex(static_cast<SLEntryRef>(h)) == -1; }},
            {"notifier", HandleKind::Notifier,
             [=, this](void* h) {
                 // There is no error code here: null stands for refusal. The live notifier passes
                 // because it comes from the button's notification and so has an item to name.
                 return notifiers->GetItem(static_cast<SLNotifierRef>(h)) == nullptr;
             }},
            {"tracker", HandleKind::Tracker,
             [=, this](void* h) {
                 SLPoint p{};
                 return bad(trackers->GetPoint(static_cast<SLTrackerRef>(h), &p));
             }},
            {"plug-in", HandleKind::Plugin,
             [=, this](void* h) {
                 const char* name = nullptr;
                 return bad(access->GetPluginFileName(static_cast<SLPluginRef>(h), &name));
             }},
        };
    }

    // Every misuse of every family whose live handle exists now (notifiers and trackers live
    // only in their own callbacks).
    void checkEveryFamily() {
        // Only its address matters: a real, readable address that no table gave out as a handle.
        int local = 0;
        for (const Family& f : families()) {
            // Skips a kind without a live handle silently; the counts in `checked` are what reveal
            // a family that was skipped on every pass.
            if (!live.count(f.kind)) continue;
            SCOPED_TRACE(f.name);
            void* own = live.at(f.kind);
            EXPECT_FALSE(f.refuses(own)) << "its own live handle";
            if (f.kind != HandleKind::Tracker) {  // a null tracker names the current event
                EXPECT_TRUE(f.refuses(nullptr)) << "null";
            }
            EXPECT_TRUE(f.refuses(&local)) << "an address";
            EXPECT_TRUE(f.refuses(reinterpret_cast<void*>(uintptr_t{1}))) << "a small integer";
            const unsigned slotBits = sizeof(void*) >= 8 ? 24 : 18;  // the generation sits above
            // Adding one unit just above the slot bits leaves the slot number alone. With 24 slot
            // bits the step is 0x1000000, so a handle whose low 24 bits are 5 still has 5 there
            // and differs only higher up.
            EXPECT_TRUE(f.refuses(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(own) +
                                                          (uintptr_t{1} << slotBits))))
                << "its generation bits changed";
            // View has no stale handle, and that family goes without this check.
            if (stale.count(f.kind)) {
                EXPECT_TRUE(f.refuses(stale.at(f.kind))) << "stale";
            }
            // Made anew for each family so that the handle always comes from a first slot. One
            // table shared by the whole loop would give later families later slots, and a refusal
            // could then rest on the slot number alone.
            HandleTable other;  // its first slot, as the owner of `own` made its first
            EXPECT_TRUE(f.refuses(other.handle(other.add(f.kind)))) << "foreign";
            // With eleven kinds live, as in a callback of the second dialog, each family meets ten
            // handles of other kinds, 110 refusals in one pass.
            for (const auto& [kind, handle] : live) {
                if (kind != f.kind) {
                    EXPECT_TRUE(f.refuses(handle)) << "wrong kind " << static_cast<int>(kind);
                }
            }
            // Counts passes, not successes: failed expectations above are not fatal, so the family
            // still counts as checked.
            ++checked[f.kind];
        }
    }

    // A dialog with a spin field, a popup with one entry and a button that notifies and
    // tracks, driven by a script that presses and drags the button.
    void runDialog(std::function<void(SLDialogRef)> atInit) {
        // Kept in a member because init, a static callback, is what runs it.
        initStep = std::move(atInit);
        auto script = parseDialogScript(R"([{"press": 80}, {"drag": 80, "to": [0, 0]}])");
        // A fatal failure leaves only this helper, and the test goes on after the call. No dialog
        // has run then, so `adm` and `lastOf` keep what they held before.
        ASSERT_TRUE(script.ok());
        dialogs.headless().setScript(std::move(script).value());
        // The test counts on the dialog being over when this returns, since it then files the
        // handles in `adm` as stale.
        dialogSuite->Modal(plugin, "Probe", kDialogId, SL_DIALOG_MODAL, &HandleFamilies::init,
                           nullptr);
    }

    static SLErr SLAPI init(SLDialogRef d) {
        HandleFamilies& t = *current;
        SLRect r{0, 0, 10, 10};
        SLItemRef field = t.dialogSuite->CreateItem(d, 9, SL_ITEM_SPIN_EDIT, &r, nullptr, nullptr);
        SLItemRef popup =
            t.dialogSuite->CreateItem(d, 46, SL_ITEM_POPUP_LIST, &r, nullptr, nullptr);
        SLItemRef button =
            t.dialogSuite->CreateItem(d, kButton, SL_ITEM_TEXT_PUSH_BUTTON, &r, nullptr, nullptr);
        SLListRef list = t.items->GetList(popup);
        // The rows for list and entry need this entry: a live but empty list would answer 0, which
        // `refuses` reads as a refusal.
        SLEntryRef entry = t.lists->InsertEntry(list, 0);
        t.items->SetNotifyProc(button, &HandleFamilies::notified);
        t.items->SetTrackProc(button, &HandleFamilies::tracked);
        // Replaces the whole map, so nothing of an earlier dialog stays in it. The test therefore
        // has to copy the first dialog's handles out before it runs the second.
        t.adm = {{HandleKind::Dialog, d},
                 {HandleKind::Item, field},
                 {HandleKind::List, list},
                 {HandleKind::Entry, entry}};
        if (t.initStep) t.initStep(d);
        return SL_ERR_NONE;
    }
    static void SLAPI notified(SLItemRef, SLNotifierRef notifier) {
        current->inCallback(HandleKind::Notifier, notifier);
    }
    static SLBool SLAPI tracked(SLItemRef, SLTrackerRef tracker) {
        current->inCallback(HandleKind::Tracker, tracker);
        return 1;
    }
    // The handle is in `adm` only while the step runs, so the step sees it as live and the map is
    // back to the dialog's four objects afterwards. `lastOf` keeps the value for later use as a
    // stale handle; repeated calls overwrite it.
    void inCallback(HandleKind kind, void* handle) {
        adm[kind] = handle;
        if (callbackStep) callbackStep();
        adm.erase(kind);  // it dies when the callback returns
        lastOf[kind] = handle;
    }

    Document doc;
    RandomSource random;
    Memory memory;
    FilterRegistry filters;
    DialogManager dialogs;
    PluginRegistry plugins;
    PluginResources resources;
    SLPluginRef plugin = nullptr;

    const SLArtSuiteV9* art = nullptr;
    const SLDocumentViewSuiteV7* views = nullptr;
    const SLSwatchListSuiteV4* swatches = nullptr;
    const SLFilterSuiteV2* filterSuite = nullptr;
    const SLMenuSuiteV7* menus = nullptr;
    const SLADMDialogSuiteV3* dialogSuite = nullptr;
    const SLADMItemSuiteV4* items = nullptr;
    const SLADMListSuiteV1* lists = nullptr;
    const SLADMEntrySuiteV2* entries = nullptr;
    const SLADMNotifierSuiteV1* notifiers = nullptr;
    const SLADMTrackerSuiteV1* trackers = nullptr;
    const SLAccessSuiteV3* access = nullptr;

    // One handle per kind in each map. `live` holds the six core kinds, and the dialog's kinds
    // join it only during a check.
    std::map<HandleKind, void*> live, stale;
    std::map<HandleKind, void*> adm;     // the running dialog's objects
    std::map<HandleKind, void*> lastOf;  // the last notifier and tracker seen
    std::map<HandleKind, int> checked;
    std::function<void(SLDialogRef)> initStep;
    // Empty during the first dialog, whose callbacks therefore only record handles and check
    // nothing.
    std::function<void()> callbackStep;
};

HandleFamilies* HandleFamilies::current = nullptr;

TEST_F(HandleFamilies, EveryKindRefusesEveryBadHandleThroughItsSuite) {
    // Live handles of the core families and the plug-in.
    SLArtHandle path = nullptr, gone = nullptr;
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &path), SL_ERR_NONE);
    // Made after `path` and disposed at once, so a dead art handle exists beside a live one from
    // the same document.
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &gone), SL_ERR_NONE);
    ASSERT_EQ(art->DisposeArt(gone), SL_ERR_NONE);
    SLDocumentView view = nullptr;
    ASSERT_EQ(views->GetNthDocumentView(0, &view), SL_ERR_NONE);
    // Both positions are taken before the palette is replaced. With five positions left, 3 still
    // exists and its handle has to stay good, while 10 is past the end.
    SLSwatchRef swatch = swatches->GetNthSwatch(nullptr, 3);
    SLSwatchRef beyond = swatches->GetNthSwatch(nullptr, 10);
    doc.setPalette({{"One", {}}, {"Two", {}}, {"Three", {}}});  // five positions now
    const SLFilterMenuData menu{kCategory, kTitle};
    SLFilterHandle filter = nullptr, removedFilter = nullptr;
    ASSERT_EQ(filterSuite->AddFilter(plugin, "Probe", &menu, 0, &filter), SL_ERR_NONE);
    // A second plug-in owns the filter that is to go, so removing by owner leaves the first
    // plug-in's filter and menu item live.
    PluginRecord& other = plugins.add(std::make_unique<PluginRecord>());
    ASSERT_EQ(filterSuite->AddFilter(other.ref, "Probe", &menu, 0, &removedFilter), SL_ERR_NONE);
    SLMenuItemHandle item = nullptr, removedItem = nullptr;
    ASSERT_EQ(filterSuite->GetFilterMenuItem(filter, &item), SL_ERR_NONE);
    // Has to be asked for while the filter still exists; afterwards its handle would be refused.
    ASSERT_EQ(filterSuite->GetFilterMenuItem(removedFilter, &removedItem), SL_ERR_NONE);
    filters.removeFilters(other.ref, &memory);
    // Copied out first because `other` refers to a record the registry owns, and must not be read
    // once that record is removed.
    SLPluginRef removedPlugin = other.ref;
    ASSERT_TRUE(plugins.remove(removedPlugin));

    live = {{HandleKind::Art, path},      {HandleKind::View, view},
            {HandleKind::Swatch, swatch}, {HandleKind::Filter, filter},
            {HandleKind::MenuItem, item}, {HandleKind::Plugin, plugin}};
    stale = {{HandleKind::Art, gone},
             {HandleKind::Swatch, beyond},  // a position the list no longer has
             {HandleKind::Filter, removedFilter},
             {HandleKind::MenuItem, removedItem},
             {HandleKind::Plugin, removedPlugin}};
    // Views never go away: a document keeps its one view, so no view handle is ever stale.

    // A first dialog leaves stale dialog objects, notifier and tracker behind.
    runDialog([&](SLDialogRef) {});
    for (const auto& [kind, handle] : adm) stale[kind] = handle;
    // `at` throws if the first dialog never notified or never tracked, so the test fails here
    // instead of going on with a missing stale handle.
    stale[HandleKind::Notifier] = lastOf.at(HandleKind::Notifier);
    stale[HandleKind::Tracker] = lastOf.at(HandleKind::Tracker);

    // In the second, every family is checked while its handles live: the notifier inside
    // the notification, the tracker inside the tracking call.
    callbackStep = [&] {
        // In a callback `adm` holds five handles, the dialog's four and the current notifier or
        // tracker, which makes 6 + 5 = 11 live kinds. Putting `live` back matters: insert does not
        // overwrite, so a notifier left in it would be tested as live in the tracking call, when
        // it is already dead.
        std::map<HandleKind, void*> core = live;
        live.insert(adm.begin(), adm.end());
        checkEveryFamily();
        live = core;
    };
    runDialog([&](SLDialogRef) {});
    // Notifier and tracker are never live together, so no single pass covers all twelve families.
    // Indexing gives 0 for a family never reached, which fails here.
    for (const Family& f : families()) EXPECT_GE(checked[f.kind], 1) << f.name << " never checked";
}

}  // namespace
}  // namespace sl::host
