// The pictures, tooltips and page a front end gives the dialog manager's items, worked out
// from a dialog laid out as the Stormlace dialog lays out its rows and page buttons.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "adm/dialog_dressing.h"
#include "core/param_fields.h"

namespace sl::host {
namespace {

SLBool SLAPI noTrack(SLItemRef, SLTrackerRef) { return false; }

int32_t itemOf(std::string_view field) {
    const ParamField* found = findParamField(field);
    EXPECT_NE(found, nullptr) << field;
    return found ? found->item : -1;
}

// Item numbers of the laid-out dialog that are no record field's.
constexpr int32_t kSetsLabel = 300;
constexpr int32_t kPlainSpin = 301;
constexpr int32_t kLinesCaption = 302;
constexpr int32_t kApplyCaption = 303;
constexpr int32_t kPlainButton = 304;
constexpr int32_t kLoneDragButton = 305;
constexpr int32_t kLonePictureButton = 306;
constexpr int32_t kColourLabel = 307;
constexpr int32_t kStepDragButton = 162;  // the Stormlace dialog's step-x drag button
constexpr int32_t kLinesPage = 90;        // the Stormlace dialog's first two page buttons
constexpr int32_t kApplyPage = 91;
constexpr int32_t kTumble = 81;  // a button whose caption does not say what it does

DialogInfo infoOf(int32_t resource) {
    DialogInfo info;
    info.resourceId = resource;
    info.bounds = {0, 0, 530, 325};
    return info;
}

class Layout {
public:
    explicit Layout(int32_t resource) : dialog_(infoOf(resource)) {
        // Row 1: a label, the line-sets field (1 to 700) and its drag button.
        text(kSetsLabel, {10, 10, 60, 30}, "  Sets ");
        spin(itemOf("lineSets"), {70, 10, 120, 30}, 1, 700, 0);
        drag(kStepDragButton, {125, 10, 145, 30});
        // Row 2: a label and a popup and check box with record fields.
        text(kColourLabel, {10, 40, 60, 60}, "Colour");
        add(itemOf("lineColorMode"), ItemKind::PopupList, {70, 40, 120, 60});
        add(itemOf("linkWidth"), ItemKind::TextCheckBox, {130, 40, 200, 60}).setText("Link ");
        // Row 3: an unlabelled, unbounded field of no record field, with decimals.
        spin(kPlainSpin, {70, 70, 120, 90}, -Item::kUnbounded, Item::kUnbounded, 2);
        // Row 4, on its own: a drag button with no field beside it, a plain push button and
        // the tumble button; a picture button with no caption comes last.
        drag(kLoneDragButton, {300, 100, 320, 120});
        add(kPlainButton, ItemKind::TextPushButton, {360, 100, 420, 120}).setText("More");
        add(kTumble, ItemKind::TextPushButton, {430, 100, 490, 120}).setText("Tumble");
        // The page buttons, their captions right under them.
        add(kLinesPage, ItemKind::PicturePushButton, {10, 150, 40, 180});
        text(kLinesCaption, {0, 182, 50, 195}, " Lines");
        add(kApplyPage, ItemKind::PicturePushButton, {60, 150, 90, 180});
        text(kApplyCaption, {50, 182, 100, 195}, "Apply");
        add(kLonePictureButton, ItemKind::PicturePushButton, {330, 100, 350, 120});
    }

    const Dialog& dialog() const { return dialog_; }
    Item& item(int32_t id) { return *dialog_.item(id); }
    std::string tip(int32_t id) const { return toolTipText(dialog_, *dialog_.item(id)); }
    std::string picture(int32_t id) const { return pictureName(dialog_, *dialog_.item(id)); }

private:
    Item& add(int32_t id, ItemKind kind, SLRect bounds) {
        return dialog_.addItem(
            std::make_unique<Item>(dialog_, id, kind, bounds, ItemOrigin::Resource));
    }
    void text(int32_t id, SLRect bounds, const char* text) {
        add(id, ItemKind::TextStatic, bounds).setText(text);
    }
    void spin(int32_t id, SLRect bounds, double min, double max, int32_t decimals) {
        Item& item = add(id, ItemKind::SpinEdit, bounds);
        item.setMinimum(min);
        item.setMaximum(max);
        item.setPrecision(decimals);
    }
    void drag(int32_t id, SLRect bounds) {
        add(id, ItemKind::PicturePushButton, bounds).setTrackProc(noTrack);
    }

