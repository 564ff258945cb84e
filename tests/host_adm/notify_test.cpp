// Notifications, default handling, how a modal run ends, tracking, the destroy procedure,
// bounds and alerts.
#include <gmock/gmock.h>

#include "adm_fixture.h"

namespace sl::host::testing {
namespace {

using ::testing::ElementsAre;

// A spin field 9 (-1000 .. 1000, 2 decimals), a check box 61, a popup 46 with three entries,
// a push button 80 and a cancel button 2, all with the recording notify procedure; popups
// also pass the notification on to the default handling.
SLErr buildPanel(AdmTest& t, SLDialogRef d, const SLADMDialogSuiteV3* dialogs,
                 const SLADMItemSuiteV4* items, const SLADMListSuiteV1* lists,
                 const SLADMEntrySuiteV2* entries, SLItemNotifyProc popupNotify) {
    // All five items share this one small rectangle, so the panel's items overlap each other. Only
    // the accept button test looks at placement, and it needs a spot clear of this area.
    SLRect r{0, 0, 10, 10};
    SLItemRef field = dialogs->CreateItem(d, 9, SL_ITEM_SPIN_EDIT, &r, nullptr, nullptr);
    // The range and precision decide what a scripted value becomes before the procedure sees it:
    // 5000 turns into 1000, -1234.5 into -1000 and 1.23456 into 1.23.
    items->SetMinFloatValue(field, -1000.0f);
    items->SetMaxFloatValue(field, 1000.0f);
    items->SetPrecision(field, 2);
    SLItemRef box = dialogs->CreateItem(d, 61, SL_ITEM_TEXT_CHECK_BOX, &r, nullptr, nullptr);
    SLItemRef popup = dialogs->CreateItem(d, 46, SL_ITEM_POPUP_LIST, &r, nullptr, nullptr);
    // IDs are set equal to the indexes, so "entry 2" names the same entry whichever way a test
    // looks it up.
    for (int32_t i = 0; i < 3; ++i) {
        SLEntryRef e = lists->InsertEntry(items->GetList(popup), i);
        entries->SetID(e, i);
        entries->SetText(e, i == 2 ? " Circle1" : " Other");
    }
    // Starting from a known selection lets the popup test tell the old entry (0) from the chosen
    // one (2).
    entries->Select(lists->IndexEntry(items->GetList(popup), 0), 1);
    SLItemRef button = dialogs->CreateItem(d, 80, SL_ITEM_TEXT_PUSH_BUTTON, &r, nullptr, nullptr);
    SLItemRef cancel = dialogs->CreateItem(d, 2, SL_ITEM_TEXT_PUSH_BUTTON, &r, nullptr, nullptr);
    // The cancel button is left out on purpose: without a procedure it falls to the default
    // handling, which ends the run with 2. The popup is set separately because its procedure
    // varies between tests.
    for (SLItemRef item : {field, box, button})
        items->SetNotifyProc(item, &AdmTest::recordingNotify);
    items->SetNotifyProc(popup, popupNotify);
    (void)cancel;
    (void)t;
    return SL_ERR_NONE;
}

// Adds two helpers to the shared fixture: panel() packs buildPanel into an init callback for
// runDialog or runScripted, and notifies() picks the notifications out of the recorded calls. An
// init callback that needs more set-up calls panel()(d) first, since the items do not exist before
// that.
class NotifyTest : public AdmTest {
protected:
    std::function<SLErr(SLDialogRef)> panel(
        SLItemNotifyProc popupNotify = &AdmTest::defaultingNotify) {
        // The procedure pointer is captured by value because the callback outlives this call. It
        // also holds the fixture pointer, so it must not be used after the test ends. A null
        // procedure is passed through unchanged.
        return [this, popupNotify](SLDialogRef d) {
            return buildPanel(*this, d, dialogs, items, lists, entries, popupNotify);
        };
    }
    std::vector<Call> notifies() const {
        // Returns copies in recorded order, leaving out entries such as "init" and "destroy". A
        // test can therefore clear the call list and still hold the result.
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.what == "notify") out.push_back(c);
        }
        return out;
    }
};

