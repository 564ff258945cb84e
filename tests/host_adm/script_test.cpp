// Dialog scripts: the JSON form and its refusals, refusals while the dialog runs, what the
// headless front end records, and the default view mapping through the document.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "adm/action_check.h"
#include "adm_fixture.h"
#include "core/document.h"

namespace sl::host::testing {
namespace {

using ::testing::ElementsAre;
using Kind = ScriptAction::Kind;
using ChooseBy = ScriptAction::ChooseBy;

// The script the text parses to; fails the test when it is refused.
DialogScript parsed(std::string_view text) {
    // A failed EXPECT lets the helper run on, which it must because gtest's ASSERT macros cannot
    // be used in a function that returns a value. A refused text therefore gives an empty script,
    // and callers that take .at(0) from it get an exception rather than a read past the end.
    auto script = parseDialogScript(text);
    EXPECT_TRUE(script) << script.error().what();
    return script ? std::move(script).value() : DialogScript{};
}

// "accept" has to stand last in this list, since a script with an action after the one that ends
// the dialog is refused.
TEST(DialogScriptParse, EveryActionForm) {
    DialogScript script = parsed(R"([
        {"set": 9, "value": 120.5}, {"toggle": 61}, {"toggle": 3, "value": false},
        {"choose": 46, "entry": 8}, {"choose": 46, "id": 21}, {"choose": 83, "entry": "Hatch"},
        {"press": 80}, {"drag": 162, "to": [300, 400.5], "button": true},
        {"drag": 163, "to": [1, 2], "button": false}, {"drag": 164, "to": [0, 0]},
        {"zoom": 50}, "accept"])");
    const auto& a = script.actions;
    // An ASSERT, because the unchecked indexing below needs all twelve actions.
    ASSERT_EQ(a.size(), 12u);
    EXPECT_EQ(a[0].kind, Kind::Set);
    EXPECT_EQ(a[0].item, 9);
    EXPECT_EQ(a[0].value, 120.5);
    EXPECT_EQ(a[1].kind, Kind::Toggle);
    // hasState keeps "no value given" apart from "value false". {"toggle": 61} leaves it false and
    // flips the box, while {"toggle": 3, "value": false} sets it and carries the state to put.
    EXPECT_FALSE(a[1].hasState);
    EXPECT_TRUE(a[2].hasState);
    EXPECT_FALSE(a[2].state);
    // The key "entry" has two meanings, told apart by its JSON type: the number 8 is a position,
    // the string "Hatch" is a text. An id needs its own key, "id".
    EXPECT_EQ(a[3].chooseBy, ChooseBy::Position);
    EXPECT_EQ(a[3].entry, 8);
    EXPECT_EQ(a[4].chooseBy, ChooseBy::Id);
    EXPECT_EQ(a[4].entry, 21);
    EXPECT_EQ(a[5].chooseBy, ChooseBy::Text);
    EXPECT_EQ(a[5].entryText, "Hatch");
    EXPECT_EQ(a[6].kind, Kind::Press);
    EXPECT_EQ(a[6].item, 80);
    EXPECT_EQ(a[7].kind, Kind::Drag);
    // 300 and 400.5 are exact in a float, so plain equality is enough here.
    EXPECT_EQ(a[7].to.h, 300.0f);
    EXPECT_EQ(a[7].to.v, 400.5f);
    EXPECT_TRUE(a[7].button);
    EXPECT_FALSE(a[8].button);
    EXPECT_TRUE(a[9].button) << "the button is held unless the script says otherwise";
    EXPECT_EQ(a[10].kind, Kind::Zoom);
    EXPECT_EQ(a[10].value, 50.0);
    EXPECT_EQ(a[11].kind, Kind::Accept);

