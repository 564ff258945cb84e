// Dialogs made from resources, items created by type name, values, ranges, texts, popup
// lists and entries: all through the suites.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "adm_fixture.h"

namespace sl::host::testing {
namespace {

using ::testing::ElementsAre;

// Compares the published suite table with the list below. The size check catches a suite published
// but not listed here, and the lookups catch one listed here but not published.
TEST(AdmSuiteTable, PublishesEverySuiteAtItsVersionWithEveryOperation) {
    struct Row {
        const char* name;
        int32_t version;
        // Size of the suite's struct in bytes, from which the number of operations is worked out.
        size_t size;
    };
    const Row rows[] = {
        {SL_ADM_BASIC_SUITE, SL_ADM_BASIC_SUITE_VERSION, sizeof(SLADMBasicSuiteV2)},
        {SL_ADM_DIALOG_SUITE, SL_ADM_DIALOG_SUITE_VERSION, sizeof(SLADMDialogSuiteV3)},
        {SL_ADM_ITEM_SUITE, SL_ADM_ITEM_SUITE_VERSION, sizeof(SLADMItemSuiteV4)},
        {SL_ADM_ICON_SUITE, SL_ADM_ICON_SUITE_VERSION, sizeof(SLADMIconSuiteV1)},
        {SL_ADM_NOTIFIER_SUITE, SL_ADM_NOTIFIER_SUITE_VERSION, sizeof(SLADMNotifierSuiteV1)},
        {SL_ADM_LIST_SUITE, SL_ADM_LIST_SUITE_VERSION, sizeof(SLADMListSuiteV1)},
        {SL_ADM_ENTRY_SUITE, SL_ADM_ENTRY_SUITE_VERSION, sizeof(SLADMEntrySuiteV2)},
        {SL_ADM_TRACKER_SUITE, SL_ADM_TRACKER_SUITE_VERSION, sizeof(SLADMTrackerSuiteV1)},
    };
    EXPECT_EQ(admSuites().size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const void* suite = findSuite<void>(row.name, row.version);
        ASSERT_NE(suite, nullptr);
        // Versions must match exactly: a plug-in that asks for the next or the previous one gets
        // nothing, not the nearest suite.
        EXPECT_EQ(findSuite<void>(row.name, row.version + 1), nullptr);
        EXPECT_EQ(findSuite<void>(row.name, row.version - 1), nullptr);
        // Every operation of the struct is filled in.
        std::vector<uintptr_t> ops(row.size / sizeof(uintptr_t));
        std::memcpy(ops.data(), suite, ops.size() * sizeof(uintptr_t));
        for (size_t i = 0; i < ops.size(); ++i) EXPECT_NE(ops[i], 0u) << "operation " << i;
    }
}

using DialogTest = AdmTest;

// Covers a dialog id the plug-in lacks and a null plug-in, for which the fixture's lookup finds no
// resources. Both fail before the dialog opens, so neither the init procedure nor the front end
// hears of it.
TEST_F(DialogTest, UnknownResourceOrPluginAnswersMinusOneWithoutInit) {
    EXPECT_EQ(runDialog(999, nullptr), -1);
    EXPECT_EQ(dialogs->Modal(nullptr, "x", kEmptyDialog, 0, &AdmTest::initProc, nullptr), -1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(manager.headless().transcript().empty());
}

// Follows the buttons dialog from template to suite and to the front end. Resource units become
// pixels by 3/2 across and 13/8 down, with the fraction dropped.
TEST_F(DialogTest, ResourceGivesTitleSizeAndItemsInPixels) {
    SLRect bounds{};
    std::vector<int32_t> ids;
    // Used as a writable 64-byte buffer. Its size stays 64, so it is compared through c_str(),
    // which stops at the terminator.
    std::string text(64, '\0');
    int32_t result = runDialog(kButtonsDialog, [&](SLDialogRef d) {
        EXPECT_EQ(dialogs->GetBoundsRect(d, &bounds), SL_ERR_NONE);
        // Id 5 is not in the template; asking for it shows that GetItem answers null and adds
        // nothing to the list.
        for (int32_t id : {1, 2, 3, 4, 5}) {
            if (SLItemRef item = dialogs->GetItem(d, id)) ids.push_back(items->GetID(item));
        }
        EXPECT_EQ(items->GetText(dialogs->GetItem(d, 3), text.data(), 64), 7);
        return SL_ERR_NONE;
    });
    EXPECT_EQ(result, 1);  // no script: accepted through item 1
    // 185 * 3 / 2 is 277.5, so 277 pixels; the height, 92 * 13 / 8, is 149.5, so 149.
    EXPECT_EQ(bounds.right - bounds.left, 185 * 3 / 2);
    EXPECT_EQ(bounds.bottom - bounds.top, 92 * 13 / 8);
    EXPECT_THAT(ids, ElementsAre(1, 2, 3, 4));
    EXPECT_STREQ(text.c_str(), "Message");

    // The first event holds a snapshot of the dialog as it was opened, which can still be read
    // after the dialog and its references are gone.
    const ShownEvent& shown = manager.headless().transcript().at(0);
    EXPECT_EQ(shown.opened.title, "Buttons");
    EXPECT_EQ(shown.opened.name, "Test Dialog");
    const ItemSnapshot* ok = shown.opened.item(1);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->kind, ItemKind::TextPushButton);
    EXPECT_EQ(ok->text, "OK");
    // Edges are converted like sizes: 127 gives 190 and 79 gives 128.
    EXPECT_EQ(ok->bounds.left, 127 * 3 / 2);
    EXPECT_EQ(ok->bounds.bottom, 79 * 13 / 8);
    EXPECT_EQ(shown.opened.item(4)->kind, ItemKind::Frame);
    // The dialog has its own item 1, so the manager adds no accept button.
    for (const ItemSnapshot& item : shown.opened.items) EXPECT_FALSE(item.managerOwned);
}

// Keeps references past the end of the run on purpose. Inside the run they work; afterwards the
// getters answer null or 0 and Show reports a bad handle.
TEST_F(DialogTest, UserDataAndReferencesLastForTheRunOnly) {
    int data = 7;
    SLDialogRef seenDialog = nullptr;
    SLItemRef seenItem = nullptr;
    SLUserData seenData = nullptr;
    runDialog(
        kEmptyDialog,
        [&](SLDialogRef d) {
            seenDialog = d;
            seenData = dialogs->GetUserData(d);
            seenItem = create(d, 5, SL_ITEM_TEXT_STATIC);
            EXPECT_EQ(items->GetDialog(seenItem), d);
            return SL_ERR_NONE;
        },
        &data);
    // The pointer comes back as it was passed to Modal, and the line after shows that the closed
    // dialog no longer gives it out.
    EXPECT_EQ(seenData, &data);
    EXPECT_EQ(dialogs->GetUserData(seenDialog), nullptr);
    EXPECT_EQ(items->GetID(seenItem), 0);
    EXPECT_EQ(items->Show(seenItem, 1), SL_ERR_BAD_HANDLE);
}

// Here the dialog does exist, so unlike an unknown resource it leaves one event in the transcript,
// and that event carries the -1 that Modal returns.
TEST_F(DialogTest, FailingInitClosesWithMinusOne) {
    EXPECT_EQ(runDialog(kEmptyDialog, [](SLDialogRef) { return SL_ERR_BAD_PARAMETER; }), -1);
    // Stops the test when there is no event, since the next line reads element 0.
    ASSERT_EQ(manager.headless().transcript().size(), 1u);
    EXPECT_EQ(manager.headless().transcript()[0].result, -1);
}

using ItemTest = AdmTest;

// Creates an item from each type name and checks its starting state, then tries the requests
// CreateItem must turn down: an unknown type, an id in use, a null type and null bounds.
TEST_F(ItemTest, EveryTypeNameMakesItsKindWithDefaults) {
    struct Row {
        const char* type;
        ItemKind kind;
        bool hasList;
    };
    const Row rows[] = {
        {SL_ITEM_SPIN_EDIT, ItemKind::SpinEdit, false},
        {SL_ITEM_TEXT_CHECK_BOX, ItemKind::TextCheckBox, false},
        {SL_ITEM_POPUP_LIST, ItemKind::PopupList, true},
        {SL_ITEM_TEXT_STATIC, ItemKind::TextStatic, false},
        {SL_ITEM_PICTURE_PUSH_BUTTON, ItemKind::PicturePushButton, false},
        {SL_ITEM_TEXT_PUSH_BUTTON, ItemKind::TextPushButton, false},
    };
    runDialog(kEmptyDialog, [&](SLDialogRef d) {
        int32_t id = 10;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.type);
            // The id doubles as the left edge, so each item has bounds of its own and a mix-up
            // between items would show.
            SLRect r{id, 1, id + 5, 6};
            SLItemRef item = dialogs->CreateItem(d, id, row.type, &r, nullptr, nullptr);
            EXPECT_NE(item, nullptr);
            // An ASSERT macro returns nothing from the enclosing function, which does not fit a
            // lambda that returns an error code. So the failure is only noted and the row skipped.
            if (!item) continue;
            EXPECT_EQ(dialogs->GetItem(d, id), item);
            EXPECT_EQ(items->GetID(item), id);
            EXPECT_TRUE(items->IsVisible(item));
            EXPECT_TRUE(items->IsEnabled(item));
            // A popup's value is the position of its active entry, and -1 means that none is
            // active. The other kinds start at 0.
            EXPECT_EQ(items->GetIntValue(item), row.hasList ? -1 : 0);
            EXPECT_EQ(items->GetList(item) != nullptr, row.hasList);
            // Kind and bounds are read from the manager's own object, not through the suite.
            EXPECT_EQ(manager.item(item)->kind(), row.kind);
            EXPECT_EQ(manager.item(item)->bounds().left, id);
            ++id;
        }
        SLRect r{0, 0, 1, 1};
        EXPECT_EQ(dialogs->CreateItem(d, 99, "ADM Slider Type", &r, nullptr, nullptr), nullptr);
        // Id 10 went to the first row's item, so a second item may not take it.
        EXPECT_EQ(dialogs->CreateItem(d, 10, SL_ITEM_SPIN_EDIT, &r, nullptr, nullptr), nullptr)
            << "duplicate id";
        EXPECT_EQ(dialogs->CreateItem(d, 98, nullptr, &r, nullptr, nullptr), nullptr);
        EXPECT_EQ(dialogs->CreateItem(d, 98, SL_ITEM_SPIN_EDIT, nullptr, nullptr, nullptr),
                  nullptr);
        // Both refused requests for id 98 must leave nothing registered under it.
        EXPECT_EQ(dialogs->GetItem(d, 98), nullptr);
        return SL_ERR_NONE;
    });
}

