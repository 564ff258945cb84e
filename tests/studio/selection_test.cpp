// The selection as a person sees and uses it: placed objects outlined on the canvas, Ctrl+A
// selecting everything, Delete removing what is selected as one undo step.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTest>

#include "canvas.h"
#include "studio_fixture.h"
#include "support/tool_process.h"

namespace sl::studio::test {
namespace {

size_t selectedCount(const host::Document& document) {
    size_t selected = 0;
    document.forEachArt([&](SLArtHandle, const host::ArtNode& node, int) {
        if (node.userAttr & SL_ATTR_SELECTED) ++selected;
    });
    return selected;
}

// Pixels of the outline's colour along the left edge of `bounds` (widget pixels, 2 outside).
int outlinePixels(const QImage& image, const ViewGeometry& view, const SLRealRect& bounds) {
    const QPointF topLeft = view.toWidget(static_cast<double>(bounds.left),
                                          static_cast<double>(std::max(bounds.top, bounds.bottom)));
    const QPointF bottomLeft = view.toWidget(
        static_cast<double>(bounds.left), static_cast<double>(std::min(bounds.top, bounds.bottom)));
    int hits = 0;
    for (int y = static_cast<int>(topLeft.y()); y <= static_cast<int>(bottomLeft.y()); ++y)
        for (int dx = -4; dx <= 0; ++dx) {
            const QPoint at(static_cast<int>(topLeft.x()) + dx, y);
            if (image.rect().contains(at) && image.pixel(at) == kSelectionColour) {
                ++hits;
                break;
            }
        }
    return hits;
}

TEST_F(StudioTest, PlacedObjectsAreOutlinedOnTheCanvasAndOthersAreNot) {
    runAccepted();
    stormlace::cli_test::ScratchFolder folder;
    folder.write("two.json", squaresDocument(2));
    Canvas& canvas = window().canvas();
    EXPECT_TRUE(canvas.selectionOutlines().empty());
    QImage before = canvas.grab().toImage();
    ASSERT_TRUE(window().placeFile(folder.file("two.json")));
    ASSERT_EQ(canvas.selectionOutlines().size(), 2u);
    const QImage image = canvas.grab().toImage();
    for (const SLRealRect& b : canvas.selectionOutlines()) {
        // The squares of 30 points: their dashed outline runs along each side.
        EXPECT_GT(outlinePixels(image, canvas.view(), b), static_cast<int>(12 * canvas.zoom()));
        EXPECT_LT(outlinePixels(before, canvas.view(), b), 3);
    }
    // Undo takes the placed objects and their outlines away.
    press(QKeySequence("Ctrl+Z"));
    EXPECT_TRUE(canvas.selectionOutlines().empty());
}

TEST_F(StudioTest, CtrlASelectsEverythingAndDeleteRemovesItAsOneStep) {
    runAccepted();
    const size_t objects = window().document().artCount();
    const size_t depth = window().document().undoDepth();
    EXPECT_FALSE(window().action("delete")->isEnabled());  // nothing selected
    press(QKeySequence("Ctrl+A"));
    EXPECT_EQ(selectedCount(window().document()), objects);
    EXPECT_EQ(window().canvas().selectionOutlines().size(), window().document().topLevel().size());
    EXPECT_NE(window().lastRun(), nullptr);  // still the run's art, now selected
    EXPECT_TRUE(window().action("delete")->isEnabled());

    press(QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(window().document().artCount(), 0u);
    EXPECT_EQ(window().document().undoDepth(), depth + 2);  // Select All, Delete
    EXPECT_EQ(window().undoAction()->text(), "Undo Delete");
    EXPECT_EQ(window().statusObjects(), "0 objects");
    press(QKeySequence("Ctrl+Z"));  // one step brings them all back
    EXPECT_EQ(window().document().artCount(), objects);
    EXPECT_EQ(selectedCount(window().document()), objects);

    // Delete takes only the selection: a placed square, not the run's art.
    press(QKeySequence("Ctrl+Z"));  // unselects
    EXPECT_EQ(selectedCount(window().document()), 0u);
    stormlace::cli_test::ScratchFolder folder;
    folder.write("one.json", squaresDocument(1));
    ASSERT_TRUE(window().placeFile(folder.file("one.json")));
    press(QKeySequence(Qt::Key_Backspace));
    EXPECT_EQ(window().document().artCount(), objects);
    EXPECT_EQ(linePaths(window().document()), 30u);
}

}  // namespace
}  // namespace sl::studio::test
