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
#include <QTest>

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
