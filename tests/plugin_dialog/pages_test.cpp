// The four pages: which items each page button shows, which caption is bold, and the page
// the dialog opens on.
#include "dialog_session.h"
#include "expected_layout.h"

namespace stormlace::dialogtest {
namespace {

using A = ScriptAction;

// Checks a dialog shows exactly `page`: its items visible, the other pages' items hidden,
// the shared items visible, and only its caption bold.
void expectPageShown(const sl::host::DialogSnapshot& dialog, int32_t page) {
    // Page 0 stands for the shared items, which must be visible whatever page is shown. With page
    // 2 shown, the items of lists 0 and 2 must be visible and those of 1, 3 and 4 hidden.
    for (int32_t p = 0; p <= 4; ++p) {
        for (int32_t id : pageItems(p)) {
            EXPECT_EQ(itemOf(dialog, id).visible, p == 0 || p == page)
                << "item " << id << " of page " << p << " while page " << page << " is shown";
        }
    }
    int bold = 0;
    for (int32_t p = 1; p <= 4; ++p) {
        const int32_t font = itemOf(dialog, pageCaption(p)).font;
        EXPECT_EQ(font, p == page ? SL_FONT_DIALOG_BOLD : SL_FONT_DEFAULT) << "caption " << p;
        bold += font == SL_FONT_DIALOG_BOLD;
    }
    // A `page` outside 1..4 also fails here: no caption would be expected in bold, so the count
    // would stay 0.
    EXPECT_EQ(bold, 1);
    // Items that share a place on different pages are never visible together.
    for (auto [a, b] :
         {std::pair{41, 45}, std::pair{15, 21}, std::pair{16, 22}, std::pair{47, 40}}) {
        // The ids are written out rather than taken from pageItems, so this check does not depend
        // on the page lists.
        EXPECT_FALSE(itemOf(dialog, a).visible && itemOf(dialog, b).visible) << a << "/" << b;
    }
}

class Pages : public DialogTest {};

TEST_F(Pages, EachButtonShowsItsPageAndStoresIt) {
    // Every switch from every page, the page already shown included.
    std::vector<int32_t> sequence{2, 2, 3, 1, 4, 4, 2, 1, 1, 3, 4, 3, 2, 4, 1};
    std::vector<ScriptAction> actions;
    for (int32_t page : sequence) actions.push_back(A::press(pageButton(page)));
    actions.push_back(A::accept());
    const DialogRun r = run(actions);
    // Step 0 is the dialog as opened, so press i is recorded at step i + 1. The assertion stops
    // the test before the loop could index past the recorded steps.
    ASSERT_GE(r.steps.size(), sequence.size() + 1);
    expectPageShown(r.opened(), 1);
    for (size_t i = 0; i < sequence.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i));
        expectPageShown(r.steps[i + 1].dialog, sequence[i]);
        EXPECT_EQ(r.steps[i + 1].record.dialogPage, sequence[i]);
    }
    EXPECT_EQ(r.after.dialogPage, sequence.back());
}

TEST_F(Pages, PageButtonsNeitherRegenerateNorRereadValues) {
    // Button 92 shows page 3 and 90 goes back to page 1, so step 2 has two page switches behind it
    // and must still match step 0 in art and redraw count.
    const DialogRun r = run({A::press(92), A::press(90), A::accept()});
    ASSERT_GE(r.steps.size(), 3u);
    EXPECT_TRUE(sameArt(r.steps[2].art, r.steps[0].art));
    EXPECT_EQ(r.steps[2].redraws, r.steps[0].redraws);
}

struct OpeningCase {
    int32_t stored;
    int32_t shown;
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << "stored page " << c.stored; }

class OpeningPage : public DialogTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningPage, OpensOnTheStoredPageOrOnPageOne) {
    FilterParams record = defaultRecord();
    record.dialogPage = GetParam().stored;
    session().store(record);
    const DialogRun r = run({A::accept()});
    expectPageShown(r.opened(), GetParam().shown);
    // A stored page outside 1..4 is already replaced in the record at opening, before accept: a
    // stored 9 reads 1 here.
    EXPECT_EQ(r.steps[0].record.dialogPage, GetParam().shown);
    EXPECT_EQ(r.after.dialogPage, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(StoredPages, OpeningPage,
                         ::testing::Values(OpeningCase{1, 1}, OpeningCase{2, 2}, OpeningCase{3, 3},
                                           OpeningCase{4, 4}, OpeningCase{0, 1}, OpeningCase{5, 1},
                                           OpeningCase{9, 1}, OpeningCase{-1, 1},
                                           OpeningCase{7, 1}));

// The three runs share one session, so each opens on the record the run before it left. Page 3 is
// accepted, page 4 (button 93) is cancelled, and the last opening must still show 3.
TEST_F(Pages, ReopensOnTheAcceptedPageAndNotOnACancelledOne) {
    const DialogRun accepted = run({A::press(92), A::accept()});
    EXPECT_EQ(accepted.after.dialogPage, 3);
    const DialogRun cancelled = run({A::press(93), A::cancel()});
    expectPageShown(cancelled.opened(), 3);
    EXPECT_EQ(cancelled.after.dialogPage, 3);
    const DialogRun again = run({A::accept()});
    expectPageShown(again.opened(), 3);
}

}  // namespace
}  // namespace stormlace::dialogtest
