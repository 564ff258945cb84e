// The studio driven as a user would: the Filter menu's action runs the real plug-in, whose
// dialog the Qt front end shows as widgets; keys and clicks on those widgets reach the plug-in
// as the dialog manager's user actions.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <string_view>

#include "canvas.h"
#include "core/random_source.h"
#include "platform/atomic_file.h"
#include "formats/json_document.h"
#include "formats/run_record.h"
#include "studio_fixture.h"
#include "support/tool_process.h"

namespace sl::studio::test {
namespace {

// Every plug-in item has a widget that shows what the model holds.
void expectWidgetsMirrorTheModel(QtDialogFrontEnd& frontEnd, const host::Dialog& d) {
    // Widgets and items are paired by position, so the sizes must match before the loop indexes
    // both lists. A failed ASSERT here leaves only this helper; the calling test goes on.
    const std::vector<QWidget*> widgets = frontEnd.itemWidgets();
    ASSERT_EQ(widgets.size(), d.items().size());
    for (size_t i = 0; i < widgets.size(); ++i) {
        const host::Item& item = *d.items()[i];
        QWidget* w = widgets[i];
        SCOPED_TRACE("item " + std::to_string(item.id()));
        EXPECT_EQ(w->objectName(), "item" + QString::number(item.id()));
        // isHidden reads the widget's own flag, whereas isVisible would also depend on whether its
        // parents are shown.
        EXPECT_EQ(!w->isHidden(), item.visible());
        EXPECT_EQ(w->isEnabled(), item.enabled());
        const SLRect& b = item.bounds();
        // The model stores the four edges, while QRect takes a corner and a size: left 10 and
        // right 60 give a width of 50.
        EXPECT_EQ(w->geometry(), QRect(b.left, b.top, b.right - b.left, b.bottom - b.top));
        EXPECT_EQ(w->font().bold(), item.font() == SL_FONT_DIALOG_BOLD);
        const QString text = QString::fromStdString(item.rawText());
        switch (item.kind()) {
            case host::ItemKind::SpinEdit: {
                auto* spin = qobject_cast<QDoubleSpinBox*>(w);
                ASSERT_NE(spin, nullptr);
                EXPECT_DOUBLE_EQ(spin->value(), item.value());
                EXPECT_EQ(spin->decimals(), item.precision());
                // Comparing the text as well catches a field that holds the right number but
                // formats it differently from the model.
                EXPECT_EQ(spin->text().toStdString(), item.text());
                break;
            }
            case host::ItemKind::TextCheckBox: {
                auto* box = qobject_cast<QCheckBox*>(w);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->isChecked(), item.booleanValue());
                EXPECT_EQ(box->text(), text);
                break;
            }
            case host::ItemKind::PopupList: {
                auto* combo = qobject_cast<QComboBox*>(w);
                ASSERT_NE(combo, nullptr);
                // The plug-in's entries, then the host's own below a separator (the presets
                // popup lists the user's presets and "Save preset…").
                const QStringList extras = frontEnd.popupExtras(d, item);
                const size_t own = item.list()->size();
                // With 20 entries of the plug-in's own and 2 extras the popup holds 20 + 1 + 2 =
                // 23 rows: the separator is row 20 and the extras start at row 21. Without extras
                // there is no separator either, and the count is 20.
                ASSERT_EQ(static_cast<size_t>(combo->count()),
                          own + (extras.isEmpty() ? 0 : 1 + static_cast<size_t>(extras.size())));
                for (int e = 0; e < extras.size(); ++e)
                    EXPECT_EQ(combo->itemText(static_cast<int>(own) + 1 + e), extras[e]);
                for (int e = 0; e < static_cast<int>(own); ++e)
                    EXPECT_EQ(combo->itemText(e).toStdString(),
                              item.list()->at(static_cast<size_t>(e)).text());
                EXPECT_EQ(combo->currentIndex(), item.list()->activeIndex());
                break;
            }
            case host::ItemKind::TextStatic: {
                auto* label = qobject_cast<QLabel*>(w);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text(), text);
                break;
            }
            case host::ItemKind::TextPushButton:
            case host::ItemKind::PicturePushButton: {
                auto* button = qobject_cast<QAbstractButton*>(w);
                ASSERT_NE(button, nullptr);
                // A picture button must show no text, whatever raw text its item holds.
                EXPECT_EQ(button->text(),
                          item.kind() == host::ItemKind::TextPushButton ? text : QString());
                break;
            }
            // Items of other kinds get just the common checks above the switch: name, visibility,
            // enabled state, geometry and bold font.
            default: break;
        }
    }
}