    // The JSON form reads back to the same actions.
    const auto again = scriptFromJson(toJson(script));
    // The round trip compares the two JSON forms, so it needs no equality operator on
    // ScriptAction.
    ASSERT_TRUE(again) << again.error().what();
    EXPECT_EQ(toJson(again.value()), toJson(script));
    EXPECT_EQ(parsed("[\"cancel\"]").actions.at(0).kind, Kind::Cancel);
    EXPECT_TRUE(parsed("[]").actions.empty());
}

// The index counts from 0 and names the action that breaks the rule. In ["accept", {"press": 80}]
// that is 1, the action after the end, and not the "accept" before it. Text that is not JSON, or
// JSON that is not a list, has no action to blame and gives kNoAction.
TEST(DialogScriptParse, BadScriptsAreRefusedWithTheBadActionsIndex) {
    struct Row {
        const char* text;
        std::ptrdiff_t index;
    };
    // Item numbers must be whole and must fit: 4294967296 is 2 to the power 32, which would wrap
    // to item 0 if it were cut to 32 bits, so it is refused. Unknown extra keys are refused as
    // well, not skipped.
    const Row rows[] = {
        {"[{\"set\": 9, ", ScriptError::kNoAction},  // not JSON
        {"{\"set\": 9}", ScriptError::kNoAction},    // not a list
        {"[\"accept\", {\"press\": 80}]", 1},        // nothing after the dialog ends
        {"[{\"press\": 80}, \"cancel\", \"accept\"]", 2},
        {"[{\"press\": 80}, \"finish\"]", 1},     // unknown word
        {"[{\"press\": 80}, {\"jump\": 3}]", 1},  // unknown action
        {"[{\"press\": 80}, 42]", 1},
        {"[{\"set\": 9}]", 0},                        // missing value
        {"[{\"set\": 9, \"value\": \"120\"}]", 0},    // wrong value type
        {"[{\"set\": \"stepX\", \"value\": 1}]", 0},  // items by number only
        {"[{\"set\": 9.5, \"value\": 1}]", 0},
        {"[{\"set\": 4294967296, \"value\": 1}]", 0},
        {"[{\"set\": 9, \"value\": 1, \"extra\": 0}]", 0},
        {"[{\"toggle\": 61, \"value\": 1}]", 0},  // a state is true or false
        {"[{\"choose\": 46}]", 0},
        {"[{\"choose\": 46, \"entry\": 1, \"id\": 1}]", 0},
        {"[{\"choose\": 46, \"entry\": [1]}]", 0},
        {"[{\"drag\": 162, \"to\": [1]}]", 0},
        {"[{\"drag\": 162, \"to\": [1, \"2\"]}]", 0},
        {"[{\"drag\": 162, \"to\": [1, 2], \"button\": 1}]", 0},
        {"[{\"drag\": 162}]", 0},
        {"[{\"zoom\": true}]", 0},
        {"[{\"accept\": true}]", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto script = parseDialogScript(row.text);
        // Reading error() below makes sense only for a refused script, so an accepted one ends the
        // test here.
        ASSERT_FALSE(script) << "accepted";
        EXPECT_EQ(script.error().index(), row.index) << script.error().what();
        EXPECT_FALSE(script.error().message().empty());
        // Actions are numbered from 1 in the message, as the tool numbers them.
        const std::string says = row.index == ScriptError::kNoAction
                                     ? std::string("dialog script: ")
                                     : "dialog script action " + std::to_string(row.index + 1) + ": ";
        // For index 1 the whole text is "dialog script action 2: " followed by message();
        // message() itself carries no prefix.
        EXPECT_EQ(script.error().what(), says + script.error().message());
    }
}

// Runs scripts against a live dialog. runScripted opens it, panel() fills it as it opens, and the
// tests then read the result, the recorded calls and the headless transcript.
class ScriptRunTest : public AdmTest {
protected:
    // Field 9, check box 61, disabled field 10, popup 46 with entries " Alpha " (id 10),
    // " Beta" (id 20) and " Circle1" (id 30), zoom field 4, push button 80.
    std::function<SLErr(SLDialogRef)> panel() {
        // The returned function captures the fixture, so it must not outlive the test. It creates
        // six items, a number the observer test relies on when it expects "opened 6".
        return [this](SLDialogRef d) {
            SLItemRef field = create(d, 9, SL_ITEM_SPIN_EDIT);
            items->SetMinFloatValue(field, 0.0f);
            items->SetMaxFloatValue(field, 100.0f);
            create(d, 61, SL_ITEM_TEXT_CHECK_BOX);
            // Disabled so that a script setting item 10 is refused even though it is a value
            // field.
            items->Enable(create(d, 10, SL_ITEM_SPIN_EDIT), 0);
            SLItemRef popup = create(d, 46, SL_ITEM_POPUP_LIST);
            const char* texts[] = {" Alpha ", " Beta", " Circle1"};
            // The ids 10, 20 and 30 share no value with the positions 0 to 2, so a mix-up of the
            // two shows. The blanks around the texts keep exact and folded matches apart.
            for (int32_t i = 0; i < 3; ++i) {
                SLEntryRef e = lists->InsertEntry(items->GetList(popup), i);
                entries->SetText(e, texts[i]);
                entries->SetID(e, (i + 1) * 10);
            }
            SLItemRef zoom = create(d, 4, SL_ITEM_SPIN_EDIT);
            items->SetMinFloatValue(zoom, 1.0f);
            items->SetMaxFloatValue(zoom, 500.0f);
            // In this panel only the zoom field and button 80 report notifications. Setting field
            // 9 or toggling box 61 adds nothing to calls, which the counts in the tests depend on.
            items->SetNotifyProc(zoom, &AdmTest::recordingNotify);
            items->SetNotifyProc(create(d, 80, SL_ITEM_TEXT_PUSH_BUTTON),
                                 &AdmTest::recordingNotify);
            dialogs->SetDestroyProc(d, &AdmTest::recordingDestroy);
            return SL_ERR_NONE;
        };
    }
    // The popup's active position as the dialog closed.
    int32_t activeAtClose() const {
        // Needs at least one dialog in the transcript, and the last one must have held item 46.
        return manager.headless().transcript().back().closed.item(46)->activeEntry;
    }
};

TEST_F(ScriptRunTest, ChooseByPositionIdOrText) {
    struct Row {
        const char* script;
        int32_t position;
    };
    const Row rows[] = {
        {R"([{"choose": 46, "entry": 1}])", 1},         {R"([{"choose": 46, "id": 30}])", 2},
        {R"([{"choose": 46, "entry": " Alpha "}])", 0},  // exact
        {R"([{"choose": 46, "entry": "circle1"}])", 2},  // ignoring blanks and case
        {R"([{"choose": 46, "entry": "Alpha"}])", 0},
        {R"([{"choose": 46, "entry": "circle1\r\n"}])", 2},  // line ends are blanks too
        {R"([{"choose": 46, "entry": "\tBETA\r"}])", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        // These scripts have no "accept" of their own: a dialog whose script runs out of actions
        // accepts, hence the 1. Each row opens a new dialog, so no choice carries over from the
        // row before.
        EXPECT_EQ(runScripted(kEmptyDialog, row.script, panel()), 1);
        EXPECT_EQ(activeAtClose(), row.position);
        EXPECT_FALSE(manager.headless().scriptError().has_value());
    }
}

// A front end checks a script against the dialog as it opened before running it: what the
// check lets through the running dialog takes, and what it refuses the running dialog refuses
// in the same words.
TEST_F(ScriptRunTest, TheCheckBeforeTheRunAndTheRunningDialogAgreeOnEveryEntry) {
    // Three of these pass: "circle1\r", " Alpha " and id 30. The other five are refused: a
    // vertical tab is no blank, blanks inside a text count, position 3 is one past the last, and
    // no entry has the text Gamma or the id 11.
    const char* scripts[] = {
        R"([{"choose": 46, "entry": "circle1\r"}])",   R"([{"choose": 46, "entry": " Alpha "}])",
        R"([{"choose": 46, "entry": "alpha\u000b"}])", R"([{"choose": 46, "entry": "Gamma"}])",
        R"([{"choose": 46, "entry": "Be ta"}])",        R"([{"choose": 46, "entry": 3}])",
        R"([{"choose": 46, "id": 30}])",                R"([{"choose": 46, "id": 11}])",
    };
    int refusals = 0;
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        const ScriptAction action = parsed(script).actions.at(0);
        const int32_t result = runScripted(kEmptyDialog, script, panel());
        // The check gets the snapshot taken as the dialog opened, so the script's own changes
        // cannot influence its answer.
        const DialogSnapshot& opened = manager.headless().transcript().back().opened;
        const std::optional<std::string> checked = actionRefusal(action, opened);
        const auto& refused = manager.headless().scriptError();
        // Both must agree before refused is dereferenced below; an ASSERT stops the test if only
        // the check refused.
        ASSERT_EQ(checked.has_value(), refused.has_value());
        if (!checked) {
            EXPECT_EQ(result, 1);
            continue;
        }
        ++refusals;
        EXPECT_EQ(result, SL_ITEM_CANCEL);
        EXPECT_EQ(*checked, refused->message());
        EXPECT_THAT(*checked, ::testing::HasSubstr("its entries are: 10 ' Alpha ', 20 ' Beta', "
                                                   "30 ' Circle1'"));
    }
    // Without this count the loop would also pass if the check and the dialog both accepted
    // everything.
    EXPECT_EQ(refusals, 5);
}

// In the last row button 80 notifies once, then pressing 2 closes the dialog, so the third action,
// index 2, is the one refused.
TEST_F(ScriptRunTest, RefusalsStopTheScriptAndCancelWithTheActionIndex) {
    struct Row {
        const char* script;
        std::ptrdiff_t index;
        const char* says;
        size_t notified;  // notifications before the refusal
    };
    const Row rows[] = {
        {R"([{"press": 80}, {"set": 77, "value": 1}])", 1, "no item 77", 1},
        {R"([{"set": 61, "value": 1}])", 0, "not a value field", 0},
        {R"([{"toggle": 9}])", 0, "not a check box", 0},
        {R"([{"press": 80}, {"choose": 9, "entry": 0}])", 1, "not a popup", 1},
        {R"([{"press": 9}])", 0, "not a button", 0},
        {R"([{"set": 10, "value": 1}])", 0, "disabled", 0},
        {R"([{"choose": 46, "entry": 3}])", 0, "no such entry", 0},
        {R"([{"choose": 46, "id": 11}])", 0, "no such entry", 0},
        {R"([{"choose": 46, "entry": "Gamma"}])", 0, "no such entry", 0},
        {R"([{"press": 80}, {"press": 2}, {"press": 80}])", 2, "closed before", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        // calls keeps growing from one dialog to the next, so it is emptied before each row is
        // counted.
        calls.clear();
        EXPECT_EQ(runScripted(kEmptyDialog, row.script, panel()), SL_ITEM_CANCEL);
        const auto& error = manager.headless().scriptError();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->index(), row.index);
        EXPECT_THAT(error->message(), ::testing::HasSubstr(row.says));
        // The refused action and those after it did nothing.
        size_t notified = 0;
        for (const Call& c : calls) notified += c.what == "notify" ? 1 : 0;
        EXPECT_EQ(notified, row.notified);
        // The index counts from 0, so it equals the number of actions that ran before the refusal:
        // index 1 means one was performed.
        EXPECT_EQ(manager.headless().transcript().back().actionsPerformed,
                  static_cast<size_t>(row.index));
    }
    // The next script starts clean.
    EXPECT_EQ(runScripted(kEmptyDialog, R"([{"press": 80}])", panel()), 1);
    EXPECT_FALSE(manager.headless().scriptError().has_value());
}

TEST_F(ScriptRunTest, PressOneAndTwoWithoutSuchItemsAcceptAndCancel) {
    // panel() makes no item 1, yet pressing 1 still ends the dialog with result 1.
    EXPECT_EQ(runScripted(kEmptyDialog, R"([{"press": 1}])", panel()), 1);
    calls.clear();
    EXPECT_EQ(runScripted(kEmptyDialog, R"(["cancel"])", [&](SLDialogRef) { return SL_ERR_NONE; }),
              2);
    EXPECT_FALSE(manager.headless().scriptError().has_value());
}

TEST_F(ScriptRunTest, ZoomTypesIntoTheZoomField) {
    // The zoom field takes 1 to 500, so 50 goes in as given and 9000 is held at 500. Item 4 is the
    // zoom item until setZoomItem names another.
    runScripted(kEmptyDialog, R"([{"zoom": 50}, {"zoom": 9000}])", panel());
    ASSERT_EQ(calls.size(), 4u);  // init, two notifications, destroy
    EXPECT_EQ(calls[1].item, 4);
    EXPECT_EQ(calls[1].value, 50.0);
    EXPECT_EQ(calls[2].value, 500.0);

    manager.headless().setZoomItem(9);
    calls.clear();
    runScripted(kEmptyDialog, R"([{"zoom": 50}])", panel());
    // Field 9 has no notify procedure, so its value at closing is checked instead of the calls.
    EXPECT_EQ(manager.headless().transcript().back().closed.item(9)->value, 50.0);
}

TEST_F(ScriptRunTest, ScriptWaitsForTheDialogItNames) {
    // The script is tied to kButtonsDialog. It stays pending while another dialog opens and
    // closes, and is used up by the first one that matches.
    manager.headless().setScript(parsed(R"([{"set": 9, "value": 42}, "cancel"])"), kButtonsDialog);
    // The other dialog runs without it and accepts.
    EXPECT_EQ(runDialog(kEmptyDialog, panel()), 1);
    EXPECT_TRUE(manager.headless().scriptPending());
    EXPECT_EQ(runDialog(kButtonsDialog,
                        [&](SLDialogRef d) {
                            create(d, 9, SL_ITEM_SPIN_EDIT);
                            return SL_ERR_NONE;
                        }),
              2);
    EXPECT_FALSE(manager.headless().scriptPending());
    const auto& shown = manager.headless().transcript();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0].scripted);
    EXPECT_TRUE(shown[1].scripted);
    EXPECT_EQ(shown[1].closed.item(9)->value, 42.0);
    // The closing "cancel" counts as a performed action too.
    EXPECT_EQ(shown[1].actionsPerformed, 2u);
}

