// The parameter dialog read in the session that then runs the filter, and the record edits
// checked against it: ranges and lists come from the plug-in's live dialog, not from a table.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "core/document.h"
#include "session/live_dialog.h"
#include "session/plugin_session.h"
#include "session/record_edits.h"

namespace sl::host {
namespace {

// Reads the plug-in's parameter dialog with LiveDialog::read in an open PluginSession and checks
// what it gives: defaults, pages, fields and buttons. The same dialog then judges values, through
// applyAssignment for one FIELD=VALUE text and checkRecord for a whole record. The fixture opens a
// new session and reads the dialog anew for each of its tests, so nothing carries over between
// them. The last test opens its own session, because its plug-in shows no dialog and the fixture's
// setup would fail.
constexpr int32_t kLineSetsItem = 5;
constexpr int32_t kLineColourModeItem = 41;
constexpr int32_t kViewZoomItem = 4;

// A failed ASSERT in SetUp keeps the test body from running, so the tests use dialog without
// checking that it holds a value.
class LiveDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Status opened = session.open(STORMLACE_PLUGIN_PATH);
        ASSERT_TRUE(opened) << opened.error();
        // Must come before the read: the front end records dialogs only while this is on.
        session.host().dialogs().headless().setKeepTranscript(true);  // to see what read showed
        auto read = LiveDialog::read(session.host(), session.filter());
        ASSERT_TRUE(read) << read.error().message;
        dialog = std::move(read).value();
    }

    PluginSession session;
    // Empty until SetUp's read succeeds. Declared after session, so it is destroyed first.
    std::optional<LiveDialog> dialog;
};

TEST_F(LiveDialogTest, OpensTheDialogOnceAndLeavesTheDocumentAndRecordAsAFreshRunFindsThem) {
    const auto& transcript = session.host().dialogs().headless().transcript();
    ASSERT_EQ(transcript.size(), 1u) << "one dialog opened, nothing else shown";
    EXPECT_TRUE(transcript[0].scripted);
    // The read leaves the dialog by Cancel, so the filter draws nothing, which the empty document
    // below confirms.
    EXPECT_EQ(transcript[0].result, SL_ITEM_CANCEL);
    EXPECT_EQ(session.host().dialogs().openDialogs(), 0u);
    EXPECT_FALSE(session.host().document().inOperation());
    EXPECT_EQ(session.host().document().artCount(), 0u);

    EXPECT_EQ(dialog->snapshot().resourceId, transcript[0].opened.resourceId);
    EXPECT_EQ(dialog->defaults().lineSets, 30);
    // These two fields describe a run in progress; they must be zero, or the next run would not
    // start like a first one.
    EXPECT_EQ(dialog->defaults().previewArtPresent, 0);
    EXPECT_EQ(dialog->defaults().finalRun, 0);

    // The session runs on: the filter with the dialog's defaults draws.
    EXPECT_EQ(session.runFilter(false).result(), 0);
    EXPECT_GT(session.host().document().artCount(), 0u);
    // The ledger belongs to the session's host, so this covers the read as well as the run after
    // it.
    EXPECT_TRUE(session.host().ledger().problems().empty());
}

TEST_F(LiveDialogTest, KnowsThePagesTheirCaptionsAndWhichPageShowsAnItem) {
    std::vector<std::string> captions;
    for (const DialogPage& page : dialog->pages()) captions.push_back(page.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"Lines", "Apply", "Shapes", "Settings"}));
    // Pages count from 1, in the order of the captions above. An item shown on all pages and an
    // item that does not exist get two distinct special answers.
    EXPECT_EQ(dialog->pageOf(kLineSetsItem), 1);
    EXPECT_EQ(dialog->pageOf(kLineColourModeItem), 2);
    EXPECT_EQ(dialog->pageOf(kViewZoomItem), LiveDialog::kAllPages);
    EXPECT_EQ(dialog->pageOf(99999), LiveDialog::kNoPage);
    ASSERT_NE(dialog->fieldOf(kLineSetsItem), nullptr);
    EXPECT_EQ(dialog->fieldOf(kLineSetsItem)->name, "lineSets");
    // Zero means that no button has the name; a match gives its item number.
    EXPECT_NE(dialog->buttonNamed(" tumble "), 0);
    EXPECT_EQ(dialog->buttonNamed("Plaid"), 0);
}