// An item's init procedure runs inside CreateItem. When it returns an error, CreateItem answers
// null and the item is gone from the dialog.
TEST_F(ItemTest, ItemInitProcRunsOnceAndItsFailureRemovesTheItem) {
    // Static because the procedures are plain functions that cannot capture a local. Reset below,
    // so that repeating the test in one process starts from 0 again.
    static int initCalls;
    initCalls = 0;
    struct Procs {
        static SLErr SLAPI ok(SLItemRef) { return ++initCalls, SL_ERR_NONE; }
        static SLErr SLAPI bad(SLItemRef) { return ++initCalls, SL_ERR_BAD_STATE; }
    };
    runDialog(kEmptyDialog, [&](SLDialogRef d) {
        SLRect r{0, 0, 1, 1};
        EXPECT_NE(dialogs->CreateItem(d, 5, SL_ITEM_TEXT_STATIC, &r, &Procs::ok, nullptr), nullptr);
        EXPECT_EQ(dialogs->CreateItem(d, 6, SL_ITEM_TEXT_STATIC, &r, &Procs::bad, nullptr),
                  nullptr);
        EXPECT_EQ(dialogs->GetItem(d, 6), nullptr);
        return SL_ERR_NONE;
    });
    // One call for each of the two items; a second run for either would make it 3.
    EXPECT_EQ(initCalls, 2);
}

