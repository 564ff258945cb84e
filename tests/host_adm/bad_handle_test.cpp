// Every operation that takes a reference, given a null, foreign, stale or wrong-kind one:
// an error code or the operation's neutral result, and no change to any live object.
#include <gmock/gmock.h>

#include <map>

#include "adm_fixture.h"

namespace sl::host::testing {
namespace {

// The kinds of reference the suites hand out. It says which kind a row takes and also keys the
// maps of live and stale references.
enum class Ref { Dialog, Item, List, Entry, Notifier, Tracker };

// One suite operation with the check that it turned down the reference passed to it. `refused`
// takes an untyped pointer so that the same row can be fed null, a foreign address, another kind
// or a stale reference.
struct Row {
    const char* name;
    Ref takes;
    std::function<bool(const AdmTest&, void*)> refused;  // true when the bad reference is refused
};

// Builds the table with a row per operation. Setters must answer SL_ERR_BAD_HANDLE; getters have
// no error code, so their neutral result is checked: null, 0, an empty text, SL_FONT_DEFAULT, or
// -1 for an entry's index, where 0 would be a real position. The one-letter lambdas cast the
// untyped pointer to the type the suite expects. The rows capture by copy, because they are called
// long after this function has returned. A new operation that takes a reference needs a row here
// to be covered.
std::vector<Row> rows() {
    auto D = [](void* h) { return static_cast<SLDialogRef>(h); };
    auto I = [](void* h) { return static_cast<SLItemRef>(h); };
    auto L = [](void* h) { return static_cast<SLListRef>(h); };
    auto E = [](void* h) { return static_cast<SLEntryRef>(h); };
    auto N = [](void* h) { return static_cast<SLNotifierRef>(h); };
    auto T = [](void* h) { return static_cast<SLTrackerRef>(h); };
    constexpr SLErr bad = SL_ERR_BAD_HANDLE;
    // A valid rectangle, so that a refusal can come from the reference and not from the bounds.
    // The rows that use it hold their own copy.
    SLRect r{0, 0, 1, 1};
    return {
        {"GetUserData", Ref::Dialog,
         [=](const AdmTest& t, void* h) { return t.dialogs->GetUserData(D(h)) == nullptr; }},
        {"SetUserData", Ref::Dialog,
         [=](const AdmTest& t, void* h) { return t.dialogs->SetUserData(D(h), h) == bad; }},
        {"GetBoundsRect", Ref::Dialog,
         [=](const AdmTest& t, void* h) {
             SLRect b{};
             return t.dialogs->GetBoundsRect(D(h), &b) == bad;
         }},
        {"SetBoundsRect", Ref::Dialog,
         [=](const AdmTest& t, void* h) { return t.dialogs->SetBoundsRect(D(h), &r) == bad; }},
        {"SetSize", Ref::Dialog,
         [=](const AdmTest& t, void* h) { return t.dialogs->SetSize(D(h), 1, 1) == bad; }},
        {"GetItem", Ref::Dialog,
         [=](const AdmTest& t, void* h) { return t.dialogs->GetItem(D(h), 9) == nullptr; }},
        {"CreateItem", Ref::Dialog,
         [=](const AdmTest& t, void* h) {
             // Nothing else in these tests uses id 77, so expectUntouched can look for it to see
             // whether an item was created after all. Type and bounds are valid, which leaves the
             // dialog reference as the reason for the null.
             return t.dialogs->CreateItem(D(h), 77, SL_ITEM_SPIN_EDIT, &r, nullptr, nullptr) ==
                    nullptr;
         }},
        {"EndModal", Ref::Dialog,
         [=](const AdmTest& t, void* h) { return t.dialogs->EndModal(D(h), 5) == bad; }},
        {"SetDestroyProc", Ref::Dialog,
         [=](const AdmTest& t, void* h) {
             return t.dialogs->SetDestroyProc(D(h), &AdmTest::recordingDestroy) == bad;
         }},
        {"GetModalResult", Ref::Dialog,
         [=](const AdmTest& t, void* h) { return t.dialogs->GetModalResult(D(h)) == 0; }},

        {"SetTrackProc", Ref::Item,
         [=](const AdmTest& t, void* h) {
             return t.items->SetTrackProc(I(h), &AdmTest::recordingTrack) == bad;
         }},
        {"DefaultTrack", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->DefaultTrack(I(h), nullptr) == 0; }},
        {"SetNotifyProc", Ref::Item,
         [=](const AdmTest& t, void* h) {
             return t.items->SetNotifyProc(I(h), &AdmTest::recordingNotify) == bad;
         }},
        {"DefaultNotify", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->DefaultNotify(I(h), nullptr) == bad; }},
        {"SendNotify", Ref::Item,
         [=](const AdmTest& t, void* h) {
             // The type is a real one, so the error has to come from the item.
             return t.items->SendNotify(I(h), SL_NOTIFY_USER_CHANGED) == bad;
         }},
        {"GetDialog", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->GetDialog(I(h)) == nullptr; }},
        {"GetList", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->GetList(I(h)) == nullptr; }},
        {"Item GetID", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->GetID(I(h)) == 0; }},
        {"Show", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->Show(I(h), 0) == bad; }},
        {"IsVisible", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->IsVisible(I(h)) == 0; }},
        {"Enable", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->Enable(I(h), 0) == bad; }},
        {"IsEnabled", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->IsEnabled(I(h)) == 0; }},
        {"SetFont", Ref::Item,
         [=](const AdmTest& t, void* h) {
             return t.items->SetFont(I(h), SL_FONT_DIALOG_BOLD) == bad;
         }},
        {"GetFont", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->GetFont(I(h)) == SL_FONT_DEFAULT; }},
        {"Item SetText", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->SetText(I(h), "x") == bad; }},
        {"Item GetText", Ref::Item,
         [=](const AdmTest& t, void* h) {
             // Filled beforehand, so the empty result shows that GetText wrote a terminator even
             // though it refused the item. A caller that ignores the length 0 then reads an empty
             // text, not leftovers.
             char b[4] = "abc";
             return t.items->GetText(I(h), b, 4) == 0 && b[0] == '\0';
         }},
        {"SetUnits", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->SetUnits(I(h), 0) == bad; }},
        {"SetPrecision", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->SetPrecision(I(h), 2) == bad; }},
        {"SetBooleanValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->SetBooleanValue(I(h), 1) == bad; }},
        {"GetBooleanValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->GetBooleanValue(I(h)) == 0; }},
        {"SetIntValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->SetIntValue(I(h), 1) == bad; }},
        {"GetIntValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->GetIntValue(I(h)) == 0; }},
        {"SetFloatValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->SetFloatValue(I(h), 1.0f) == bad; }},
        {"GetFloatValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->GetFloatValue(I(h)) == 0.0f; }},
        {"SetMinIntValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->SetMinIntValue(I(h), 1) == bad; }},
        {"SetMaxIntValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->SetMaxIntValue(I(h), 1) == bad; }},
        {"SetMinFloatValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->SetMinFloatValue(I(h), 1.0f) == bad; }},
        {"SetMaxFloatValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->SetMaxFloatValue(I(h), 1.0f) == bad; }},
        {"GetMinIntValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->GetMinIntValue(I(h)) == 0; }},
        {"GetMaxIntValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->GetMaxIntValue(I(h)) == 0; }},
        {"GetMinFloatValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->GetMinFloatValue(I(h)) == 0.0f; }},
        {"GetMaxFloatValue", Ref::Item,
         [=](const AdmTest& t, void* h) { return t.items->GetMaxFloatValue(I(h)) == 0.0f; }},

        {"InsertEntry", Ref::List,
         [=](const AdmTest& t, void* h) { return t.lists->InsertEntry(L(h), 0) == nullptr; }},
        {"IndexEntry", Ref::List,
         [=](const AdmTest& t, void* h) { return t.lists->IndexEntry(L(h), 0) == nullptr; }},
        {"GetActiveEntry", Ref::List,
         [=](const AdmTest& t, void* h) { return t.lists->GetActiveEntry(L(h)) == nullptr; }},
        {"NumberOfEntries", Ref::List,
         [=](const AdmTest& t, void* h) { return t.lists->NumberOfEntries(L(h)) == 0; }},

        {"Entry SetID", Ref::Entry,
         [=](const AdmTest& t, void* h) { return t.entries->SetID(E(h), 5) == bad; }},
        {"Entry GetID", Ref::Entry,
         [=](const AdmTest& t, void* h) { return t.entries->GetID(E(h)) == 0; }},
        {"Select", Ref::Entry,
         [=](const AdmTest& t, void* h) { return t.entries->Select(E(h), 1) == bad; }},
        {"IsSelected", Ref::Entry,
         [=](const AdmTest& t, void* h) { return t.entries->IsSelected(E(h)) == 0; }},
        {"Entry SetText", Ref::Entry,
         [=](const AdmTest& t, void* h) { return t.entries->SetText(E(h), "x") == bad; }},
        {"Entry GetText", Ref::Entry,
         [=](const AdmTest& t, void* h) {
             char b[4] = "abc";
             return t.entries->GetText(E(h), b, 4) == 0 && b[0] == '\0';
         }},
        {"GetIndex", Ref::Entry,
         [=](const AdmTest& t, void* h) { return t.entries->GetIndex(E(h)) == -1; }},

        {"IsNotifierType", Ref::Notifier,
         [=](const AdmTest& t, void* h) {
             // The type asked for is one a real notifier can have, so 0 here means the notifier
             // was refused.
             return t.notifiers->IsNotifierType(N(h), SL_NOTIFY_USER_CHANGED) == 0;
         }},
        {"Notifier GetItem", Ref::Notifier,
         [=](const AdmTest& t, void* h) { return t.notifiers->GetItem(N(h)) == nullptr; }},

        {"GetPoint", Ref::Tracker,
         [=](const AdmTest& t, void* h) {
             // The output is valid, so the error belongs to the tracker. Null is not tried on the
             // tracker rows, since it names the current event.
             SLPoint p{};
             return t.trackers->GetPoint(T(h), &p) == bad;
         }},
        {"GetModifiers", Ref::Tracker,
         [=](const AdmTest& t, void* h) { return t.trackers->GetModifiers(T(h)) == 0u; }},
    };
}

// Adds a known set of objects to an open dialog, picks references of the wrong kind from them, and
// checks afterwards that their state is unchanged. build() must run before wrongKind(), whose
// lookups throw on an empty map, and before expectUntouched(), which expects its values.
class BadHandleTest : public AdmTest {
protected:
    // Live objects of the open dialog, by kind, for wrong-kind references.
    std::map<Ref, void*> live;
    // References whose dialog or call has ended. The first run's hooks add the notifier and
    // tracker; the other four kinds are copied from `live` once that run is over.
    std::map<Ref, void*> stale;

    // Fills the dialog with one object of each lasting kind and gives them values that differ from
    // what the rows try to write. Calling it again replaces `live`, so older references must be
    // copied out first.
    void build(SLDialogRef d) {
        SLItemRef field = create(d, 9, SL_ITEM_SPIN_EDIT);
        // The value rows write 1, so a write that got through to this field would show as
        // something other than 3.
        items->SetFloatValue(field, 3.0f);
        SLItemRef popup = create(d, 46, SL_ITEM_POPUP_LIST);
        SLEntryRef entry = lists->InsertEntry(items->GetList(popup), 0);
        // The row for the entry's SetID writes 5, so an id still at 4 means no write reached the
        // entry.
        entries->SetID(entry, 4);
        // Selected so that expectUntouched can find the entry again through GetActiveEntry.
        entries->Select(entry, 1);
        live = {{Ref::Dialog, d},
                {Ref::Item, field},
                {Ref::List, items->GetList(popup)},
                {Ref::Entry, entry}};
    }
    // A live reference of another kind than `kind` takes.
    void* wrongKind(Ref kind) const {
        // Each case returns a real reference that the manager knows, but of a kind the operation
        // does not take. Notifiers and trackers are never returned, because they live for a single
        // call and have no place in `live`. Lists and entries stand in for each other, so mixing
        // up those two would be noticed.
        switch (kind) {
            case Ref::Dialog: return live.at(Ref::Item);
            case Ref::Item: return live.at(Ref::List);
            case Ref::List: return live.at(Ref::Entry);
            case Ref::Entry: return live.at(Ref::List);
            case Ref::Notifier: return live.at(Ref::Item);
            case Ref::Tracker: return live.at(Ref::Dialog);
        }
        // Reached only for a value outside the enumeration; the cases above cover the named ones.
        return nullptr;
    }
    // The live objects kept their state through all the refused calls.
    void expectUntouched(SLDialogRef d) {
        // Finds the objects again by id instead of using the saved references, so it also shows
        // that the dialog still leads to them. Must be called while the dialog is open.
        EXPECT_EQ(items->GetFloatValue(dialogs->GetItem(d, 9)), 3.0f);
        EXPECT_TRUE(items->IsVisible(dialogs->GetItem(d, 9)));
        // The EndModal row passes 5, so 0 shows that none of those calls set a result on this
        // dialog.
        EXPECT_EQ(dialogs->GetModalResult(d), 0);
        SLListRef list = items->GetList(dialogs->GetItem(d, 46));
        EXPECT_EQ(lists->NumberOfEntries(list), 1);
        EXPECT_EQ(entries->GetID(lists->GetActiveEntry(list)), 4);
        // Null here means that no refused CreateItem call left item 77 behind.
        EXPECT_EQ(dialogs->GetItem(d, 77), nullptr);
    }
};

// Works in two runs. The first tries null, foreign and wrong-kind references against live objects
// and collects references that will go stale; the second tries those stale ones while new objects
// exist.
TEST_F(BadHandleTest, NullForeignWrongKindAndStaleReferencesAreRefused) {
    const std::vector<Row> table = rows();
    // The address of a plain int: neither null nor anything the manager handed out, and valid
    // memory for the length of the test.
    int foreignObject = 0;
    void* foreign = &foreignObject;

    // Capture a notifier and a tracker, which live for their call only.
    manager.headless().setViewMapper([](SLRealPoint) {
        return std::optional<SLPoint>(SLPoint{1, 1});
    });
    // The pointers are only stored here. They stop being valid references once the procedure
    // returns, which is what the second run needs.
    afterNotify = [&](SLItemRef, SLNotifierRef n) { stale[Ref::Notifier] = n; };
    afterTrack = [&](SLItemRef, SLTrackerRef tr) { stale[Ref::Tracker] = tr; };
    // The body runs first and creates button 80. The script then presses it, which brings the
    // notifier, and drags on it, which brings the tracker.
    runScripted(kEmptyDialog, R"([{"press": 80}, {"drag": 80, "to": [0, 0]}])", [&](SLDialogRef d) {
        build(d);
        SLItemRef button = create(d, 80, SL_ITEM_TEXT_PUSH_BUTTON);
        items->SetNotifyProc(button, &AdmTest::recordingNotify);
        items->SetTrackProc(button, &AdmTest::recordingTrack);
        for (const Row& row : table) {
            SCOPED_TRACE(row.name);
            if (row.takes != Ref::Tracker) {  // a null tracker names the current event
                EXPECT_TRUE(row.refused(*this, nullptr)) << "null";
            }
            EXPECT_TRUE(row.refused(*this, foreign)) << "foreign";
            EXPECT_TRUE(row.refused(*this, wrongKind(row.takes))) << "wrong kind";
        }
        expectUntouched(d);
        // DefaultNotify refuses a bad notifier, too.
        EXPECT_EQ(items->DefaultNotify(dialogs->GetItem(d, 9), static_cast<SLNotifierRef>(foreign)),
                  SL_ERR_BAD_HANDLE);
        return SL_ERR_NONE;
    });
    // Modal has returned, so the first dialog's references are dead. They are copied now because
    // the next build() overwrites `live`.
    for (auto& [kind, ref] : live) stale[kind] = ref;
    // Four kinds from `live` plus the notifier and tracker from the hooks. Fewer would mean that
    // the press or the drag never reached its procedure, and stale.at() below would throw, so the
    // test stops here.
    ASSERT_EQ(stale.size(), 6u);

    // Stale references stay refused, also once a new dialog reuses their slots.
    runDialog(kEmptyDialog, [&](SLDialogRef d) {
        build(d);
        // Forty more popups, each with its own list, make it likely that old slots are taken
        // again. If a reference named just a slot, a stale one would now reach a new object and
        // its row would fail.
        for (int32_t id = 100; id < 140; ++id) create(d, id, SL_ITEM_POPUP_LIST);
        for (const Row& row : table) {
            SCOPED_TRACE(row.name);
            EXPECT_TRUE(row.refused(*this, stale.at(row.takes))) << "stale";
        }
        expectUntouched(d);
        return SL_ERR_NONE;
    });
}

// Suite functions can be called while no manager is installed. They must then give an error or
// neutral result, not reach for the missing manager.
TEST_F(BadHandleTest, WithoutADialogManagerEverythingAnswersNeutrally) {
    services().dialogs = nullptr;
    // Not empty to begin with, so the check below shows that GetIndexString clears the text even
    // when it fails.
    char buffer[8] = "abc";
    EXPECT_EQ(dialogs->Modal(plugin, "x", kEmptyDialog, 0, &AdmTest::initProc, nullptr), -1);
    EXPECT_EQ(basic->MessageAlert("x"), SL_ERR_BAD_STATE);
    EXPECT_EQ(basic->GetIndexString(plugin, kStringList, 0, buffer, 7), SL_ERR_BAD_STATE);
    EXPECT_STREQ(buffer, "");
    SLPoint p{};
    // Null normally names the current event; with no manager there is none, so the answer is a bad
    // state, not a bad handle.
    EXPECT_EQ(trackers->GetPoint(nullptr, &p), SL_ERR_BAD_STATE);
    EXPECT_EQ(trackers->GetModifiers(nullptr), 0u);
    // initProc records before anything else, so an empty list proves that Modal did not get as far
    // as calling it.
    EXPECT_TRUE(calls.empty());
    services().dialogs = &manager;
}

}  // namespace
}  // namespace sl::host::testing