// Triggering the action returns once the dialog has ended, so the checks inside the lambda see the
// open dialog and its preview, and those after it see the finished run.
TEST_F(StudioTest, TheFilterMenuRunsTheDialogAndTheTypedLineSetsReachTheDocument) {
    QAction* action = stormlaceAction();
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(window().repeatAction()->isEnabled());
    const bool opened = runWithDialog(action, [&](QDialog& shown) {
        // The plug-in's title, and the seed of the art the preview drew.
        EXPECT_TRUE(shown.windowTitle().startsWith(QString::fromStdString(dialog().title())));
        EXPECT_TRUE(shown.windowTitle().endsWith(
            QString("Seed %1").arg(window().host().random().runSeed())))
            << shown.windowTitle().toStdString();
        auto* lineSets = widget<QDoubleSpinBox>(kLineSetsItem);
        ASSERT_NE(lineSets, nullptr);
        EXPECT_EQ(lineSets->value(), dialog().item(kLineSetsItem)->value());
        // Typed: select the text, type 5, Enter; the field takes it, then Enter accepts.
        lineSets->setFocus();
        lineSets->selectAll();
        QTest::keyClicks(lineSets, "5");
        EXPECT_EQ(dialog().item(kLineSetsItem)->intValue(), 30);  // not yet: no Enter
        QTest::keyClick(lineSets, Qt::Key_Return);
    });
    // The lambda does not run at all if no dialog opens, and its checks would then be skipped
    // silently; this assertion rules that out.
    ASSERT_TRUE(opened);
    EXPECT_EQ(frontEnd().currentWindow(), nullptr);
    // The first run started from an empty page, so the open paths are exactly the typed line sets.
    // Closed shapes are not counted by linePaths.
    EXPECT_EQ(linePaths(window().document()), 5u);
    EXPECT_EQ(window().document().undoDepth(), 1u);
    EXPECT_TRUE(window().repeatAction()->isEnabled());
    EXPECT_EQ(window().repeatAction()->text(), "Repeat Stormlace");
    EXPECT_EQ(window().host().ledger().pendingHandles(), 0u);

    // Repeat: Go alone with the stored record, no dialog; one more undo step.
    const bool reopened = runWithDialog(window().repeatAction(), [](QDialog&) {});
    // runWithDialog serves here to notice a dialog that should not appear: it would return true,
    // and the empty callback would leave the dialog open, which the fixture reports as a failure
    // too.
    EXPECT_FALSE(reopened);
    // Repeat adds to the art already there instead of replacing it: 5 lines from the first run and
    // 5 from this one. Undo and redo below move between 5 and 10.
    EXPECT_EQ(linePaths(window().document()), 10u);
    EXPECT_EQ(window().document().undoDepth(), 2u);
    EXPECT_TRUE(window().undo());
    EXPECT_EQ(linePaths(window().document()), 5u);
    EXPECT_TRUE(window().redoAction()->isEnabled());
    EXPECT_TRUE(window().redo());
    EXPECT_EQ(linePaths(window().document()), 10u);
}