// A spin field holds only values in its range, whoever sets them; other kinds keep what they
// are given.
TEST_F(ItemTest, SpinFieldsClampCodeValuesOtherKindsDoNot) {
    struct Row {
        // The rows show both ends: 1500 in a range up to 1000 is stored as 1000, and 0 in a range
        // from 1 becomes 1. A range of 0 to 0 leaves 0 as the one possible value.
        const char* type;
        SLReal min, max, set;
        SLReal expected;
    };
    const Row rows[] = {
        {SL_ITEM_SPIN_EDIT, -1000.0f, 1000.0f, 1500.0f, 1000.0f},
        {SL_ITEM_SPIN_EDIT, -1000.0f, 1000.0f, -2000.5f, -1000.0f},
        {SL_ITEM_SPIN_EDIT, 0.0f, 100.0f, 12.34f, 12.34f},
        {SL_ITEM_SPIN_EDIT, 1.0f, 700.0f, 0.0f, 1.0f},
        {SL_ITEM_SPIN_EDIT, 0.0f, 0.0f, 5.0f, 0.0f},  // an empty swatch list
        {SL_ITEM_TEXT_CHECK_BOX, 0.0f, 1.0f, 5.0f, 5.0f},
        {SL_ITEM_TEXT_STATIC, 0.0f, 1.0f, -3.0f, -3.0f},
    };
    runDialog(kEmptyDialog, [&](SLDialogRef d) {
        int32_t id = 10;
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.type << " set " << row.set);
            SLItemRef item = create(d, id++, row.type);
            // The minimum goes first. If it lies above the old maximum it takes that along, and
            // the next call then sets the maximum the row wants.
            items->SetMinFloatValue(item, row.min);
            items->SetMaxFloatValue(item, row.max);
            // Clamping is not an error: the caller gets SL_ERR_NONE and has to read the value back
            // to see what was stored.
            EXPECT_EQ(items->SetFloatValue(item, row.set), SL_ERR_NONE);
            EXPECT_EQ(items->GetFloatValue(item), row.expected);
        }
        // Integer limits clamp integer values the same way, and a new limit re-clamps.
        SLItemRef field = create(d, 50, SL_ITEM_SPIN_EDIT);
        items->SetMinIntValue(field, 1);
        items->SetMaxIntValue(field, 700);
        items->SetIntValue(field, 900);
        EXPECT_EQ(items->GetIntValue(field), 700);
        // The field holds 700 at this point, so lowering the maximum to 300 must pull the value
        // down without a new set call.
        items->SetMaxIntValue(field, 300);
        EXPECT_EQ(items->GetIntValue(field), 300);
        EXPECT_EQ(items->GetMinIntValue(field), 1);
        // The integer and float calls share one pair of limits, so a limit set as an integer reads
        // back as a float.
        EXPECT_EQ(items->GetMaxFloatValue(field), 300.0f);
        // A minimum above the maximum moves the maximum up with it.
        items->SetMinIntValue(field, 400);
        // The minimum of 400 is above the maximum of 300, so the maximum becomes 400 too, and the
        // value, 300 until now, is raised to 400.
        EXPECT_EQ(items->GetMaxIntValue(field), 400);
        EXPECT_EQ(items->GetIntValue(field), 400);
        // NaN is refused and changes nothing.
        const SLReal nan = std::numeric_limits<SLReal>::quiet_NaN();
        // NaN compares false with every number, so it would slip past a plain range check. It has
        // to be turned down by itself, both as a value and as a limit.
        EXPECT_EQ(items->SetFloatValue(field, nan), SL_ERR_BAD_PARAMETER);
        EXPECT_EQ(items->SetMinFloatValue(field, nan), SL_ERR_BAD_PARAMETER);
        EXPECT_EQ(items->GetIntValue(field), 400);
        return SL_ERR_NONE;
    });
}