TEST_F(NotifyTest, CodeChangesNeverNotify) {
    runDialog(kEmptyDialog, [&](SLDialogRef d) {
        panel()(d);
        SLItemRef field = dialogs->GetItem(d, 9);
        SLItemRef box = dialogs->GetItem(d, 61);
        SLItemRef popup = dialogs->GetItem(d, 46);
        // Lies above the field's maximum of 1000, so a value outside the range is covered as well
        // as plain changes.
        items->SetFloatValue(field, 5000.0f);
        items->SetIntValue(field, 3);
        items->SetText(field, "4");
        items->SetBooleanValue(box, 1);
        items->SetIntValue(popup, 2);
        entries->Select(lists->IndexEntry(items->GetList(popup), 1), 1);
        items->Show(field, 0);
        items->Enable(box, 0);
        return SL_ERR_NONE;
    });
    // Checked after the whole run rather than inside the callback, so a notification delivered
    // late, once the init procedure has returned, would fail the test too.
    EXPECT_TRUE(notifies().empty());
}

TEST_F(NotifyTest, UserActionsNotifyOnceWithTheNewValueInPlace) {
    // valueAtNotify is what the item must already hold when its procedure runs, not what the
    // script asked for.
    struct Row {
        const char* script;
        int32_t item;
        double valueAtNotify;
    };
    const Row rows[] = {
        {R"([{"set": 9, "value": 120}])", 9, 120.0},
        {R"([{"set": 9, "value": 5000}])", 9, 1000.0},  // clamped before the notification
        {R"([{"set": 9, "value": -1234.5}])", 9, -1000.0},
        {R"([{"set": 9, "value": 1.23456}])", 9, static_cast<double>(1.23f)},  // 2 decimals
        {R"([{"toggle": 61}])", 61, 1.0},
        {R"([{"press": 80}])", 80, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        // Recorded calls pile up across runs, so each row starts from an empty list; otherwise the
        // size check below would fail from the second row on.
        calls.clear();
        // The result is 1 although no row accepts: when the script runs out, the front end accepts
        // the dialog.
        EXPECT_EQ(runScripted(kEmptyDialog, row.script, panel()), 1);
        std::vector<Call> seen = notifies();
        // This has to be an ASSERT, because the lines below index the first element.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].item, row.item);
        EXPECT_EQ(seen[0].notifier, "user changed");
        // Both sides are narrowed to SLReal, so the comparison happens at the precision the item
        // works in and not in double, where 1.23 has a different nearest value.
        EXPECT_EQ(static_cast<SLReal>(seen[0].value), static_cast<SLReal>(row.valueAtNotify));
    }
}

TEST_F(NotifyTest, ToggleTowardsAStateClicksOnlyWhenItDiffers) {
    // The box starts off. Asking for false changes nothing, asking for true clicks it (1), asking
    // for true again changes nothing, and the toggle without a value always clicks (0). Four
    // actions thus give two notifications.
    runScripted(kEmptyDialog, R"([{"toggle": 61, "value": false}, {"toggle": 61, "value": true},
                                  {"toggle": 61, "value": true}, {"toggle": 61}])",
                panel());
    std::vector<Call> seen = notifies();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].value, 1.0);
    EXPECT_EQ(seen[1].value, 0.0);
}

TEST_F(NotifyTest, SendNotifyRunsTheProcedureBeforeItReturns) {
    SLNotifierRef kept = nullptr;
    bool ranInside = false;
    afterNotify = [&](SLItemRef item, SLNotifierRef n) {
        // The reference is deliberately carried out of the callback so that the test can probe it
        // after the notification has ended.
        kept = n;
        EXPECT_EQ(notifiers->GetItem(n), item);
        EXPECT_TRUE(notifiers->IsNotifierType(n, "Custom Notifier"));
        EXPECT_FALSE(notifiers->IsNotifierType(n, SL_NOTIFY_USER_CHANGED));
        EXPECT_FALSE(notifiers->IsNotifierType(n, nullptr));
        ranInside = true;
    };
    runDialog(kEmptyDialog, [&](SLDialogRef d) {
        panel()(d);
        EXPECT_EQ(items->SendNotify(dialogs->GetItem(d, 9), "Custom Notifier"), SL_ERR_NONE);
        // Checked directly after SendNotify and still inside the init procedure: a queued
        // notification would not have run by now.
        EXPECT_TRUE(ranInside);
        // The notifier is gone once the call is over.
        EXPECT_EQ(notifiers->GetItem(kept), nullptr);
        EXPECT_FALSE(notifiers->IsNotifierType(kept, "Custom Notifier"));
        // A null notifier type is refused before any procedure runs, which is why the list below
        // holds a single "notify 9".
        EXPECT_EQ(items->SendNotify(dialogs->GetItem(d, 9), nullptr), SL_ERR_BAD_PARAMETER);
        return SL_ERR_NONE;
    });
    EXPECT_THAT(callNames(), ElementsAre("init", "notify 9"));
}