TEST_F(StudioTest, WidgetsMirrorTheModelAndFollowThePageButtons) {
    runWithDialog(stormlaceAction(), [&](QDialog&) {
        // The mirror check compares the widgets with the model and nothing else, so it would also
        // pass on a dialog that lost items on both sides. The fixed count catches that.
        EXPECT_EQ(dialog().items().size(), 81u);
        expectWidgetsMirrorTheModel(frontEnd(), dialog());
        // The dialog has no item 1: the manager's own accept button is shown in its spot.
        QWidget* accept = frontEnd().acceptButton();
        ASSERT_NE(accept, nullptr);
        ASSERT_NE(dialog().acceptItem(), nullptr);
        EXPECT_EQ(qobject_cast<QAbstractButton*>(accept)->text(), "OK");
        const SLRect spot = dialog().acceptSpot();
        EXPECT_EQ(accept->geometry(),
                  QRect(spot.left, spot.top, spot.right - spot.left, spot.bottom - spot.top));
        EXPECT_FALSE(accept->isHidden());
        // The dialog opens on the page with the line sets: its field is shown, the other page's
        // popup exists but is hidden, and the bold caption marks the current page.
        EXPECT_FALSE(frontEnd().itemWidget(kLineSetsItem)->isHidden());
        EXPECT_TRUE(frontEnd().itemWidget(kApplyPageItem)->isHidden());
        EXPECT_TRUE(frontEnd().itemWidget(kLinesCaption)->font().bold());

        QTest::mouseClick(frontEnd().itemWidget(kApplyPageButton), Qt::LeftButton);
        EXPECT_TRUE(frontEnd().itemWidget(kLineSetsItem)->isHidden());
        EXPECT_FALSE(frontEnd().itemWidget(kApplyPageItem)->isHidden());
        EXPECT_TRUE(frontEnd().itemWidget(kApplyCaption)->font().bold());
        EXPECT_FALSE(frontEnd().itemWidget(kLinesCaption)->font().bold());
        // Changing the page alters visibility and fonts on widgets that already exist, so the
        // whole mirror check is repeated to show that they follow the model after creation too.
        expectWidgetsMirrorTheModel(frontEnd(), dialog());
        QTest::mouseClick(accept, Qt::LeftButton);
    });
    // No value was changed, so accepting draws the default 30 line sets; switching pages added
    // nothing to the document.
    EXPECT_EQ(linePaths(window().document()), 30u);
}

TEST_F(StudioTest, CancelLeavesTheDocumentAsItWas) {
    runWithDialog(stormlaceAction(),
                  [&](QDialog& shown) { QTest::keyClick(&shown, Qt::Key_Return); });
    const std::string before = host::documentToJson(window().document());
    ASSERT_EQ(linePaths(window().document()), 30u);

    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        // Both counters are read after the dialog has opened, so the opening preview cannot
        // satisfy the checks below; only the changed value can raise them.
        const uint64_t redraws = window().document().redrawCount();
        const uint64_t frames = window().canvas().requested();
        auto* lineSets = widget<QDoubleSpinBox>(kLineSetsItem);
        ASSERT_NE(lineSets, nullptr);
        lineSets->setValue(5);  // as the arrows or a committed edit change it
        // The preview shows the new count while the dialog is open, and the canvas repaints.
        EXPECT_EQ(linePaths(window().document()), 35u);
        EXPECT_GT(window().document().redrawCount(), redraws);
        EXPECT_GT(window().canvas().requested(), frames);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    // Comparing the whole document as text also catches leftover shapes or changed attributes,
    // which a count of lines would miss.
    EXPECT_EQ(host::documentToJson(window().document()), before);
    EXPECT_EQ(window().document().undoDepth(), 1u);
}