// A value is stored once and read as float, integer or boolean. Reading it in one view does not
// change what the others see.
TEST_F(ItemTest, ValuesReadBackBitForBitAndInTheirViews) {
    runDialog(kEmptyDialog, [&](SLDialogRef d) {
        SLItemRef field = create(d, 9, SL_ITEM_SPIN_EDIT);
        items->SetMinFloatValue(field, -1000.0f);
        items->SetMaxFloatValue(field, 1000.0f);
        // A sum with no short decimal form. It would come back different if the value were rounded
        // or passed through a short text on the way, so it is compared exactly.
        const SLReal odd = 0.1f + 0.2f;
        items->SetFloatValue(field, odd);
        EXPECT_EQ(items->GetFloatValue(field), odd);
        items->SetFloatValue(field, 2.5f);
        EXPECT_EQ(items->GetIntValue(field), 3);  // integer view rounds
        items->SetFloatValue(field, -2.4f);
        // Rounds to the nearest integer on the negative side too: -2.4 becomes -2, not -3.
        EXPECT_EQ(items->GetIntValue(field), -2);
        EXPECT_TRUE(items->GetBooleanValue(field));

        SLItemRef box = create(d, 61, SL_ITEM_TEXT_CHECK_BOX);
        // Any value other than zero counts as true and is stored as 1, so the integer view reads 1
        // and not 7.
        items->SetBooleanValue(box, 7);
        EXPECT_EQ(items->GetBooleanValue(box), 1);
        EXPECT_EQ(items->GetIntValue(box), 1);
        items->SetBooleanValue(box, 0);
        EXPECT_EQ(items->GetBooleanValue(box), 0);
        return SL_ERR_NONE;
    });
}