TEST_F(NotifyTest, NotificationsNestSynchronouslyInOrder) {
    // Item 80's procedure notifies item 9, whose procedure records; the order shows nesting.
    afterNotify = [&](SLItemRef item, SLNotifierRef) {
        // The hook runs for item 9's notification too, so this guard keeps it from sending further
        // ones.
        if (items->GetID(item) == 80) {
            items->SendNotify(dialogs->GetItem(items->GetDialog(item), 9), SL_NOTIFY_USER_CHANGED);
            // Added only once SendNotify has returned. With queued delivery, "after 80" would come
            // before "notify 9" in the list.
            calls.push_back(Call("after", 80));
        }
    };
    runScripted(kEmptyDialog, R"([{"press": 80}])", panel());
    EXPECT_THAT(callNames(), ElementsAre("init", "notify 80", "notify 9", "after 80"));
}

TEST_F(NotifyTest, RunawayNotificationStopsAtTheNestingLimit) {
    int depth = 0;
    SLErr deepest = SL_ERR_NONE;
    afterNotify = [&](SLItemRef item, SLNotifierRef) {
        ++depth;
        // Each run of the procedure notifies its own item again, so the only thing ending the
        // recursion is the manager refusing a call. The refused call runs no procedure, so depth
        // stops exactly at the limit.
        SLErr err = items->SendNotify(item, SL_NOTIFY_USER_CHANGED);
        // Only failures are stored, so outer levels that succeed while the recursion unwinds
        // cannot overwrite the code from the innermost call.
        if (err != SL_ERR_NONE) deepest = err;
    };
    runScripted(kEmptyDialog, R"([{"press": 80}])", panel());
    EXPECT_EQ(depth, DialogManager::kMaxNotifyDepth);
    EXPECT_EQ(deepest, SL_ERR_BAD_STATE);
}

TEST_F(NotifyTest, PopupTakesTheChosenEntryInDefaultHandling) {
    struct Row {
        SLItemNotifyProc proc;  // null: no procedure of the plug-in
        int32_t activeAfter;
        // The popup's value as its procedure sees it, or -1 when no notification is expected at
        // all.
        int32_t activeAtNotify;
    };
    // In the first row the procedure still sees entry 0, because the popup takes entry 2 only when
    // the default handling runs afterwards. A procedure that reads the new choice must therefore
    // call the default handling first.
    const Row rows[] = {
        {&AdmTest::defaultingNotify, 2, 0},  // records, then default: takes it
        {&AdmTest::recordingNotify, 0, 0},   // never passes it on: keeps the old entry
        {nullptr, 2, -1},
    };
    for (const Row& row : rows) {
        calls.clear();
        // Starts at a value no row expects, so a destroy procedure that never ran shows up as a
        // failure.
        int32_t active = -1;
        // The value is read in the destroy hook because that is the last moment the popup can be
        // asked; the items are gone when runScripted returns.
        afterDestroy = [&](SLDialogRef d) { active = items->GetIntValue(dialogs->GetItem(d, 46)); };
        runScripted(kEmptyDialog, R"([{"choose": 46, "entry": 2}])", [&](SLDialogRef d) {
            panel(row.proc)(d);
            // Needed in every run, as each run opens a new dialog with no destroy procedure of its
            // own.
            dialogs->SetDestroyProc(d, &AdmTest::recordingDestroy);
            return SL_ERR_NONE;
        });
        EXPECT_EQ(active, row.activeAfter);
        std::vector<Call> seen = notifies();
        if (row.activeAtNotify < 0) {
            EXPECT_TRUE(seen.empty());
        } else {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].value, row.activeAtNotify);
        }
    }
}