    Dialog dialog_;
};

// The tooltip each item of a laid-out dialog should have.
struct TipCase {
    int32_t item;
    std::string tip;
};
void expectTips(const Layout& layout, std::initializer_list<TipCase> cases) {
    for (const TipCase& c : cases) EXPECT_EQ(layout.tip(c.item), c.tip) << "item " << c.item;
}

constexpr const char* kDragTail =
    ": hold the mouse button down here and move the pointer over the page";

TEST(DialogDressing, TooltipsComeFromTheRowsCaptionsAndRecordFieldsOfTheStormlaceDialog) {
    const Layout layout(kStormlaceDialog);
    expectTips(layout,
               {
                   // A row's label and the record field the value field edits, with its range.
                   {itemOf("lineSets"),
                    "Sets: Line sets\nRange 1 to 700; what is typed beyond it is clamped"},
                   // A drag button names the field to its left.
                   {kStepDragButton, std::string("Drag to set Sets: Line sets") + kDragTail},
                   {kLoneDragButton, std::string("Drag to set the field beside it") + kDragTail},
                   // A page button's caption is the text under it.
                   {kLinesPage, "Show the Lines page"},
                   {kApplyPage, "Show the Apply page"},
                   {itemOf("lineColorMode"), "Line color mode"},
                   {itemOf("linkWidth"), "Link (Link width)"},
                   {kPlainSpin, "Value"},  // no label, no field, no range
                   {kTumble, "Pick random settings to start from"},
                   // Nothing to say.
                   {kPlainButton, ""},
                   {kLonePictureButton, ""},
                   {kSetsLabel, ""},
                   {kLinesCaption, ""},
               });
}

TEST(DialogDressing, AnotherDialogGetsOnlyWhatItsOwnItemsSay) {
    const Layout layout(kStormlaceDialog + 1);
    expectTips(layout,
               {
                   {itemOf("lineSets"), "Sets\nRange 1 to 700; what is typed beyond it is clamped"},
                   {kStepDragButton, std::string("Drag to set Sets") + kDragTail},
                   {kLinesPage, "Show the Lines page"},
                   {itemOf("lineColorMode"), ""},
                   {itemOf("linkWidth"), ""},
                   {kTumble, ""},
               });
    EXPECT_EQ(layout.picture(kLinesPage), "");
    EXPECT_EQ(layout.picture(kStepDragButton), "");
}

TEST(DialogDressing, ARangeShowsTheFieldsDecimalsAndALabelThatIsTheFieldIsSaidOnce) {
    Layout layout(kStormlaceDialog);
    Item& sets = layout.item(itemOf("lineSets"));
    sets.setPrecision(2);
    sets.setMinimum(0.5);
    EXPECT_EQ(layout.tip(sets.id()),
              "Sets: Line sets\nRange 0.50 to 700.00; what is typed beyond it is clamped");
    layout.item(kSetsLabel).setText("line SETS");
    EXPECT_EQ(layout.tip(sets.id()).substr(0, 10), "Line sets\n");
    // A hidden label is no label.
    layout.item(kSetsLabel).setVisible(false);
    EXPECT_EQ(layout.tip(kStepDragButton), std::string("Drag to set Line sets") + kDragTail);
}

TEST(DialogDressing, PicturesAreNamedForTheStormlaceDialogsPictureButtonsOnly) {
    const Layout layout(kStormlaceDialog);
    EXPECT_EQ(layout.picture(kLinesPage), "page-lines");
    EXPECT_EQ(layout.picture(kApplyPage), "page-apply");
    EXPECT_EQ(layout.picture(kStepDragButton), "drag-step");
    EXPECT_EQ(layout.picture(kLonePictureButton), "");  // a picture button with no picture
    EXPECT_EQ(layout.picture(kTumble), "");             // not a picture button
}

TEST(DialogDressing, ThePageUpIsThePageButtonWithTheBoldCaption) {
    Layout layout(kStormlaceDialog);
    EXPECT_EQ(currentPage(layout.dialog()), 0);  // no caption is bold
    layout.item(kApplyCaption).setFont(SL_FONT_DIALOG_BOLD);
    EXPECT_EQ(currentPage(layout.dialog()), 2);  // the drag buttons before it do not count
    layout.item(kApplyCaption).setFont(SL_FONT_DEFAULT);
    layout.item(kLinesCaption).setFont(SL_FONT_DIALOG_BOLD);
    EXPECT_EQ(currentPage(layout.dialog()), 1);
    layout.item(kLinesCaption).setVisible(false);  // a hidden caption shows no page
    EXPECT_EQ(currentPage(layout.dialog()), 0);
}

TEST(DialogDressing, FieldWordsSplitTheNameAtItsCapitals) {
    const std::pair<const char*, const char*> cases[] = {
        {"lineColorMode", "Line color mode"}, {"x", "X"}, {"", ""}, {"stepX", "Step x"}};
    for (const auto& [field, words] : cases) EXPECT_EQ(fieldWords(field), words) << field;
}

}  // namespace
}  // namespace sl::host
