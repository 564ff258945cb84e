// The dialog the plug-in builds, checked item by item against the expected layout.
#include <map>

#include "dialog_session.h"
#include "expected_layout.h"

namespace stormlace::dialogtest {
namespace {

using sl::host::ItemSnapshot;

const char* typeNameOf(Kind kind) {
    // Several kinds share one type: the spin edits differ only in precision and range, and drag
    // and page buttons are both picture buttons. There is no default label, so a compiler can warn
    // about a Kind without a case; the return after the switch serves values outside the
    // enumeration.
    switch (kind) {
        case Kind::Check: return "ADM Text Check Box Type";
        case Kind::Real:
        case Kind::Int:
        case Kind::SwatchInt: return "ADM Spin Edit Type";
        case Kind::Drag:
        case Kind::PageButton: return "ADM Picture Push Button Type";
        case Kind::Static: return "ADM Text Static Type";
        case Kind::Popup: return "ADM Popup List Type";
        case Kind::Push: return "ADM Text Push Button Type";
    }
    return "";
}

// Drops the items the dialog manager owns, which the expected table does not list, and keeps the
// rest in order. The pointers refer into dialog.items, so the snapshot must outlive the result.
std::vector<const ItemSnapshot*> pluginItems(const sl::host::DialogSnapshot& dialog) {
    std::vector<const ItemSnapshot*> items;
    for (const ItemSnapshot& item : dialog.items) {
        if (!item.managerOwned) items.push_back(&item);
    }
    return items;
}

class DialogLayout : public DialogTest {};

TEST_F(DialogLayout, ItemsFollowTheTableInCreationOrder) {
    const DialogRun r = run({ScriptAction::accept()});
    const std::vector<const ItemSnapshot*> items = pluginItems(r.opened());
    const auto expected = expectedItems();
    // Must stop the test on a mismatch, because the loop uses one index for both lists and would
    // run past the end of a shorter items.
    ASSERT_EQ(items.size(), expected.size());
    // The upper limit of a swatch field is not in the table; it follows the number of swatches in
    // the document.
    const int32_t swatches = static_cast<int32_t>(session().document().swatches().size());

    for (size_t i = 0; i < expected.size(); ++i) {
        const ExpectedItem& want = expected[i];
        const ItemSnapshot& item = *items[i];
        SCOPED_TRACE("item " + std::to_string(want.id) + " at position " + std::to_string(i));
        EXPECT_EQ(item.id, want.id);
        EXPECT_EQ(item.typeName, typeNameOf(want.kind));
        EXPECT_EQ(item.bounds.left, want.bounds.left);
        EXPECT_EQ(item.bounds.top, want.bounds.top);
        EXPECT_EQ(item.bounds.right, want.bounds.right);
        EXPECT_EQ(item.bounds.bottom, want.bounds.bottom);
        // A null caption means the table expects nothing of this item's text.
        if (want.caption != nullptr) {
            EXPECT_EQ(item.text, want.caption);
        }
        switch (want.kind) {
            case Kind::Real:
                EXPECT_EQ(item.minimum, want.minimum);
                EXPECT_EQ(item.maximum, want.maximum);
                EXPECT_EQ(item.precision, 2);
                EXPECT_EQ(item.units, SL_UNITS_NONE);
                break;
            case Kind::Int:
            case Kind::SwatchInt:
                EXPECT_EQ(item.minimum, want.minimum);
                EXPECT_EQ(item.maximum, want.kind == Kind::SwatchInt ? swatches : want.maximum);
                EXPECT_EQ(item.precision, 0);
                EXPECT_EQ(item.units, SL_UNITS_NONE);
                break;
            default: break;
        }
        // The dialog opens on page 1: its items and the shared ones are visible.
        EXPECT_EQ(item.visible, want.page == 0 || want.page == 1);
    }
}

TEST_F(DialogLayout, ProceduresAreAttachedByRole) {
    const DialogRun r = run({ScriptAction::accept()});
    // The first item met in each role supplies the reference procedure, and later items of that
    // role are compared with it. The table's order therefore does not matter.
    std::map<Proc, SLItemNotifyProc> notifyOf;
    SLItemTrackProc dragTrack = nullptr;
    for (const ExpectedItem& want : expectedItems()) {
        const ItemSnapshot& item = itemOf(r.opened(), want.id);
        SCOPED_TRACE("item " + std::to_string(want.id));
        // A drag button has a track procedure and no notify procedure, the reverse of the other
        // active items. It is finished here because the checks below demand a null track
        // procedure.
        if (want.proc == Proc::Drag) {
            EXPECT_EQ(item.notifyProc, nullptr);
            ASSERT_NE(item.trackProc, nullptr);
            if (dragTrack == nullptr) dragTrack = item.trackProc;
            EXPECT_EQ(item.trackProc, dragTrack) << "all drag buttons share one procedure";
            continue;
        }
        EXPECT_EQ(item.trackProc, nullptr);
        if (want.proc == Proc::None) {
            EXPECT_EQ(item.notifyProc, nullptr);
            continue;
        }
        ASSERT_NE(item.notifyProc, nullptr);
        // emplace does not overwrite: for a role already in the map, fresh is false and it points
        // to the procedure of the first item with that role.
        auto [it, fresh] = notifyOf.emplace(want.proc, item.notifyProc);
        if (!fresh) {
            EXPECT_EQ(item.notifyProc, it->second) << "one procedure per role";
        }
    }
    // Five roles with a notify procedure (general, zoom, page, presets, tumble), each its own.
    ASSERT_EQ(notifyOf.size(), 5u);
    // Compares each pair of roles once, ten pairs for five roles. Otherwise one procedure attached
    // to every role would pass the checks above.
    for (auto a = notifyOf.begin(); a != notifyOf.end(); ++a) {
        for (auto b = std::next(a); b != notifyOf.end(); ++b) EXPECT_NE(a->second, b->second);
    }
}

TEST_F(DialogLayout, OpensAtTheHostsPlaceWithItsOwnSize) {
    const DialogRun r = run({ScriptAction::accept()});
    const auto& d = r.opened();
    EXPECT_EQ(d.name, "Stormlace");
    EXPECT_EQ(d.resourceId, 16100);
    EXPECT_EQ(d.bounds.left, sl::host::DialogManager::kDefaultOrigin.h);
    EXPECT_EQ(d.bounds.top, sl::host::DialogManager::kDefaultOrigin.v);
    EXPECT_EQ(d.bounds.right - d.bounds.left, 530);
    EXPECT_EQ(d.bounds.bottom - d.bounds.top, 325);
    EXPECT_EQ(r.modalResult, 1);
}

TEST_F(DialogLayout, SwatchFieldsAcceptOnlyZeroWithoutSwatches) {
    // Has to happen before the run, as the dialog takes its swatch limits from the document when
    // it is built. With no swatches the range becomes 0 .. 0, so the typed 5, 3 and 1 all end as
    // 0.
    session().document().setSwatches({});
    // " To swatch" enables the three fields; what is typed into them is held at 0.
    const DialogRun r =
        run({ScriptAction::chooseId(41, 6), ScriptAction::chooseId(40, 6),
             ScriptAction::chooseId(45, 6), ScriptAction::set(15, 5), ScriptAction::set(19, 3),
             ScriptAction::set(21, 1), ScriptAction::accept()});
    // Without this check the zeros below could also come from a script that failed before it typed
    // anything.
    ASSERT_TRUE(r.scriptError.empty()) << r.scriptError;
    for (int32_t id : {15, 19, 21}) {
        const ItemSnapshot& item = itemOf(r.opened(), id);
        EXPECT_EQ(item.minimum, 0.0) << id;
        EXPECT_EQ(item.maximum, 0.0) << id;
    }
    EXPECT_EQ(r.after.lineSwatchIndex, 0);
    EXPECT_EQ(r.after.shapeStrokeSwatchIndex, 0);
    EXPECT_EQ(r.after.shapeFillSwatchIndex, 0);
}

TEST_F(DialogLayout, FieldsShowTheRecordTheyOpenOn) {
    FilterParams record = defaultRecord();
    // The fractions .25 and .5 used here are exact in binary floating point, so the values can be
    // compared with plain equality after passing through the dialog.
    record.stepX = -123.25f;
    record.lineSets = 77;
    record.linkWidth = 1;
    record.rotateCenterY = 1500.5f;
    record.shapeFillColorSpan = 44;
    session().store(record);
    const DialogRun r = run({ScriptAction::accept()});
    EXPECT_EQ(itemOf(r.opened(), 9).floatValue, -123.25f);
    EXPECT_EQ(itemOf(r.opened(), 5).intValue, 77);
    // A check box reports its state as a number, so any value but 0 counts as checked.
    EXPECT_TRUE(itemOf(r.opened(), 62).value != 0.0);
    EXPECT_EQ(itemOf(r.opened(), 31).floatValue, 1500.5f);
    EXPECT_EQ(itemOf(r.opened(), 22).intValue, 44);
}

// The pointer to member lets one test body store and read back whichever record field belongs to
// the popup.
struct ListCase {
    int32_t item;
    int32_t FilterParams::*field;
    int32_t stored;  // value in the record the dialog opens on
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << "popup " << c.item << " on entry " << c.stored;
}

class PopupLists : public DialogTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PopupLists, HoldTheirTextsWithIdsEqualToPositionsAndShowTheStoredEntry) {
    const ListCase c = GetParam();
    FilterParams record = defaultRecord();
    record.*c.field = c.stored;
    session().store(record);
    // The script accepts without touching the popup, so the value read back at the end shows that
    // opening and accepting alone do not change the stored entry.
    const DialogRun r = run({ScriptAction::accept()});