TEST_F(NotifyTest, CancelItemEndsTheRunWithTwoThroughDefaultHandling) {
    // Item 2 without a procedure, item 2 passing to the default, item 2 swallowing it.
    EXPECT_EQ(runScripted(kEmptyDialog, R"([{"press": 2}])", panel()), 2);
    // The "cancel" action must reach the same result as pressing item 2 directly.
    EXPECT_EQ(runScripted(kEmptyDialog, R"(["cancel"])", panel()), 2);
    EXPECT_EQ(runScripted(kEmptyDialog, R"(["cancel"])",
                          [&](SLDialogRef d) {
                              // The panel has to be built first, since it creates the item 2 that
                              // is looked up next.
                              panel()(d);
                              items->SetNotifyProc(dialogs->GetItem(d, 2),
                                                   &AdmTest::defaultingNotify);
                              return SL_ERR_NONE;
                          }),
              2);
    // A cancel item that never passes the notification on does not end the run; the script
    // then accepts.
    EXPECT_EQ(runScripted(kEmptyDialog, R"([{"press": 2}])",
                          [&](SLDialogRef d) {
                              panel()(d);
                              items->SetNotifyProc(dialogs->GetItem(d, 2),
                                                   &AdmTest::recordingNotify);
                              return SL_ERR_NONE;
                          }),
              1);
    // Other push buttons do not end it.
    EXPECT_EQ(runScripted(kEmptyDialog, R"([{"press": 80}, {"press": 80}])", panel()), 1);
    // Item 2 passing on once, item 2 swallowing once, item 80 twice.
    EXPECT_EQ(notifies().size(), 4u);
}

TEST_F(NotifyTest, WithoutItemOneTheManagerOffersTheAcceptButton) {
    DialogSnapshot opened;
    manager.headless().setObserver([&](const Dialog& d, const ScriptAction* action, size_t) {
        // The observer gets a null action when the dialog opens and a script action later. Keeping
        // only the first snapshot shows the layout before any action has run.
        if (!action) opened = d.snapshot();
    });
    EXPECT_EQ(runScripted(kEmptyDialog, R"(["accept"])",
                          [&](SLDialogRef d) {
                              panel()(d);
                              // The plug-in cannot reach an item 1 that it did not create itself.
                              EXPECT_EQ(dialogs->GetItem(d, SL_ITEM_OK), nullptr);
                              return SL_ERR_NONE;
                          }),
              1);
    EXPECT_TRUE(notifies().empty()) << "accepting notifies no plug-in item";
    const ItemSnapshot* accept = nullptr;
    // The manager's button has to be found by its flag, because looking it up by ID skips it, as
    // checked below.
    for (const ItemSnapshot& item : opened.items) {
        if (item.managerOwned) accept = &item;
    }
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->id, SL_ITEM_OK);
    EXPECT_EQ(accept->text, "OK");
    EXPECT_EQ(opened.item(SL_ITEM_OK), nullptr);
    // In a free spot: inside the dialog and clear of every item.
    const SLRect& a = accept->bounds;
    EXPECT_GE(a.left, 0);
    EXPECT_GE(a.top, 0);
    // Item bounds count from the dialog's own corner while the dialog's bounds are absolute, so
    // the comparison uses the dialog's width and height, not its right and bottom edges.
    EXPECT_LE(a.right, opened.bounds.right - opened.bounds.left);
    EXPECT_LE(a.bottom, opened.bounds.bottom - opened.bounds.top);
    for (const ItemSnapshot& item : opened.items) {
        if (item.managerOwned) continue;
        const SLRect& b = item.bounds;
        // Two rectangles are apart when one ends at or before the start of the other on either
        // axis. Shared edges count as apart: a button starting at 10 clears an item ending at 10.
        bool apart =
            a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
        EXPECT_TRUE(apart) << "overlaps item " << item.id;
    }
}

TEST_F(NotifyTest, APluginItemOneTakesOverTheAcceptAction) {
    DialogSnapshot opened;
    manager.headless().setObserver([&](const Dialog& d, const ScriptAction* action, size_t) {
        if (!action) opened = d.snapshot();
    });
    EXPECT_EQ(runScripted(kEmptyDialog, R"(["accept"])",
                          [&](SLDialogRef d) {
                              // With an item 1 of the plug-in present, "accept" presses that item,
                              // and the manager adds no button.
                              SLItemRef ok = create(d, SL_ITEM_OK, SL_ITEM_TEXT_PUSH_BUTTON);
                              items->SetNotifyProc(ok, &AdmTest::recordingNotify);
                              return SL_ERR_NONE;
                          }),
              SL_ITEM_CANCEL);  // its procedure never passes the notification on
    // Exactly one notification: after the press is swallowed, the run is closed as cancelled
    // without pressing the item again.
    EXPECT_THAT(callNames(), ElementsAre("init", "notify 1"));
    for (const ItemSnapshot& item : opened.items) EXPECT_FALSE(item.managerOwned);
}

