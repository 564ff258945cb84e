// The keys of a design tool, pressed on the main window as a person presses them.
#include <gtest/gtest.h>

#include <QAction>
#include <cmath>
#include <vector>

#include "canvas.h"
#include "studio_fixture.h"

namespace sl::studio::test {
namespace {

TEST_F(StudioTest, InkscapesViewKeysZoomFitAndShowActualSize) {
    Canvas& canvas = window().canvas();
    window().action("fitPage")->trigger();
    const double fitted = canvas.zoom();
    // The 1 and 5 keys can only be told apart if the fitted zoom is not already 1.0, so the test
    // stops here when it is.
    ASSERT_NE(fitted, 1.0);
    press(QKeySequence("1"));
    EXPECT_DOUBLE_EQ(canvas.zoom(), 1.0);
    press(QKeySequence("+"));
    EXPECT_GT(canvas.zoom(), 1.0);
    press(QKeySequence("-"));
    // The first minus works against the plus before it; the second is there to get below actual
    // size.
    press(QKeySequence("-"));
    EXPECT_LT(canvas.zoom(), 1.0);
    press(QKeySequence("5"));
    EXPECT_DOUBLE_EQ(canvas.zoom(), fitted);
    // The status shows a whole percentage, so a fitted zoom of 0.756 would read "Zoom 76%".
    EXPECT_EQ(window().statusZoom(), QString("Zoom %1%").arg(std::lround(fitted * 100)));
}

TEST_F(StudioTest, RedoAlsoTakesCtrlYAndSaveAsCtrlShiftS) {
    runAccepted();
    ASSERT_EQ(window().document().undoDepth(), 1u);
    // Each turn starts and ends at undo depth 1, so the second key is tried from the same state as
    // the first.
    for (const char* redo : {"Ctrl+Y", "Ctrl+Shift+Z"}) {
        SCOPED_TRACE(redo);
        press(QKeySequence("Ctrl+Z"));
        EXPECT_EQ(window().document().undoDepth(), 0u);
        press(QKeySequence(redo));
        EXPECT_EQ(window().document().undoDepth(), 1u);
        EXPECT_EQ(linePaths(window().document()), 30u);
    }
    std::vector<QString> asked;
    // Replaces the fixture's handler, which fails the test whenever a file is asked for.
    window().askFileName = [&](const FileQuestion& question) {
        asked.push_back(question.title);
        return QString();
    };
    press(QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(asked, std::vector<QString>{"Save Document"});
}

}  // namespace
}  // namespace sl::studio::test
