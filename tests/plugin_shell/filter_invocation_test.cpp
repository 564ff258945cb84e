// Get Parameters and Go through the host: the record's creation, defaults, reuse and restore on
// cancel, allocation failure, and the selection list's life.
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "core/document.h"
#include "core/memory.h"
#include "shell_session.h"

namespace stormlace::test {
namespace {

using sl::host::DialogScript;
using sl::host::ScriptAction;

// Runs Get Parameters and Go on the session's one filter through the host and compares the stored
// parameter record before and after. SetUp starts the session and keeps the filter handle; store
// and stored move records in and out as the host's raw bytes. A dialog script has to be queued
// before the getParameters call that opens the dialog; where no script is queued, the tests expect
// the dialog to be accepted. The ledger's count of pending handles shows whether the captured
// selection list is still held.
class FilterInvocationTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // start() would run on a session that was not set up.
        if (HasFatalFailure()) return;
        start();
        filter_ = host().filter();
    }

    SLFilterHandle filter() const { return filter_; }

    FilterParams stored() {
        const auto bytes = host().parameters(filter_);
        EXPECT_TRUE(bytes.has_value());
        // EXPECT does not stop the test, so a missing record yields a zeroed one instead of
        // dereferencing an empty optional.
        return bytes ? recordFrom(*bytes) : FilterParams{};
    }

    void store(const FilterParams& record) {
        ASSERT_EQ(host().setParameters(filter_, bytesOf(record)), 0);
    }

    void cancelNextDialog(std::vector<ScriptAction> actions = {}) {
        // The cancel goes last so that the given actions still reach the open dialog; with no
        // actions the dialog is cancelled at once.
        actions.push_back(ScriptAction::cancel());
        frontEnd().setScript(DialogScript{std::move(actions)}, 16100);
    }

    SLArtHandle addArt(int32_t type, bool selected) {
        sl::host::ArtNode node;
        node.type = type;
        node.userAttr = selected ? SL_ATTR_SELECTED : 0;
        // Only paths get segments: two whose three points coincide, which makes a straight line
        // from (100, 100) to (200, 150).
        if (type == SL_ART_PATH)
            node.segments = {SLPathSegment{{100, 100}, {100, 100}, {100, 100}, 1},
                             SLPathSegment{{200, 150}, {200, 150}, {200, 150}, 1}};
        return host().document().addArt(node);
    }

    void clearArt() {
        // The document outlives one table case, so art left from the previous case would be
        // counted in the next.
        for (SLArtHandle art : host().document().topLevel()) host().document().disposeArt(art);
    }

private:
    SLFilterHandle filter_ = nullptr;
};

// A record unlike the defaults, including words nothing writes.
FilterParams editedRecord() {
    FilterParams record = defaultRecord();
    record.reserved32 = 0x5A5A5A5A;
    record.lineSets = 12;
    record.dialogPage = 3;
    record.presetIndex = 5;
    record.stepX = -35.5f;
    record.shapeKind = 4;
    record.finalRun = 1;
    // Set to 1 so that the cancel test can see it cleared; with 0 here the change would be
    // invisible.
    record.previewArtPresent = 1;
    record.dialogBoundsLeft = 10;
    record.dialogBoundsTop = 20;
    record.dialogBoundsRight = 300;
    record.dialogBoundsBottom = 400;
    return record;
}

// The record outlives the cancelled dialog: there was no earlier state to go back to, so the
// defaults stay stored.
TEST_F(FilterInvocationTest, TheFirstGetParametersCreatesTheRecordWithItsDefaults) {
    EXPECT_FALSE(host().parameters(filter()).has_value());
    cancelNextDialog();
    EXPECT_EQ(host().getParameters(filter()), SL_ERR_CANCELLED);
    const auto bytes = host().parameters(filter());
    ASSERT_TRUE(bytes.has_value());
    // 228 bytes are 57 words of four bytes; the size is asserted before the bytes are decoded as a
    // record.
    ASSERT_EQ(bytes->size(), 228u);
    EXPECT_TRUE(sameRecord(recordFrom(*bytes), defaultRecord()));

    const auto dialogs = dialogsShown();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->opened.resourceId, 16100);
    EXPECT_EQ(dialogs[0]->opened.name, "Stormlace");
    EXPECT_EQ(dialogs[0]->opened.title, "Stormlace (Nimbo Vol 25) Plug-in");
}

TEST_F(FilterInvocationTest, CancellingRestoresTheRecordBitForBitAndRemovesThePreview) {
    const FilterParams before = editedRecord();
    store(before);
    // Change a field (the dialog previews it), then cancel.
    cancelNextDialog({ScriptAction::set(5, 50)});
    EXPECT_EQ(host().getParameters(filter()), SL_ERR_CANCELLED);

    FilterParams expected = before;
    // The only field allowed to differ: it was stored as 1 and must read 0 once the preview art is
    // gone.
    expected.previewArtPresent = 0;
    EXPECT_TRUE(sameRecord(stored(), expected));
    // The test adds no art itself, so anything counted here would be left over from the preview.
    EXPECT_EQ(host().document().artCount(), 0u);
    EXPECT_EQ(host().ledger().pendingHandles(), 0u);
    // 'STOP' is never shown.
    EXPECT_EQ(dialogsShown().size(), 1u);
}