TEST_F(NotifyTest, AcceptButtonFindsRoomBesideTheItems) {
    // A 530 x 325 pixel dialog with a cancel button at the top right and a row of buttons
    // along the top, as the parameter dialog has.
    DialogSnapshot opened;
    manager.headless().setObserver([&](const Dialog& d, const ScriptAction* action, size_t) {
        if (!action) opened = d.snapshot();
    });
    runDialog(kEmptyDialog, [&](SLDialogRef d) {
        dialogs->SetSize(d, 530, 325);
        create(d, 2, SL_ITEM_TEXT_PUSH_BUTTON, {440, 40, 520, 60});
        create(d, 90, SL_ITEM_PICTURE_PUSH_BUTTON, {10, 5, 60, 35});
        create(d, 4, SL_ITEM_SPIN_EDIT, {450, 295, 510, 315});
        return SL_ERR_NONE;
    });
    // The manager's button comes after the plug-in's items in the snapshot, so it is the last
    // element.
    const ItemSnapshot& accept = opened.items.back();
    ASSERT_TRUE(accept.managerOwned);
    // Same size as the cancel button, in the first free spot from the top right.
    EXPECT_EQ(accept.bounds.right - accept.bounds.left, 80);
    EXPECT_EQ(accept.bounds.bottom - accept.bounds.top, 20);
    // The button takes x 440 to 520 and y 10 to 30. That leaves 10 pixels to the right and top
    // edges, ends above the cancel button at y 40, and lies well right of the picture button,
    // which ends at x 60.
    EXPECT_EQ(accept.bounds.right, 520);
    EXPECT_EQ(accept.bounds.top, 10);
}

TEST_F(NotifyTest, ItemOneIsTheDefaultItemWhenThePluginHasOne) {
    // The resource dialog has push button 1: accepting presses it, and its default handling
    // ends the run with 1.
    EXPECT_EQ(runScripted(kButtonsDialog, R"(["accept"])",
                          [&](SLDialogRef d) {
                              items->SetNotifyProc(dialogs->GetItem(d, 1),
                                                   &AdmTest::defaultingNotify);
                              return SL_ERR_NONE;
                          }),
              1);
    EXPECT_THAT(callNames(), ElementsAre("init", "notify 1"));
    // Item 1 that swallows the notification: the front end closes the dialog as cancelled
    // instead of hanging.
    calls.clear();
    // No script is given here, so the front end accepts by itself, presses item 1 and sees the
    // dialog still open afterwards.
    EXPECT_EQ(runDialog(kButtonsDialog,
                        [&](SLDialogRef d) {
                            items->SetNotifyProc(dialogs->GetItem(d, 1), &AdmTest::recordingNotify);
                            return SL_ERR_NONE;
                        }),
              2);
    EXPECT_THAT(callNames(), ElementsAre("init", "notify 1"));
}

TEST_F(NotifyTest, EndModalTakesEffectWhenTheProcedureReturns) {
    afterNotify = [&](SLItemRef item, SLNotifierRef) {
        SLDialogRef d = items->GetDialog(item);
        // Zero means that the run has not been ended yet, which is why EndModal refuses it as a
        // result.
        EXPECT_EQ(dialogs->GetModalResult(d), 0);
        EXPECT_EQ(dialogs->EndModal(d, 0), SL_ERR_BAD_PARAMETER);
        EXPECT_EQ(dialogs->EndModal(d, 80), SL_ERR_NONE);
        // The second call reports success although it changes nothing, so callers cannot learn
        // from the return value whether their result was the one kept.
        EXPECT_EQ(dialogs->EndModal(d, 81), SL_ERR_NONE);  // the first result stands
        EXPECT_EQ(dialogs->GetModalResult(d), 80);
    };
    EXPECT_EQ(runScripted(kEmptyDialog, R"([{"press": 80}])", panel()), 80);
    // Ending the run in the init procedure closes the dialog before it is shown.
    EXPECT_EQ(runDialog(kEmptyDialog, [&](SLDialogRef d) { return dialogs->EndModal(d, 5); }), 5);
}