    const ExpectedList* want = nullptr;
    for (const ExpectedList& list : expectedLists()) {
        if (list.item == c.item) want = &list;
    }
    // Stays null when the expected lists have no list for this item. The test must stop here, as
    // want is dereferenced next.
    ASSERT_NE(want, nullptr);
    const ItemSnapshot& popup = itemOf(r.opened(), c.item);
    ASSERT_EQ(popup.entries.size(), want->texts.size());
    for (size_t i = 0; i < want->texts.size(); ++i) {
        EXPECT_EQ(popup.entries[i].text, want->texts[i]) << "position " << i;
        // The record stores an entry's id, and the id equals the position. A stored 27 therefore
        // selects the text at index 27, and inserting a text in the middle would change what
        // existing records mean.
        EXPECT_EQ(popup.entries[i].id, static_cast<int32_t>(i));
    }
    EXPECT_EQ(popup.activeEntry, c.stored);
    EXPECT_EQ(r.after.*c.field, c.stored);
}

// Each row pairs a popup with its own record field and a stored entry to open on, which must be a
// valid position in that list. A new popup is covered only once it has a row here and a list among
// the expected ones.
INSTANTIATE_TEST_SUITE_P(EveryList, PopupLists,
                         ::testing::Values(ListCase{83, &FilterParams::presetIndex, 16},
                                           ListCase{42, &FilterParams::layoutMode, 8},
                                           ListCase{43, &FilterParams::rotateMode, 3},
                                           ListCase{47, &FilterParams::patternMode, 5},
                                           ListCase{46, &FilterParams::stepMode, 22},
                                           ListCase{44, &FilterParams::shapeKind, 27},
                                           ListCase{41, &FilterParams::lineColorMode, 15},
                                           ListCase{40, &FilterParams::shapeStrokeColorMode, 11},
                                           ListCase{45, &FilterParams::shapeFillColorMode, 6}));

}  // namespace
}  // namespace stormlace::dialogtest