TEST_F(ItemTest, TextsFontsUnitsAndPrecision) {
    runDialog(kEmptyDialog, [&](SLDialogRef d) {
        char buffer[8];
        SLItemRef label = create(d, 95, SL_ITEM_TEXT_STATIC);
        EXPECT_EQ(items->SetText(label, "Settings and more"), SL_ERR_NONE);
        // The full length is returned; the copy is cut to the buffer.
        EXPECT_EQ(items->GetText(label, buffer, sizeof buffer), 17);
        EXPECT_STREQ(buffer, "Setting");
        // With no buffer the call just measures, so a caller can ask for the length first and then
        // allocate.
        EXPECT_EQ(items->GetText(label, nullptr, 0), 17);
        EXPECT_EQ(items->SetText(label, nullptr), SL_ERR_BAD_PARAMETER);

        EXPECT_EQ(items->GetFont(label), SL_FONT_DEFAULT);
        EXPECT_EQ(items->SetFont(label, SL_FONT_DIALOG_BOLD), SL_ERR_NONE);
        EXPECT_EQ(items->GetFont(label), SL_FONT_DIALOG_BOLD);
        // A refused font leaves the one set before in place, as the next line checks.
        EXPECT_EQ(items->SetFont(label, -1), SL_ERR_BAD_PARAMETER);
        EXPECT_EQ(items->GetFont(label), SL_FONT_DIALOG_BOLD);

        // A spin field shows its value with its decimals and reads typed text as a value.
        char shown[32];
        SLItemRef field = create(d, 7, SL_ITEM_SPIN_EDIT);
        EXPECT_EQ(items->SetUnits(field, SL_UNITS_NONE), SL_ERR_NONE);
        items->SetMinFloatValue(field, 0.0f);
        items->SetMaxFloatValue(field, 100.0f);
        items->SetFloatValue(field, 12.5f);
        items->GetText(field, shown, sizeof shown);
        EXPECT_STREQ(shown, "13");  // no decimals until a precision is set
        // Precision changes how the value is shown, not the value: 12.5 was kept all along and now
        // reads "12.50".
        EXPECT_EQ(items->SetPrecision(field, 2), SL_ERR_NONE);
        items->GetText(field, shown, sizeof shown);
        EXPECT_STREQ(shown, "12.50");
        // The blanks around the number are ignored. The 250 is then clamped to the maximum of 100,
        // just as if it had been set as a value, and the call still succeeds.
        EXPECT_EQ(items->SetText(field, " 250 "), SL_ERR_NONE);
        EXPECT_EQ(items->GetFloatValue(field), 100.0f);
        // Text that is not a number is an error and leaves the value of 100 alone.
        EXPECT_EQ(items->SetText(field, "lots"), SL_ERR_BAD_PARAMETER);
        EXPECT_EQ(items->GetFloatValue(field), 100.0f);
        EXPECT_EQ(items->SetPrecision(field, -1), SL_ERR_BAD_PARAMETER);

        EXPECT_EQ(items->Show(field, 0), SL_ERR_NONE);
        EXPECT_FALSE(items->IsVisible(field));
        EXPECT_EQ(items->Enable(field, 0), SL_ERR_NONE);
        EXPECT_FALSE(items->IsEnabled(field));
        return SL_ERR_NONE;
    });
}