TEST_F(NotifyTest, DestroyProcRunsOnceWithTheResultAndLiveItems) {
    // Filled by the destroy hook and checked after the run, since the dialog can no longer be
    // asked for its bounds by then.
    SLRect stored{};
    afterDestroy = [&](SLDialogRef d) {
        EXPECT_EQ(dialogs->GetBoundsRect(d, &stored), SL_ERR_NONE);
        // The value set by the script is still readable, which shows that the items outlive the
        // end of the modal run.
        EXPECT_EQ(items->GetFloatValue(dialogs->GetItem(d, 9)), 120.0f);
        // Once the destroy procedure is running, it is too late to replace it or to end the run
        // with another result.
        EXPECT_EQ(dialogs->SetDestroyProc(d, &AdmTest::recordingDestroy), SL_ERR_BAD_STATE);
        EXPECT_EQ(dialogs->EndModal(d, 1), SL_ERR_BAD_STATE);
    };
    struct Row {
        const char* script;
        int32_t result;
    };
    // Accepting and cancelling must take the same path through the destroy procedure and differ
    // only in the result handed to it.
    for (const Row& row : {Row{R"([{"set": 9, "value": 120}, "accept"])", 1},
                           Row{R"([{"set": 9, "value": 120}, "cancel"])", 2}}) {
        calls.clear();
        EXPECT_EQ(runScripted(kEmptyDialog, row.script,
                              [&](SLDialogRef d) {
                                  panel()(d);
                                  const SLRect at{300, 200, 10, 10};  // odd sizes are kept as given
                                  EXPECT_EQ(dialogs->SetBoundsRect(d, &at), SL_ERR_NONE);
                                  EXPECT_EQ(dialogs->SetSize(d, 530, 325), SL_ERR_NONE);
                                  return dialogs->SetDestroyProc(d, &AdmTest::recordingDestroy);
                              }),
                  row.result);
        EXPECT_THAT(callNames(), ElementsAre("init", "notify 9", "destroy"));
        // The destroy entry is the last one recorded, as the order check above shows.
        EXPECT_EQ(calls.back().result, row.result);
        // SetSize keeps the top-left corner of the rectangle set before it.
        EXPECT_EQ(stored.left, 300);
        EXPECT_EQ(stored.top, 200);
        // 300 + 530 = 830 across and 200 + 325 = 525 down; the right and bottom of 10 set earlier
        // no longer count.
        EXPECT_EQ(stored.right, 830);
        EXPECT_EQ(stored.bottom, 525);
    }
}

TEST_F(NotifyTest, BoundsRefuseBadArguments) {
    runDialog(kEmptyDialog, [&](SLDialogRef d) {
        SLRect before{};
        dialogs->GetBoundsRect(d, &before);
        EXPECT_EQ(dialogs->GetBoundsRect(d, nullptr), SL_ERR_BAD_PARAMETER);
        EXPECT_EQ(dialogs->SetBoundsRect(d, nullptr), SL_ERR_BAD_PARAMETER);
        EXPECT_EQ(dialogs->SetSize(d, -1, 10), SL_ERR_BAD_PARAMETER);
        // A huge width gets a different code from a negative one, so callers can tell a size that
        // does not fit from one that makes no sense.
        EXPECT_EQ(dialogs->SetSize(d, INT32_MAX, 10), SL_ERR_OUT_OF_RANGE);
        SLRect after{};
        dialogs->GetBoundsRect(d, &after);
        // Compares the rectangles whole: none of the refused calls may have changed even one edge.
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
        EXPECT_EQ(before.left, DialogManager::kDefaultOrigin.h);
        // Evaluated from left to right, so 600 / 2 gives 300; grouping 3 / 2 first would give 1 in
        // integer arithmetic.
        EXPECT_EQ(before.right - before.left, 200 * 3 / 2);
        return SL_ERR_NONE;
    });
}