TEST_F(StudioTest, DraggingFromADragButtonOverTheCanvasSetsTheFieldFromThePointer) {
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        QWidget* button = frontEnd().itemWidget(kLineSetsDragButton);
        ASSERT_NE(button, nullptr);
        Canvas& canvas = window().canvas();
        // Half way across the page: the field reads 200 + (1 - 200) * 0.5, cut to 100.
        const QRectF page = canvas.pageRect();
        // The 306 is in page units, so it is multiplied by the zoom to get widget pixels: at a
        // zoom of 0.5 the pointer lies 153 pixels right of the page's left edge.
        const QPoint over =
            canvas.mapToGlobal(QPoint(static_cast<int>(page.left() + 306.0 * canvas.zoom()),
                                      static_cast<int>(page.center().y())));
        // Each event goes straight to the button even when the pointer is over the canvas, because
        // Qt keeps sending the mouse to the pressed widget until the release. `changed` is the
        // button that caused the event and `held` the buttons down after it: a press has left in
        // both, a move has left only in `held`, a release only in `changed`.
        auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton changed,
                        Qt::MouseButtons held) {
            // The local position is worked out from the global one, so it falls outside the
            // button's rectangle during the drag, as it does with a real mouse.
            QMouseEvent event(type, QPointF(button->mapFromGlobal(global)), QPointF(global),
                              changed, held, Qt::NoModifier);
            QApplication::sendEvent(button, &event);
        };
        const QPoint onButton = button->mapToGlobal(button->rect().center());
        send(QEvent::MouseButtonPress, onButton, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(dialog().item(kLineSetsItem)->intValue(), 100);
        EXPECT_EQ(widget<QDoubleSpinBox>(kLineSetsItem)->value(), 100.0);
        // The page was empty before the dialog opened, so the 100 lines are all the preview's.
        EXPECT_EQ(linePaths(window().document()), 100u);  // previewed
        // After the release, moves no longer adjust.
        send(QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
        // This move goes back to the button, far from the last point, so a drag that was still
        // active would be likely to change the field from 100.
        send(QEvent::MouseMove, onButton, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(dialog().item(kLineSetsItem)->intValue(), 100);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    // Escape discards the preview that the drag drew, and the page is empty again.
    EXPECT_EQ(window().document().artCount(), 0u);
}

TEST_F(StudioTest, ExportWritesEachFormatAndOpenReadsTheDocumentBack) {
    runWithDialog(stormlaceAction(),
                  [&](QDialog& shown) { QTest::keyClick(&shown, Qt::Key_Return); });
    const std::string drawn = host::documentToJson(window().document());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto file = [&](const char* name) { return folder.filePath(name).toStdString(); };
    struct Case {
        const char* name;
        std::string_view start;  // how a file of the format begins
    };
    // The file name is all that differs between the exports, so its ending has to select the
    // format. In the PNG entry the hex escape stops at 89, because P is not a hex digit.
    for (const Case& c : {Case{"art.svg", "<?xml"}, Case{"art.png", "\x89PNG"},
                          Case{"art.pdf", "%PDF"}, Case{"art.json", "{"}}) {
        SCOPED_TRACE(c.name);
        const auto status = window().exportDocument(file(c.name));
        ASSERT_TRUE(status) << status.error();
        const auto bytes = host::readWholeFile(file(c.name), size_t{1} << 30);
        ASSERT_TRUE(bytes);
        // Only as many bytes as `start` holds are compared. This shows which format was written,
        // not that the rest of the file is valid.
        EXPECT_EQ(bytes.value().substr(0, c.start.size()), c.start);
    }
    // An ending with no format behind it must give an error and leave no file in the folder.
    const auto refused = window().exportDocument(file("art.txt"));
    EXPECT_FALSE(refused);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("art.txt")));

    // The page is emptied first, so that matching art afterwards can only have come from the
    // opened file.
    ASSERT_TRUE(window().undo());
    ASSERT_EQ(window().document().artCount(), 0u);
    const auto opened = window().openDocument(file("art.json"));
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(host::documentToJson(window().document()), drawn);
    // A file that is no document leaves the document as it was.
    ASSERT_TRUE(host::writeFileAtomically(file("bad.json"), "{\"page\": 3}"));
    // The text is well-formed JSON, but its page is a number where a document has an object with a
    // width and height. The check after it shows that a failed open does not leave the document
    // half replaced.
    EXPECT_FALSE(window().openDocument(file("bad.json")));
    EXPECT_EQ(host::documentToJson(window().document()), drawn);
}