using ListTest = AdmTest;

// Walks one popup through inserting, finding and selecting entries. Positions change as entries
// are inserted in front, while a reference or an id stays with its entry.
TEST_F(ListTest, EntriesInsertSelectAndReportTheirPlace) {
    runDialog(kEmptyDialog, [&](SLDialogRef d) {
        SLItemRef popup = create(d, 46, SL_ITEM_POPUP_LIST);
        SLListRef list = items->GetList(popup);
        EXPECT_NE(list, nullptr);
        EXPECT_EQ(lists->NumberOfEntries(list), 0);
        EXPECT_EQ(lists->GetActiveEntry(list), nullptr);

        const char* texts[] = {" Step distance entered", " Randomized distance", " Swap "};
        for (int32_t i = 0; i < 3; ++i) {
            SLEntryRef e = lists->InsertEntry(list, i);
            EXPECT_NE(e, nullptr);
            EXPECT_EQ(entries->SetText(e, texts[i]), SL_ERR_NONE);
            // Ids start at 100 so that they cannot be mistaken for positions 0 to 2 in the checks
            // below.
            EXPECT_EQ(entries->SetID(e, i + 100), SL_ERR_NONE);
        }
        // With three entries, positions 0 to 3 are valid and 3 would append. Position 4 would
        // leave a gap, so it is refused and nothing is inserted.
        EXPECT_EQ(lists->InsertEntry(list, 4), nullptr);
        EXPECT_EQ(lists->InsertEntry(list, -1), nullptr);
        // Insert in front: later entries move down.
        SLEntryRef first = lists->InsertEntry(list, 0);
        entries->SetID(first, 7);
        EXPECT_EQ(lists->NumberOfEntries(list), 4);
        EXPECT_EQ(entries->GetIndex(first), 0);
        // The entry with id 102 was inserted at position 2; the new one in front moved it to 3.
        EXPECT_EQ(entries->GetID(lists->IndexEntry(list, 3)), 102);
        EXPECT_EQ(lists->IndexEntry(list, 4), nullptr);

        SLEntryRef swap = lists->IndexEntry(list, 3);
        char text[32];
        EXPECT_EQ(entries->GetText(swap, text, sizeof text), 6);
        EXPECT_STREQ(text, " Swap ");  // blanks kept exactly

        // Selecting one entry deselects the others; the popup shows the active entry.
        entries->Select(lists->IndexEntry(list, 1), 1);
        // Selects a second entry without clearing the first, which the list has to do by itself.
        entries->Select(swap, 1);
        EXPECT_EQ(lists->GetActiveEntry(list), swap);
        EXPECT_FALSE(entries->IsSelected(lists->IndexEntry(list, 1)));
        // The popup's value is the entry's position, 3, and not its id, 102.
        EXPECT_EQ(items->GetIntValue(popup), 3);
        items->GetText(popup, text, sizeof text);
        EXPECT_STREQ(text, " Swap ");
        // Clearing the active entry does not fall back to another one; the list is left with none.
        entries->Select(swap, 0);
        EXPECT_EQ(lists->GetActiveEntry(list), nullptr);
        // Setting a popup's value selects by position; positions it lacks are refused.
        EXPECT_EQ(items->SetIntValue(popup, 1), SL_ERR_NONE);
        EXPECT_TRUE(entries->IsSelected(lists->IndexEntry(list, 1)));
        // Four entries take positions 0 to 3. Unlike a spin field, a popup does not clamp 4 to the
        // last entry but refuses it and keeps its selection.
        EXPECT_EQ(items->SetIntValue(popup, 4), SL_ERR_OUT_OF_RANGE);
        EXPECT_TRUE(entries->IsSelected(lists->IndexEntry(list, 1)));
        return SL_ERR_NONE;
    });
}