// Drags are scripted in artwork coordinates and reported in view pixels, so every test here needs
// a view mapper. SetUp installs one with simple numbers, and dragButton() supplies the init
// callback with the item to drag.
class TrackTest : public AdmTest {
protected:
    void SetUp() override {
        // Must be called explicitly, because this override replaces the base class's set-up.
        AdmTest::SetUp();
        // A view whose pixels are the artwork point doubled, y flipped about 1000.
        manager.headless().setViewMapper([](SLRealPoint p) -> std::optional<SLPoint> {
            // The artwork point (300, 400) becomes 300 * 2 = 600 across and 1000 - 400 * 2 = 200
            // down, the pixels the drag test expects.
            return SLPoint{static_cast<int32_t>(p.h * 2.0f),
                           static_cast<int32_t>(1000.0f - p.v * 2.0f)};
        });
    }
    std::function<SLErr(SLDialogRef)> dragButton(SLItemTrackProc proc = &AdmTest::recordingTrack) {
        return [this, proc](SLDialogRef d) {
            SLItemRef b = create(d, 162, SL_ITEM_PICTURE_PUSH_BUTTON);
            // A null procedure leaves the item without one, so that its events go to the manager's
            // own handling.
            if (proc) items->SetTrackProc(b, proc);
            return SL_ERR_NONE;
        };
    }
};

TEST_F(TrackTest, DragSendsDownDragUpWithTheButtonBitWhileHeld) {
    struct Row {
        const char* script;
        uint32_t held;  // modifiers of the down and drag events
    };
    // The second row leaves "button" out and must behave like the first: a drag holds the button
    // unless told otherwise.
    for (const Row& row :
         {Row{R"([{"drag": 162, "to": [300, 400], "button": true}])", SL_MODIFIER_BUTTON_DOWN},
          Row{R"([{"drag": 162, "to": [300, 400]}])", SL_MODIFIER_BUTTON_DOWN},
          Row{R"([{"drag": 162, "to": [300, 400], "button": false}])", 0u}}) {
        SCOPED_TRACE(row.script);
        calls.clear();
        runScripted(kEmptyDialog, row.script, dragButton());
        std::vector<uint32_t> modifiers, currentMods;
        for (const Call& c : calls) {
            if (c.what != "track") continue;
            modifiers.push_back(c.modifiers);
            currentMods.push_back(c.currentModifiers);
            // All three events report the target point, the down event included; the drag has no
            // separate starting point.
            EXPECT_EQ(c.point.h, 600);
            EXPECT_EQ(c.point.v, 200);
            EXPECT_EQ(c.currentPoint.h, 600);  // a null tracker answers for the current event
            EXPECT_EQ(c.currentPoint.v, 200);
        }
        // The order is down, drag, up. The last entry is 0 in every row because the button is
        // already released when the up event arrives.
        EXPECT_THAT(modifiers, ElementsAre(row.held, row.held, 0u));
        EXPECT_EQ(currentMods, modifiers);
    }
    // Outside tracking, a null tracker answers with the pointer's last state.
    SLPoint last{};
    // The events are over here, so this reads the remembered pointer state left by the last row:
    // the same point, with no button held.
    EXPECT_EQ(trackers->GetPoint(nullptr, &last), SL_ERR_NONE);
    EXPECT_EQ(last.h, 600);
    EXPECT_EQ(trackers->GetModifiers(nullptr), 0u);
    EXPECT_EQ(trackers->GetPoint(nullptr, nullptr), SL_ERR_BAD_PARAMETER);
}

TEST_F(TrackTest, DefaultTrackingHandlesAndTrackersDieWithTheirEvent) {
    SLTrackerRef kept = nullptr;
    SLBool handled = 0;
    afterTrack = [&](SLItemRef item, SLTrackerRef tracker) {
        // The hook runs for each event of the drag, so after the run this holds the tracker of the
        // last one.
        kept = tracker;
        handled = items->DefaultTrack(item, tracker);
        const Tracker* now = manager.currentTracker();
        // Asks the manager and not the tracker itself, to show that DefaultTrack marked the event
        // being delivered at this moment.
        EXPECT_TRUE(now != nullptr && now->defaultTracked);
    };
    runScripted(kEmptyDialog, R"([{"drag": 162, "to": [1, 2]}])", dragButton());
    EXPECT_EQ(handled, 1);
    SLPoint p{};
    // An expired tracker is an error, unlike a null one, which stands for the current or last
    // state. GetModifiers has no way to return an error code, so it answers 0.
    EXPECT_EQ(trackers->GetPoint(kept, &p), SL_ERR_BAD_HANDLE);
    EXPECT_EQ(trackers->GetModifiers(kept), 0u);
    // Without a track procedure the manager's own handling takes the events, and notifies
    // nobody.
    calls.clear();
    runScripted(kEmptyDialog, R"([{"drag": 162, "to": [1, 2]}])", dragButton(nullptr));
    EXPECT_THAT(callNames(), ElementsAre("init"));
}