TEST_F(ScriptRunTest, StepsAndTheObserverSeeTheLiveDialogAfterEachAction) {
    manager.headless().setRecordSteps(true);
    std::vector<std::string> seen;
    // The observer is called once with a null action as the dialog opens, then after each action:
    // four calls for three actions, while steps holds only the three. The lambda refers to the
    // local seen, so no dialog may run with it once this test has ended.
    manager.headless().setObserver([&](const Dialog& d, const ScriptAction* action, size_t i) {
        seen.push_back(action ? std::to_string(i) + ": " + describe(*action)
                              : "opened " + std::to_string(d.items().size()));
    });
    runScripted(kEmptyDialog,
                R"([{"set": 9, "value": 33}, {"toggle": 61}, {"choose": 46, "id": 20}])", panel());
    EXPECT_THAT(seen, ElementsAre("opened 6", "0: set item 9 to 33", "1: toggle item 61",
                                  "2: choose in item 46 the entry with id 20"));
    const ShownEvent& shown = manager.headless().transcript().back();
    ASSERT_EQ(shown.steps.size(), 3u);
    // Each step is a copy of its own moment: box 61 still reads 0 here, although the next action
    // turns it on.
    EXPECT_EQ(shown.steps[0].item(9)->value, 33.0);
    EXPECT_EQ(shown.steps[0].item(61)->value, 0.0);
    EXPECT_EQ(shown.steps[1].item(61)->value, 1.0);
    EXPECT_EQ(shown.steps[2].item(46)->activeEntry, 1);
    EXPECT_EQ(shown.opened.item(46)->entries.size(), 3u);
    EXPECT_EQ(shown.opened.item(46)->entries[0].text, " Alpha ");
    EXPECT_EQ(shown.opened.item(46)->entries[2].id, 30);
    EXPECT_EQ(shown.opened.item(9)->maximum, 100.0);
    EXPECT_EQ(shown.opened.item(4)->notifyProc, &AdmTest::recordingNotify);
    EXPECT_FALSE(shown.opened.item(10)->enabled);
}

TEST_F(ScriptRunTest, DragsGoThroughTheDocumentsViewByDefault) {
    Document document;
    document.setViewZoom(0, 2.0f);
    services().document = &document;
    runScripted(kEmptyDialog, R"([{"drag": 162, "to": [100, 50]}])", [&](SLDialogRef d) {
        items->SetTrackProc(create(d, 162, SL_ITEM_PICTURE_PUSH_BUTTON), &AdmTest::recordingTrack);
        return SL_ERR_NONE;
    });
    // The document is a local of this test, so the shared services must let go of it before it is
    // destroyed.
    services().document = nullptr;
    SLPoint expected = document.artworkToView(0, SLRealPoint{100.0f, 50.0f});
    size_t tracked = 0;
    for (const Call& c : calls) {
        if (c.what != "track") continue;
        ++tracked;
        EXPECT_EQ(c.point.h, expected.h);
        EXPECT_EQ(c.point.v, expected.v);
    }
    // One drag makes three tracking calls, all at the same converted point.
    EXPECT_EQ(tracked, 3u);
    // The conversion really depends on the view: the artwork point is not the pixel.
    EXPECT_FALSE(expected.h == 100 && expected.v == 50);
}

}  // namespace
}  // namespace sl::host::testing
