// The dialog as a person meets it: typed values are clamped by the dialog manager instead of
// refused, every field tells its range, picture buttons have pictures and say what they do,
// popup texts fit their rectangles, the presets popup shows what the plug-in set, and the
// dialog opens beside the page.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "canvas.h"
#include "studio_fixture.h"

namespace sl::studio::test {
namespace {

TEST_F(StudioTest, TypingBeyondAFieldsRangeIsClampedWhenTheFieldIsLeft) {
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        auto* lineSets = widget<QDoubleSpinBox>(kLineSetsItem);
        ASSERT_NE(lineSets, nullptr);
        struct Case {
            const char* typed;
            int held;  // what the item holds, and the field shows, afterwards
        };
        for (const Case& c : {Case{"9999", 700}, Case{"0", 1}, Case{"250", 250}}) {
            SCOPED_TRACE(c.typed);
            typeInto(lineSets, c.typed);
            EXPECT_EQ(dialog().item(kLineSetsItem)->intValue(), c.held);
            EXPECT_EQ(lineSets->text(), QString::number(c.held));
            EXPECT_EQ(linePaths(window().document()), static_cast<size_t>(c.held));  // previewed
        }
        EXPECT_TRUE(lineSets->toolTip().contains("Line sets")) << lineSets->toolTip().toStdString();
        EXPECT_TRUE(lineSets->toolTip().contains("1 to 700"));
        // Every visible value field says its range.
        for (const auto& item : dialog().items()) {
            if (item->kind() != host::ItemKind::SpinEdit || !item->visible()) continue;
            EXPECT_TRUE(frontEnd().itemWidget(item->id())->toolTip().contains("Range"))
                << "item " << item->id();
        }
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

TEST_F(StudioTest, PictureButtonsShowPicturesAndSayWhatTheyDo) {
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        for (int32_t page = 90; page <= 93; ++page) {
            auto* button = widget<QAbstractButton>(page);
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->icon().isNull()) << page;
        }
        EXPECT_EQ(frontEnd().itemWidget(kLinesPageButton)->toolTip(), "Show the Lines page");
        EXPECT_EQ(frontEnd().itemWidget(kApplyPageButton)->toolTip(), "Show the Apply page");
        // Every drag button of the page shown has a picture and names the field it drives.
        int dragButtons = 0;
        for (const auto& item : dialog().items()) {
            if (!item->trackProc() || !item->visible()) continue;
            ++dragButtons;
            auto* button = widget<QAbstractButton>(item->id());
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->icon().isNull()) << item->id();
            EXPECT_TRUE(button->toolTip().startsWith("Drag to set ")) << item->id();
        }
        EXPECT_EQ(dragButtons, 8);  // the Lines page's
        EXPECT_TRUE(frontEnd().itemWidget(kLineSetsDragButton)->toolTip().contains("Line sets"));
        EXPECT_TRUE(frontEnd().itemWidget(kStepXDragButton)->toolTip().contains("Step x"));
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

TEST_F(StudioTest, PopupTextsFitTheirRectanglesAndThePresetsShowWhatThePluginSet) {
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        // On every page, the text each popup shows fits inside it, and the list that opens
        // shows every entry whole.
        for (int32_t page = 90; page <= 93; ++page) {
            QTest::mouseClick(frontEnd().itemWidget(page), Qt::LeftButton);
            for (const auto& item : dialog().items()) {
                if (item->kind() != host::ItemKind::PopupList || !item->visible()) continue;
                auto* combo = widget<QComboBox>(item->id());
                ASSERT_NE(combo, nullptr);
                combo->ensurePolished();
                const QFontMetrics metrics(combo->font());
                EXPECT_LE(metrics.horizontalAdvance(combo->currentText()) + 16, combo->width())
                    << "popup " << item->id();
                int widest = 0;
                for (int e = 0; e < combo->count(); ++e)
                    widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(e)));
                EXPECT_GE(combo->view()->minimumWidth(), widest) << "popup " << item->id();
                EXPECT_FALSE(combo->toolTip().isEmpty()) << "popup " << item->id();
            }
        }
        EXPECT_EQ(frontEnd().itemWidget(kApplyPageItem)->toolTip(), "Line color mode");

        // Tumble leaves presetIndex alone: the popup keeps showing what the record holds.
        auto* presets = widget<QComboBox>(kPresetsItem);
        ASSERT_NE(presets, nullptr);
        presets->setFocus();
        QTest::keyClick(presets, Qt::Key_Down);
        QTest::keyClick(presets, Qt::Key_Down);  // " Hatch"
        ASSERT_EQ(presets->currentIndex(), 2);
        QTest::mouseClick(frontEnd().itemWidget(kTumbleItem), Qt::LeftButton);
        EXPECT_EQ(presets->currentIndex(), dialog().item(kPresetsItem)->list()->activeIndex());
        EXPECT_EQ(presets->currentText(), " Hatch");
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

// Grey level 0..255 of a pixel.
int greyOf(QRgb pixel) { return (qRed(pixel) * 30 + qGreen(pixel) * 59 + qBlue(pixel) * 11) / 100; }

TEST_F(StudioTest, TheHighlightedEntryOfAnOpenPopupStandsOutAndItsTextCanBeRead) {
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        for (int32_t id : {kPresetsItem, int32_t{46}}) {  // the presets, the step mode
            SCOPED_TRACE(id);
            auto* combo = widget<QComboBox>(id);
            ASSERT_NE(combo, nullptr);
            QTest::mouseClick(combo, Qt::LeftButton);  // opens the list
            QAbstractItemView* list = combo->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Down);
            const QModelIndex current = list->currentIndex();
            ASSERT_TRUE(current.isValid());
            const QImage image = list->viewport()->grab().toImage();
            const QRect row = list->visualRect(current) & image.rect();
            const QRect other = list->visualRect(list->model()->index(0, 0)) & image.rect();
            ASSERT_FALSE(row.isEmpty());
            // The highlighted row's own colour is what most of its pixels have.
            auto stats = [&](const QRect& r) {
                int darkest = 255, lightest = 0;
                long sum = 0;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x) {
                        const int g = greyOf(image.pixel(x, y));
                        darkest = std::min(darkest, g);
                        lightest = std::max(lightest, g);
                        sum += g;
                    }
                return std::tuple(darkest, lightest, sum / (r.width() * r.height()));
            };
            const auto [rowDark, rowLight, rowMean] = stats(row);
            const auto [otherDark, otherLight, otherMean] = stats(other);
            (void)otherDark;
            (void)otherLight;
            // Its text stands apart from its background, and the row from the others.
            EXPECT_GE(rowLight - rowDark, 120) << "text and highlight too alike";
            EXPECT_GE(std::abs(rowMean - otherMean), 40) << "highlight too like the other rows";
            QTest::keyClick(list, Qt::Key_Escape);
        }
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

TEST_F(StudioTest, TheDialogOpensBesideThePageNotOverIt) {
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        const QRectF page = window().canvas().pageRect();
        const QRect pageOnScreen(window().canvas().mapToGlobal(page.topLeft().toPoint()),
                                 window().canvas().mapToGlobal(page.bottomRight().toPoint()));
        EXPECT_FALSE(shown.frameGeometry().intersects(pageOnScreen))
            << "dialog at " << shown.x() << "," << shown.y();
        // The model knows where it is, so the plug-in stores that place on accept.
        EXPECT_EQ(dialog().bounds().left, shown.x());
        EXPECT_EQ(dialog().bounds().top, shown.y());
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace sl::studio::test
