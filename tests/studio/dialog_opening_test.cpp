// The dialog as it opens: where (where the user left it, also after Cancel), its zoom field
// (the canvas's zoom) and the status bar while its first preview is on the canvas.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTest>

#include "canvas.h"
#include "core/random_source.h"
#include "studio_fixture.h"

namespace sl::studio::test {
namespace {

TEST_F(StudioTest, TheDialogOpensWhereTheUserLeftItAlsoAfterCancel) {
    const QPoint moved(1400, 333);
    for (const Qt::Key ending : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(ending == Qt::Key_Escape ? "cancelled" : "accepted");
        runWithDialog(stormlaceAction(), [&](QDialog& shown) {
            shown.move(moved + QPoint(ending == Qt::Key_Escape ? 0 : 20, 0));  // as a person drags it
            QTest::keyClick(&shown, ending);
        });
        runWithDialog(stormlaceAction(), [&](QDialog& shown) {
            EXPECT_EQ(shown.pos(), moved + QPoint(ending == Qt::Key_Escape ? 0 : 20, 0));
            EXPECT_EQ(dialog().bounds().left, shown.x());
            QTest::keyClick(&shown, Qt::Key_Escape);
        });
    }
}

TEST_F(StudioTest, TheZoomFieldShowsTheZoomTheCanvasIsAt) {
    Canvas& canvas = window().canvas();
    for (const double zoom : {1.55, 0.5}) {
        SCOPED_TRACE(zoom);
        canvas.setZoom(zoom);
        runWithDialog(stormlaceAction(), [&](QDialog& shown) {
            auto* field = widget<QDoubleSpinBox>(kViewZoomItem);
            ASSERT_NE(field, nullptr);
            EXPECT_DOUBLE_EQ(field->value(), zoom * 100);
            EXPECT_DOUBLE_EQ(dialog().item(kViewZoomItem)->value(), zoom * 100);
            EXPECT_NEAR(canvas.zoom(), zoom, 1e-6);  // the canvas stays where it was
            QTest::keyClick(&shown, Qt::Key_Escape);
        });
    }
}

TEST_F(StudioTest, TheStatusBarShowsTheFirstPreviewWhileItIsOnTheCanvas) {
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        const size_t objects = window().document().artCount();
        ASSERT_GT(objects, 0u);  // the first preview, drawn as the dialog opened
        auto* count = window().findChild<QLabel*>("statusObjects");
        auto* seed = window().findChild<QLabel*>("statusSeed");
        ASSERT_NE(count, nullptr);
        ASSERT_NE(seed, nullptr);
        EXPECT_EQ(count->text(), QString("%1 objects").arg(objects));
        EXPECT_EQ(seed->text(), QString("Seed %1").arg(window().host().random().runSeed()));
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    EXPECT_EQ(window().findChild<QLabel*>("statusObjects")->text(), "0 objects");
    EXPECT_EQ(window().findChild<QLabel*>("statusSeed")->text(), "Seed -");
}

}  // namespace
}  // namespace sl::studio::test