TEST_F(StudioTest, AnExportedSvgCarriesTheRunSoTheToolDrawsTheSameArtAgain) {
    // Two runs: the second starts from the first one's art, which the record keeps as its
    // input document; the typed line sets reach the record.
    runWithDialog(stormlaceAction(),
                  [&](QDialog& shown) { QTest::keyClick(&shown, Qt::Key_Return); });
    runWithDialog(stormlaceAction(), [&](QDialog&) {
        auto* lineSets = widget<QDoubleSpinBox>(kLineSetsItem);
        ASSERT_NE(lineSets, nullptr);
        lineSets->setFocus();
        lineSets->selectAll();
        QTest::keyClicks(lineSets, "7");
        QTest::keyClick(lineSets, Qt::Key_Return);  // the field takes it
        QTest::keyClick(lineSets, Qt::Key_Return);  // and the dialog accepts
    });
    // The first run drew the default 30 lines and the second added the typed 7.
    ASSERT_EQ(linePaths(window().document()), 37u);
    stormlace::cli_test::ScratchFolder folder;
    ASSERT_TRUE(window().exportDocument(folder.file("studio.svg")));
    const auto run = host::parseSvgRunRecord(folder.read("studio.svg"), "studio.svg");
    ASSERT_TRUE(run) << run.error();
    // The parameters describe the last run alone, so 7 and not 37; the earlier art appears in the
    // record as input.
    EXPECT_EQ(run.value().params.lineSets, 7);
    EXPECT_EQ(run.value().dialog, host::RunDialog::Accepted);
    EXPECT_EQ(run.value().input.art.size(), 90u);  // the first run's 30 lines and 60 circles

    // The tool gets the same plug-in as the window and takes the run from the SVG. It is given
    // bare file names, which stand for files in the scratch folder.
    const auto redrawn =
        stormlace::cli_test::runTool(folder, {"generate", "--plugin", STORMLACE_PLUGIN_PATH,
                                              "--from", "studio.svg", "-o", "redrawn.json"});
    ASSERT_EQ(redrawn.status, 0) << redrawn.err;
    // Equal text means that the input art, the values and the random draws were all reproduced
    // from the record; a different seed would show up here.
    EXPECT_EQ(folder.read("redrawn.json"), host::documentToJson(window().document()));

    // Repeat runs Go alone; its record says so, and the tool draws that again too.
    window().repeatFilter();
    // The repeated run is exported under a name of its own, so the first SVG and its redrawn JSON
    // cannot stand in for the new ones.
    ASSERT_TRUE(window().exportDocument(folder.file("repeated.svg")));
    const auto repeated = host::parseSvgRunRecord(folder.read("repeated.svg"), "repeated.svg");
    ASSERT_TRUE(repeated) << repeated.error();
    EXPECT_EQ(repeated.value().dialog, host::RunDialog::None);
    ASSERT_EQ(stormlace::cli_test::runTool(folder, {"generate", "--plugin", STORMLACE_PLUGIN_PATH,
                                                    "--from", "repeated.svg", "-o", "again.json"})
                  .status,
              0);
    EXPECT_EQ(folder.read("again.json"), host::documentToJson(window().document()));

    // Undo brings back the earlier run's art, and with it that run's record.
    ASSERT_TRUE(window().undo());
    // This has to be a fatal check, since the next line dereferences the pointer.
    ASSERT_NE(window().lastRun(), nullptr);
    // Repeat reused the stored value, so its record would say 7 as well and this line alone cannot
    // tell the two runs apart. The redrawn document compared below does: it has 37 lines, where
    // the repeated run's has 44.
    EXPECT_EQ(window().lastRun()->params.lineSets, 7);
    ASSERT_TRUE(window().exportDocument(folder.file("undone-once.svg")));
    ASSERT_EQ(stormlace::cli_test::runTool(folder,
                                           {"generate", "--plugin", STORMLACE_PLUGIN_PATH, "--from",
                                            "undone-once.svg", "-o", "undone-once.json"})
                  .status,
              0);
    EXPECT_EQ(folder.read("undone-once.json"), host::documentToJson(window().document()));

    // Once everything is undone, the document is no run's art: the SVG carries no record, as
    // the tool says.
    ASSERT_TRUE(window().undo());
    // Three runs made three undo steps. One was undone above, and these two calls take back the
    // remaining ones.
    ASSERT_TRUE(window().undo());
    EXPECT_EQ(window().lastRun(), nullptr);
    // Having no run to record is no error for the export: the SVG is still written, and it is the
    // tool that then refuses to generate from it.
    ASSERT_TRUE(window().exportDocument(folder.file("undone.svg")));
    const auto none = stormlace::cli_test::runTool(
        folder, {"generate", "--plugin", STORMLACE_PLUGIN_PATH, "--from", "undone.svg"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no Stormlace run record"), std::string::npos) << none.err;
}

}  // namespace
}  // namespace sl::studio::test