TEST_F(TrackTest, DragWithoutAViewIsRefused) {
    // Replaces the mapper from SetUp with one that finds no pixel for any point, as when there is
    // no view.
    manager.headless().setViewMapper([](SLRealPoint) { return std::optional<SLPoint>(); });
    // A script action that cannot be carried out closes the dialog as cancelled, so the result is
    // 2 and not the 1 of a script that ran out.
    EXPECT_EQ(runScripted(kEmptyDialog, R"([{"drag": 162, "to": [1, 2]}])", dragButton()), 2);
    ASSERT_TRUE(manager.headless().scriptError().has_value());
    // Index 0 names the first action of the script, the drag.
    EXPECT_EQ(manager.headless().scriptError()->index(), 0);
}

using AlertTest = AdmTest;

TEST_F(AlertTest, AlertsAndDialogsAreRecordedInOrder) {
    EXPECT_EQ(basic->MessageAlert("Before"), SL_ERR_NONE);
    runDialog(kButtonsDialog, [&](SLDialogRef d) {
        items->SetText(dialogs->GetItem(d, 3), "The selection is not valid for this filter.");
        items->SetNotifyProc(dialogs->GetItem(d, 1), &AdmTest::defaultingNotify);
        // Raised while the init procedure is still running, so it must come before the dialog
        // itself in the transcript.
        basic->MessageAlert("During");
        return SL_ERR_NONE;
    });
    // The refused alert must leave no trace: the transcript below still has three entries.
    EXPECT_EQ(basic->MessageAlert(nullptr), SL_ERR_BAD_PARAMETER);
    // Beeps are counted on their own and do not appear in the transcript.
    EXPECT_EQ(basic->Beep(), SL_ERR_NONE);

    const auto& shown = manager.headless().transcript();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, ShownEvent::Kind::Alert);
    EXPECT_EQ(shown[0].text, "Before");
    EXPECT_EQ(shown[1].kind, ShownEvent::Kind::Alert);  // shown by the init procedure
    EXPECT_EQ(shown[1].text, "During");
    EXPECT_EQ(shown[2].kind, ShownEvent::Kind::Dialog);
    EXPECT_EQ(shown[2].result, 1);
    EXPECT_EQ(manager.headless().beeps(), 1);

    // The description has to carry the dialog's title, the text set by the init procedure and the
    // button labels.
    std::string text = describe(shown[2]);
    EXPECT_NE(text.find("Buttons"), std::string::npos);
    EXPECT_NE(text.find("The selection is not valid for this filter."), std::string::npos);
    EXPECT_NE(text.find("Cancel"), std::string::npos);
    EXPECT_EQ(describe(shown[0]), "Alert: Before\n");
}

TEST_F(AlertTest, NestedModalDialogsEachGetTheirTranscriptEntry) {
    afterNotify = [&](SLItemRef, SLNotifierRef) {
        // Runs a complete second dialog inside the notification of the first. It has no init
        // callback and no script, so the front end accepts it with 1.
        EXPECT_EQ(runDialog(kEmptyDialog, nullptr), 1);
        // The inner dialog is closed again by now, and the outer one is still open, waiting for
        // this procedure to return.
        EXPECT_EQ(manager.openDialogs(), 1u);
    };
    EXPECT_EQ(runScripted(kButtonsDialog, R"([{"press": 2}])",
                          [&](SLDialogRef d) {
                              items->SetNotifyProc(dialogs->GetItem(d, 2),
                                                   &AdmTest::defaultingNotify);
                              return SL_ERR_NONE;
                          }),
              2);
    const auto& shown = manager.headless().transcript();
    ASSERT_EQ(shown.size(), 2u);
    // The outer dialog comes first although it ends last: entries are ordered by opening, and each
    // keeps its own result.
    EXPECT_EQ(shown[0].opened.title, "Buttons");
    EXPECT_EQ(shown[0].result, 2);
    EXPECT_EQ(shown[1].opened.title, "Empty");
    EXPECT_EQ(shown[1].result, 1);
}

}  // namespace
}  // namespace sl::host::testing