TEST_F(LiveDialogTest, AssignmentsAreCheckedAgainstTheDialogAndNameTheProblem) {
    using Cause = SessionError::Cause;
    struct Case {
        const char* assignment;
        bool ok;
        std::vector<std::string> inMessage;  // parts of the message when refused
    };
    // Accepted and refused values sit on both sides of a limit: 700 passes and 701 does not, and
    // -350.5 falls just below -350. A list entry may be given by its text or its number, so '
    // Selected' and 27 both pass. A misspelt name gets a suggestion only when the near match is a
    // field offered to users: 'lineSet' leads to lineSets, but 'finalrun' gets no hint of
    // finalRun.
    const Case cases[] = {
        {"lineSets=700", true, {}},
        {"randomOpacity=on", true, {}},
        {"shapeKind= Selected", true, {}},
        {"shapeKind=27", true, {}},
        {"dialogBounds=10, -20,300,200", true, {}},
        {"dialogPage=4", true, {}},
        {"lineSets=701", false, {"--set lineSets=701", "1 .. 700"}},
        {"curvatureX=-350.5", false, {"curvatureX", "-350 .. 350"}},
        {"lineSets=2.5", false, {"--set lineSets"}},
        {"lineSets=many", false, {"--set lineSets"}},
        {"lineSets", false, {"FIELD=VALUE"}},
        {"lineSet=3", false, {"unknown field 'lineSet'; did you mean 'lineSets'?"}},
        {"LINE_SETS=3", false, {"unknown field 'LINE_SETS'; did you mean 'lineSets'?"}},
        {"finalrun=3", false, {"unknown field 'finalrun' (stormlace fields lists them)"}},
        {"dialogBound=3", false, {"unknown field 'dialogBound' (stormlace fields lists them)"}},
        {"shapeKind=28", false, {"no entry '28'", "27 ' Selected'"}},
        {"dialogBounds=1,2,3", false, {"four whole numbers"}},
        {"dialogPage=5", false, {"not a page of the dialog (1 .. 4)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        // Every case starts from the defaults, so an accepted value cannot influence the next
        // case.
        FilterParams record = dialog->defaults();
        const FilterParams before = record;
        const SessionResult<> applied = applyAssignment(record, c.assignment, *dialog);
        EXPECT_EQ(applied.ok(), c.ok) << applied.error().message;
        // Accepted cases end here; the values stored for shapeKind and dialogBounds are checked
        // after the loop.
        if (c.ok) continue;
        EXPECT_EQ(applied.error().cause, Cause::BadInput);
        for (const std::string& part : c.inMessage)
            EXPECT_NE(applied.error().message.find(part), std::string::npos)
                << applied.error().message;
        // The plug-in's own words are never offered as fields to set.
        for (const char* internal : {"reserved32", "finalRun", "previewArtPresent", "dialogBounds"})
            if (std::string(c.assignment).find(internal) == std::string::npos) {
                // A word the assignment itself contains may be repeated in the message, so it is
                // left out: "dialogBounds=1,2,3" may be answered with dialogBounds, but
                // "dialogBound=3" may not.
                EXPECT_EQ(applied.error().message.find(internal), std::string::npos)
                    << applied.error().message;
            }
        // The whole record is compared, so a value refused halfway, such as three numbers of four,
        // must not have stored its first parts.
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "the record changed";
    }
    FilterParams record = dialog->defaults();
    // The entry's text begins with a space, yet the name is found without it.
    ASSERT_TRUE(applyAssignment(record, "shapeKind=Selected", *dialog));
    ASSERT_TRUE(applyAssignment(record, "dialogBounds=10,-20,300,200", *dialog));
    EXPECT_EQ(record.shapeKind, 27);
    // The four numbers are not in top, left order: the second, -20, is the top and the last, 200,
    // the bottom.
    EXPECT_EQ(record.dialogBoundsTop, -20);
    EXPECT_EQ(record.dialogBoundsBottom, 200);
}

TEST_F(LiveDialogTest, ARecordIsCheckedFieldByFieldAgainstTheDialog) {
    EXPECT_TRUE(checkRecord(dialog->defaults(), *dialog, "p.bin"));
    FilterParams outside = dialog->defaults();
    // One below the lowest allowed value. The third argument of checkRecord opens the message, so
    // the user sees which file is meant.
    outside.lineSets = 0;
    const SessionResult<> refused = checkRecord(outside, *dialog, "p.bin");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().cause, SessionError::Cause::BadInput);
    EXPECT_EQ(refused.error().message, "p.bin: field lineSets holds 0, outside its range 1 .. 700");
    // A new copy of the defaults, since the zero in outside would be a second reason for refusal.
    FilterParams unlisted = dialog->defaults();
    // A list field is checked by whether the dialog has such an entry, so the message speaks of
    // entries and not of a range.
    unlisted.layoutMode = 21;
    const SessionResult<> notListed = checkRecord(unlisted, *dialog, "p.bin");
    ASSERT_FALSE(notListed);
    EXPECT_NE(notListed.error().message.find("layoutMode holds 21, which is not an entry"),
              std::string::npos);
}

TEST(LiveDialog, APluginThatOpensNoDialogIsAHostFailure) {
    PluginSession session;
    ASSERT_TRUE(session.open(STORMLACE_DIALOGLESS_PLUGIN));
    // The plug-in loads, starts and has a filter, so the failure below can only come from reading
    // the dialog.
    ASSERT_NE(session.filter(), nullptr);
    const auto read = LiveDialog::read(session.host(), session.filter());
    ASSERT_FALSE(read);
    // The cause is not BadInput, as nothing the user typed is wrong.
    EXPECT_EQ(read.error().cause, SessionError::Cause::HostFailure);
    EXPECT_EQ(read.error().message, "the plug-in opened no parameter dialog");
}

}  // namespace
}  // namespace sl::host