using StringTest = AdmTest;

// An index is added to the list's base id to find the string. The rows cover where the text is
// cut, missing against empty strings, and an index that leads out of the list.
TEST_F(StringTest, IndexStringsFromThePluginsResources) {
    struct Row {
        int32_t index;
        // Counts bytes of text without the terminator, so the caller's buffer needs one byte more.
        // The last character of "café" takes two bytes: a limit of 4 would split it, so just "caf"
        // is copied, while 5 holds it whole.
        int32_t maxLength;
        const char* text;
        SLErr err;
    };
    const Row rows[] = {
        {0, 255, "zero", SL_ERR_NONE},
        {1, 255, "one", SL_ERR_NONE},
        {1, 2, "on", SL_ERR_NONE},  // cut to maxLength characters
        {1, 0, "", SL_ERR_NONE},
        {2, 4, "caf", SL_ERR_NONE},  // never half a UTF-8 character
        {2, 5, "caf\xC3\xA9", SL_ERR_NONE},
        {3, 255, "", SL_ERR_NOT_FOUND},  // missing string
        {4, 255, "", SL_ERR_NONE},       // present but empty
        {-1000, 255, "", SL_ERR_NOT_FOUND},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "index " << row.index << " max " << row.maxLength);
        char buffer[300];
        // Filled with a known character, so that anything written past the terminator can be seen.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(basic->GetIndexString(plugin, kStringList, row.index, buffer, row.maxLength),
                  row.err);
        EXPECT_STREQ(buffer, row.text);
        // For "on" the terminator is at offset 2, so offset 3 must still be the fill character.
        EXPECT_EQ(buffer[std::strlen(row.text) + 1], 'x') << "wrote past the terminator";
    }
    char buffer[8] = "junk";
    // A null plug-in is refused, and the buffer is still emptied so that the old text cannot be
    // taken for a result.
    EXPECT_EQ(basic->GetIndexString(nullptr, kStringList, 0, buffer, 7), SL_ERR_BAD_HANDLE);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(basic->GetIndexString(plugin, kStringList, 0, nullptr, 7), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(basic->GetIndexString(plugin, kStringList, 0, buffer, -1), SL_ERR_BAD_PARAMETER);
    // The base id plus 1 does not fit in 32 bits. The sum must not wrap round to some other id, so
    // the string counts as not found.
    EXPECT_EQ(basic->GetIndexString(plugin, INT32_MAX, 1, buffer, 7), SL_ERR_NOT_FOUND);
}

// A missing icon is a normal answer, with no error and `exists` set to 0. Errors are kept for a
// bad plug-in reference or a null output.
TEST_F(StringTest, IconGroupsAreLookedUp) {
    // Starts at neither 0 nor 1, so the first check shows that HasIcon really wrote its answer.
    SLBool exists = 5;
    EXPECT_EQ(icons->HasIcon(plugin, 16051, &exists), SL_ERR_NONE);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(icons->HasIcon(plugin, 16050, &exists), SL_ERR_NONE);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(icons->HasIcon(nullptr, 16051, &exists), SL_ERR_BAD_HANDLE);
    EXPECT_EQ(icons->HasIcon(plugin, 16051, nullptr), SL_ERR_BAD_PARAMETER);
}

}  // namespace
}  // namespace sl::host::testing