TEST_F(FilterInvocationTest, ASecondGetParametersReusesTheStoredRecord) {
    const FilterParams before = editedRecord();
    store(before);
    EXPECT_EQ(host().getParameters(filter()), 0);
    const FilterParams after = stored();
    EXPECT_EQ(after.reserved32, before.reserved32);
    EXPECT_EQ(after.lineSets, before.lineSets);
    EXPECT_EQ(after.dialogPage, before.dialogPage);
    EXPECT_EQ(after.presetIndex, before.presetIndex);
    EXPECT_EQ(after.shapeKind, before.shapeKind);
    EXPECT_EQ(host().go(filter()), 0);
}

TEST_F(FilterInvocationTest, ARecordThatCannotBeAllocatedIsReportedAndNoDialogOpens) {
    host().injectAllocationFailure(0);
    EXPECT_EQ(host().getParameters(filter()), SL_ERR_NO_MEMORY);
    host().injectAllocationFailure(-1);
    EXPECT_FALSE(host().parameters(filter()).has_value());
    // The code '!MEM' has no entry of its own in the error list, so the text for unknown errors
    // appears, not the one about RAM.
    expectOnlyErrorBox("The filter cannot complete because of an unknown error.", "!MEM");
}

TEST_F(FilterInvocationTest, AnAcceptedDialogIsFollowedByAFinalRun) {
    const sl::host::FilterRunResult run = host().runFilter(filter(), true);
    EXPECT_EQ(run.getParameters, 0);
    EXPECT_TRUE(run.wentOn);
    EXPECT_EQ(run.go, 0);
    // The defaults routine does not write finalRun, so the 1 comes from the Go.
    EXPECT_EQ(stored().finalRun, 1);
    EXPECT_EQ(host().ledger().pendingHandles(), 0u);
}

// Go has to create and store the record itself when no dialog came before it; apart from finalRun
// it must equal the defaults.
TEST_F(FilterInvocationTest, AGoWithoutAStoredRecordRunsOnTheDefaults) {
    EXPECT_EQ(host().go(filter()), 0);
    FilterParams expected = defaultRecord();
    expected.finalRun = 1;
    EXPECT_TRUE(sameRecord(stored(), expected));
    EXPECT_TRUE(dialogsShown().empty());
}

struct SelectionCase {
    const char* what;
    int32_t type;
    bool selected;
    bool captured;
};

TEST_F(FilterInvocationTest, TheDialogCapturesSelectedArtOfTheCopyableKindsUntilTheGo) {
    const SelectionCase cases[] = {
        {"selected path", SL_ART_PATH, true, true},
        {"unselected path", SL_ART_PATH, false, false},
        {"selected symbol", SL_ART_SYMBOL, true, true},
        {"selected placed art", SL_ART_PLACED, true, true},
        {"selected raster", SL_ART_RASTER, true, true},
        {"selected mesh", SL_ART_MESH, true, true},
        {"selected text", SL_ART_TEXT, true, false},
        {"selected group", SL_ART_GROUP, true, false},
        {"selected compound path", SL_ART_COMPOUND_PATH, true, false},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        clearArt();
        addArt(c.type, c.selected);
        ASSERT_EQ(host().getParameters(filter()), 0);
        // The list counts as one pending handle, and it must survive the accepted dialog because
        // the Go that follows uses it up.
        EXPECT_EQ(host().ledger().pendingHandles(), c.captured ? 1u : 0u);
        ASSERT_EQ(host().go(filter()), 0);
        EXPECT_EQ(host().ledger().pendingHandles(), 0u);
        // A second Go without a dialog finds no list to release.
        ASSERT_EQ(host().go(filter()), 0);
        // Releasing the same list twice would show up here as a bad free.
        EXPECT_EQ(host().memory().badFrees(), 0u);
    }
}

// No Go follows a cancelled dialog, so Get Parameters has to release the list before it returns.
TEST_F(FilterInvocationTest, CancellingReleasesTheCapturedSelection) {
    addArt(SL_ART_PATH, true);
    cancelNextDialog();
    EXPECT_EQ(host().getParameters(filter()), SL_ERR_CANCELLED);
    EXPECT_EQ(host().ledger().pendingHandles(), 0u);
    // Only the parameter record is left, and the host owns it.
    EXPECT_EQ(host().memory().handlesOutstanding(), 1u);
}

}  // namespace
}  // namespace stormlace::test
