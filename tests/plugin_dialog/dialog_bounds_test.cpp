// The dialog reopens where the user left it: bounds are stored on accept, not on cancel.
#include "dialog_session.h"

namespace stormlace::dialogtest {
namespace {

using A = ScriptAction;

class DialogBounds : public DialogTest {};

TEST_F(DialogBounds, AcceptStoresTheClosingBounds) {
    const DialogRun r = run({A::accept()});
    ASSERT_EQ(r.modalResult, 1);
    EXPECT_EQ(r.after.dialogBoundsValid, 1);
    EXPECT_EQ(r.after.dialogBoundsLeft, r.closed.bounds.left);
    EXPECT_EQ(r.after.dialogBoundsTop, r.closed.bounds.top);
    EXPECT_EQ(r.after.dialogBoundsRight, r.closed.bounds.right);
    EXPECT_EQ(r.after.dialogBoundsBottom, r.closed.bounds.bottom);
    // Pins the width to a real number, so the comparisons above cannot pass on two empty
    // rectangles.
    EXPECT_EQ(r.closed.bounds.right - r.closed.bounds.left, 530);
}

struct StoredBounds {
    SLRect stored;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredBounds. Without it a failing case would be printed as raw bytes.
void PrintTo(const StoredBounds& b, std::ostream* os) {
    *os << "(" << b.stored.left << ", " << b.stored.top << ", " << b.stored.right << ", "
        << b.stored.bottom << ")";
}

class RestoredBounds : public DialogTest, public ::testing::WithParamInterface<StoredBounds> {};

// Only the stored left and top count. {40, 700, 45, 701} is 5 by 1, yet the dialog opens at (40,
// 700) with 530 by 325, and accepting it replaces the stored right edge 45 with 570.
TEST_P(RestoredBounds, ReopenAtTheStoredCornerWithTheDialogsOwnSize) {
    const SLRect s = GetParam().stored;
    FilterParams record = defaultRecord();
    record.lineSets = 5;
    record.dialogBoundsLeft = s.left;
    record.dialogBoundsTop = s.top;
    record.dialogBoundsRight = s.right;
    record.dialogBoundsBottom = s.bottom;
    // Accepting a dialog sets this flag together with the four edges, so the record looks like one
    // left by an earlier accept.
    record.dialogBoundsValid = 1;
    session().store(record);
    const DialogRun r = run({A::accept()});
    const SLRect& b = r.opened().bounds;
    EXPECT_EQ(b.left, s.left);
    EXPECT_EQ(b.top, s.top);
    EXPECT_EQ(b.right - b.left, 530);
    EXPECT_EQ(b.bottom - b.top, 325);
    EXPECT_EQ(r.after.dialogBoundsLeft, s.left);
    EXPECT_EQ(r.after.dialogBoundsRight, s.left + 530);
}

// The first rectangle has exactly the dialog's size (530 by 325), the second is far smaller and
// the third larger, with its corner at 0, 0.
INSTANTIATE_TEST_SUITE_P(Rectangles, RestoredBounds,
                         ::testing::Values(StoredBounds{{300, 200, 830, 525}},
                                           StoredBounds{{40, 700, 45, 701}},
                                           StoredBounds{{0, 0, 2000, 1500}}));

TEST_F(DialogBounds, CancelStoresNothingAndTheNextOpeningUsesTheAcceptedPlace) {
    const DialogRun first = run({A::accept()});
    ASSERT_EQ(first.after.dialogBoundsValid, 1);
    const FilterParams accepted = first.after;
    // Runs in the same session, so it opens on the record the first run stored. That record must
    // come back unchanged, bounds included.
    const DialogRun cancelled = run({A::cancel()});
    EXPECT_TRUE(sameRecord(cancelled.after, accepted));
    EXPECT_EQ(cancelled.opened().bounds.left, accepted.dialogBoundsLeft);
    EXPECT_EQ(cancelled.opened().bounds.top, accepted.dialogBoundsTop);
}

// Nothing is stored before this run, so the corner must be the manager's default origin, with h as
// left and v as top.
TEST_F(DialogBounds, AFreshRecordLeavesThePlaceToTheHost) {
    const DialogRun r = run({A::accept()});
    EXPECT_EQ(r.opened().bounds.left, sl::host::DialogManager::kDefaultOrigin.h);
    EXPECT_EQ(r.opened().bounds.top, sl::host::DialogManager::kDefaultOrigin.v);
}

}  // namespace
}  // namespace stormlace::dialogtest
