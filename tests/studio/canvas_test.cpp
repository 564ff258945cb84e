// The canvas is document view 0: the wheel, Ctrl+wheel, the View menu's keys and the plug-in's
// zoom field all move the same view, and the canvas shows it; pictures arrive from the worker
// thread, a reduced one first and then the full one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "canvas.h"
#include "studio_fixture.h"

namespace sl::studio::test {
namespace {

const host::View& view0(MainWindow& window) { return window.document().views().front(); }

void wheel(QWidget* target, QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Waits (bounded) until the canvas shows the full picture of its latest request.
bool waitForFullFrame(Canvas& canvas) {
    return QTest::qWaitFor(
        [&] { return canvas.shownSerial() == canvas.requested() && canvas.shownScale() >= 1.0; });
}

TEST_F(StudioTest, TheCanvasIsViewZeroAndTheWheelAndKeysMoveIt) {
    Canvas& canvas = window().canvas();
    EXPECT_EQ(view0(window()).width, canvas.width());
    EXPECT_EQ(view0(window()).height, canvas.height());
    // It opens with the page fitted.
    const QRectF page = canvas.pageRect();
    EXPECT_NEAR(std::max(page.width() / (canvas.width() - 2 * Canvas::kMargin),
                         page.height() / (canvas.height() - 2 * Canvas::kMargin)),
                1.0, 0.01);

    // Ctrl+wheel zooms in about the pointer: the artwork point under it stays there.
    const QPoint at(canvas.width() / 3, canvas.height() / 4);
    const SLRealPoint under = canvas.toArtwork(at);
    const double before = canvas.zoom();
    wheel(&canvas, at, 1, Qt::ControlModifier);
    EXPECT_NEAR(canvas.zoom(), before * 1.25, 1e-4);
    EXPECT_NEAR(static_cast<double>(view0(window()).zoom), canvas.zoom(), 1e-6);
    const SLRealPoint still = canvas.toArtwork(at);
    EXPECT_NEAR(still.h, under.h, 0.05);
    EXPECT_NEAR(still.v, under.v, 0.05);
    EXPECT_EQ(window().statusZoom(), QString("Zoom %1%").arg(std::lround(canvas.zoom() * 100)));

    // The wheel alone scrolls: down shows what lies lower on the page.
    const SLRealPoint centre = view0(window()).center;
    wheel(&canvas, at, -1, Qt::NoModifier);
    EXPECT_LT(view0(window()).center.v, centre.v);
    EXPECT_EQ(view0(window()).center.h, centre.h);

    // The View menu's keys.
    canvas.setFocus();
    press(QKeySequence("Ctrl+1"));
    EXPECT_DOUBLE_EQ(canvas.zoom(), 1.0);
    press(QKeySequence::ZoomIn);
    EXPECT_NEAR(canvas.zoom(), 1.25, 1e-6);
    press(QKeySequence::ZoomOut);
    press(QKeySequence::ZoomOut);
    EXPECT_NEAR(canvas.zoom(), 0.8, 1e-6);
    press(QKeySequence("Ctrl+0"));
    EXPECT_NEAR(canvas.zoom(), before, 1e-6);
    EXPECT_FLOAT_EQ(view0(window()).center.h, 306.0f);

    // Each move shows a new full picture of the new view.
    EXPECT_TRUE(waitForFullFrame(canvas));
}

TEST_F(StudioTest, TheDialogsZoomFieldZoomsTheCanvas) {
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        typeInto(widget<QDoubleSpinBox>(kViewZoomItem), "50");
        EXPECT_FLOAT_EQ(view0(window()).zoom, 0.5f);
        EXPECT_DOUBLE_EQ(window().canvas().zoom(), 0.5);
        EXPECT_EQ(window().statusZoom(), "Zoom 50%");
        // The page shrinks on the canvas at once (the old picture, scaled, until the new one).
        EXPECT_NEAR(window().canvas().pageRect().width(), 306.0, 0.5);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

TEST_F(StudioTest, AChangeIsShownReducedFirstThenAtFullQuality) {
    Canvas& canvas = window().canvas();
    ASSERT_TRUE(waitForFullFrame(canvas));
    QSignalSpy shown(&canvas, &Canvas::frameShown);
    runAccepted();
    ASSERT_TRUE(waitForFullFrame(canvas));
    ASSERT_GE(shown.count(), 2);
    EXPECT_FALSE(shown.at(shown.count() - 2).at(0).toBool());  // the reduced picture first
    EXPECT_TRUE(shown.last().at(0).toBool());                  // then the full one
    // The full picture is the widget's size and shows the art: some pixel on the page is
    // neither paper nor pasteboard.
    const QImage& image = canvas.shownImage();
    EXPECT_EQ(image.size(), canvas.size());
    const QRect page = canvas.pageRect().toRect().intersected(image.rect());
    bool inked = false;
    for (int y = page.top(); y < page.bottom() && !inked; y += 2)
        for (int x = page.left(); x < page.right() && !inked; x += 2)
            inked = image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked);
}

TEST_F(StudioTest, AFramePaintedInRunsOnSeveralThreadsIsThePictureOnePainterMakes) {
    runAccepted();  // 90 overlapping lines and circles
    const host::Document& document = window().document();
    const ViewGeometry view = window().canvas().view();
    const QImage one = paintFrame(*copyArt(document, 1), view, 1.0, [] { return false; });
    const QImage many = paintFrame(*copyArt(document, 7), view, 1.0, [] { return false; });
    ASSERT_EQ(one.size(), many.size());
    int worst = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y), b = many.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 2);  // rounding of the premultiplied layers only
    // The runs hold every item once, in order.
    EXPECT_EQ(copyArt(document, 7)->items(), copyArt(document, 1)->items());
    EXPECT_EQ(copyArt(document, 7)->runs.size(), 7u);
}

}  // namespace
}  // namespace sl::studio::test
