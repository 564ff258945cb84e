// The studio's document as a file and what a session leaves behind: New and Open replace the
// document and ask before unsaved changes are lost, Quit asks too, Save makes it clean, Place
// adds selected objects, the status bar stays current, New Seed redraws the run, and the
// settings (the record, recent files) come back in the next run of the app.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "formats/json_document.h"
#include "formats/run_record.h"
#include "stormlace_params.h"
#include "studio_fixture.h"
#include "support/tool_process.h"
#include "swatches_panel.h"

namespace sl::studio::test {
namespace {

using stormlace::cli_test::ScratchFolder;

// Answers the unsaved-changes question with `answer`, counting how often it was asked.
struct Asked {
    int times = 0;
};
void answerWith(MainWindow& window, Asked& asked, UnsavedAnswer answer) {
    window.askUnsaved = [&asked, answer] {
        ++asked.times;
        return answer;
    };
}

size_t objectsInJsonExport(MainWindow& window, const ScratchFolder& folder) {
    EXPECT_TRUE(window.exportDocument(folder.file("count.json")));
    const auto data = host::parseDocumentJson(folder.read("count.json"), "count.json");
    EXPECT_TRUE(data) << data.error();
    return data ? host::countArt(data.value().art) : 0;
}

TEST_F(StudioTest, OpenReplacesTheDocumentAfterAskingAndNewEmptiesIt) {
    runAccepted();
    ASSERT_EQ(window().document().artCount(), 90u);
    ScratchFolder folder;
    folder.write("one.json", squaresDocument(1));

    // The art is unsaved: Open asks first, and Cancel keeps everything as it was.
    Asked asked;
    answerWith(window(), asked, UnsavedAnswer::Cancel);
    EXPECT_FALSE(window().openDocument(folder.file("one.json")));
    EXPECT_EQ(asked.times, 1);
    EXPECT_EQ(window().document().artCount(), 90u);

    answerWith(window(), asked, UnsavedAnswer::Discard);
    ASSERT_TRUE(window().openDocument(folder.file("one.json")));
    EXPECT_EQ(asked.times, 2);
    EXPECT_EQ(objectsInJsonExport(window(), folder), 1u);  // not 91
    EXPECT_EQ(window().document().page().width, 400.0f);
    EXPECT_FALSE(window().undoAction()->isEnabled());  // the old document's steps are gone
    EXPECT_FALSE(window().modified());
    EXPECT_TRUE(window().windowTitle().startsWith("one.json"));
    EXPECT_EQ(window().recentFiles().front(),
              QFileInfo(folder.file("one.json").c_str()).absoluteFilePath());

    // A clean document is replaced without a question: Ctrl+N empties it.
    press(QKeySequence::New);
    EXPECT_EQ(asked.times, 2);
    EXPECT_EQ(window().document().artCount(), 0u);
    EXPECT_TRUE(window().filePath().isEmpty());
    EXPECT_EQ(window().document().page().width, 612.0f);
}

TEST_F(StudioTest, QuitAsksAboutUnsavedArtAndSavesWhenToldTo) {
    // Clean: Ctrl+Q closes at once.
    press(QKeySequence("Ctrl+Q"));
    EXPECT_FALSE(window().isVisible());
    reopenWindow();

    runAccepted();
    Asked asked;
    answerWith(window(), asked, UnsavedAnswer::Cancel);
    press(QKeySequence("Ctrl+Q"));
    EXPECT_EQ(asked.times, 1);
    EXPECT_TRUE(window().isVisible());  // the art is still there

    // Save: a document with a file is written there, then the window closes.
    ScratchFolder folder;
    ASSERT_TRUE(window().saveDocument(folder.file("kept.json")));
    runAccepted();
    EXPECT_TRUE(window().modified());
    answerWith(window(), asked, UnsavedAnswer::Save);
    press(QKeySequence("Ctrl+Q"));
    EXPECT_EQ(asked.times, 2);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(folder.read("kept.json"), host::documentToJson(window().document()));
}

TEST_F(StudioTest, TheTitleMarksChangesUntilSavedAndUndoBackToTheSavedStateIsClean) {
    EXPECT_TRUE(window().windowTitle().startsWith("Untitled"));
    EXPECT_FALSE(window().isWindowModified());
    runAccepted();
    EXPECT_TRUE(window().isWindowModified());
    ScratchFolder folder;
    ASSERT_TRUE(window().saveDocument(folder.file("art.json")));
    EXPECT_FALSE(window().isWindowModified());
    EXPECT_TRUE(window().windowTitle().startsWith("art.json"));

    runAccepted();
    EXPECT_TRUE(window().isWindowModified());
    press(QKeySequence::Undo);
    EXPECT_FALSE(window().isWindowModified());  // back at what the file holds
    press(QKeySequence::Undo);
    EXPECT_TRUE(window().isWindowModified());
    // A new step from here leaves the saved state out of reach of redo.
    runAccepted();
    press(QKeySequence::Undo);
    EXPECT_TRUE(window().isWindowModified());
}

TEST_F(StudioTest, TheStatusBarFollowsRunsUndoRedoAndTheZoom) {
    EXPECT_EQ(window().statusObjects(), "0 objects");
    EXPECT_EQ(window().statusSeed(), "Seed -");
    runAccepted();
    EXPECT_EQ(window().statusObjects(), "90 objects");
    const QString firstSeed = window().statusSeed();
    EXPECT_EQ(firstSeed, QString("Seed %1").arg(window().lastRun()->runSeed));
    runAccepted();
    EXPECT_EQ(window().statusObjects(), "180 objects");
    EXPECT_NE(window().statusSeed(), firstSeed);

    press(QKeySequence::Undo);
    EXPECT_EQ(window().statusObjects(), "90 objects");
    EXPECT_EQ(window().statusSeed(), firstSeed);
    press(QKeySequence::Undo);
    EXPECT_EQ(window().statusObjects(), "0 objects");
    EXPECT_EQ(window().statusSeed(), "Seed -");
    press(QKeySequence::Redo);
    EXPECT_EQ(window().statusObjects(), "90 objects");
    // What the labels show is what the members say.
    for (const char* name : {"statusObjects", "statusZoom", "statusSeed"})
        ASSERT_NE(window().findChild<QLabel*>(name), nullptr) << name;
    EXPECT_EQ(window().findChild<QLabel*>("statusObjects")->text(), "90 objects");
    EXPECT_EQ(window().findChild<QLabel*>("statusSeed")->text(), firstSeed);
    EXPECT_EQ(window().findChild<QLabel*>("statusZoom")->text(), window().statusZoom());
}

TEST_F(StudioTest, NewSeedRedrawsTheSameRecordWithAnotherSeedAsTheToolWould) {
    EXPECT_FALSE(window().newSeed(1));  // no run's art yet
    runAccepted();
    const std::string before = host::documentToJson(window().document());
    const size_t depth = window().document().undoDepth();
    ASSERT_TRUE(window().newSeed(777));
    EXPECT_EQ(window().statusSeed(), "Seed 777");
    EXPECT_EQ(window().document().undoDepth(), depth + 1);  // a step of its own
    EXPECT_EQ(window().undoAction()->text(), "Undo New Seed");
    EXPECT_EQ(window().document().artCount(), 90u);
    const std::string redrawnArt = host::documentToJson(window().document());
    EXPECT_NE(redrawnArt, before);
    // Undo shows the run before it again, with its seed; redo the new one.
    press(QKeySequence("Ctrl+Z"));
    EXPECT_EQ(host::documentToJson(window().document()), before);
    EXPECT_NE(window().statusSeed(), "Seed 777");
    press(QKeySequence("Ctrl+Y"));
    EXPECT_EQ(host::documentToJson(window().document()), redrawnArt);
    EXPECT_EQ(window().statusSeed(), "Seed 777");

    ScratchFolder folder;
    ASSERT_TRUE(window().exportDocument(folder.file("seed.svg")));
    const auto redrawn = stormlace::cli_test::runTool(
        folder,
        {"generate", "--plugin", STORMLACE_PLUGIN_PATH, "--from", "seed.svg", "-o", "again.json"});
    ASSERT_EQ(redrawn.status, 0) << redrawn.err;
    EXPECT_EQ(folder.read("again.json"), host::documentToJson(window().document()));

    // The menu item (and its shortcut) draw from a seed of their own.
    press(window().action("newSeed")->shortcut());
    EXPECT_NE(window().statusSeed(), "Seed 777");
}

TEST_F(StudioTest, PlaceAddsTheFilesObjectsSelectedAsOneUndoStep) {
    runAccepted();
    ScratchFolder folder;
    folder.write("two.json", squaresDocument(2));
    ASSERT_TRUE(window().placeFile(folder.file("two.json")));
    EXPECT_EQ(window().document().artCount(), 92u);
    size_t selected = 0;
    window().document().forEachArt([&](SLArtHandle, const host::ArtNode& node, int) {
        if (node.userAttr & SL_ATTR_SELECTED) ++selected;
    });
    EXPECT_EQ(selected, 2u);
    EXPECT_EQ(window().lastRun(), nullptr);  // the page is no longer one run's art
    EXPECT_EQ(window().undoAction()->text(), "Undo Place");
    press(QKeySequence::Undo);
    EXPECT_EQ(window().document().artCount(), 90u);
    EXPECT_NE(window().lastRun(), nullptr);

    // SVG files place too; a file that is none changes nothing.
    folder.write("one.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                            R"(<rect x="10" y="10" width="20" height="20" fill="red"/></svg>)");
    ASSERT_TRUE(window().placeFile(folder.file("one.svg")));
    EXPECT_EQ(window().document().artCount(), 91u);
    folder.write("bad.json", "{");
    EXPECT_FALSE(window().placeFile(folder.file("bad.json")));
    EXPECT_EQ(window().document().artCount(), 91u);
}

TEST_F(StudioTest, SwatchesPaintTheCurrentStyleAndAPaletteReplacesThem) {
    SwatchesPanel& panel = window().swatches();
    const auto& swatches = window().document().swatches();
    ASSERT_GT(swatches.size(), 5u);
    ASSERT_EQ(panel.list()->count(), static_cast<int>(swatches.size()));
    // Choose the fifth swatch with the mouse, then "Fill".
    QListWidget* list = panel.list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(4)).center());
    ASSERT_EQ(list->currentRow(), 4);
    QTest::mouseClick(panel.findChild<QPushButton*>("fillSwatch"), Qt::LeftButton);
    EXPECT_EQ(window().document().currentStyle().fill.colour.kind, swatches[4].colour.kind);
    EXPECT_EQ(window().document().currentStyle().fill.colour.values[0], swatches[4].colour.values[0]);
    EXPECT_EQ(window().undoAction()->text().toStdString(), "Undo Fill " + swatches[4].name);
    // New art gets it: the plug-in's lines take the current style.
    runAccepted();
    press(QKeySequence::Undo);
    press(QKeySequence::Undo);
    EXPECT_EQ(window().document().currentStyle().fill.colour.kind, SL_COLOUR_RGB);  // a new one's

    // In the CMYK model a picked colour is a process colour.
    panel.setColourModel(ColourModel::Cmyk);
    panel.applyColour(QColor(255, 0, 0), SwatchesPanel::Target::Stroke);
    const SLColour stroke = window().document().currentStyle().stroke.colour;
    EXPECT_EQ(stroke.kind, SL_COLOUR_PROCESS);
    EXPECT_FLOAT_EQ(stroke.values[1], 1.0f);  // magenta
    EXPECT_FLOAT_EQ(stroke.values[2], 1.0f);  // yellow

    ASSERT_TRUE(panel.importPalette(STORMLACE_TEST_DATA_DIR "/../golden/palette.gpl"));
    ASSERT_EQ(window().document().swatches().size(), 7u);  // [None], [Registration], 5 colours
    EXPECT_EQ(panel.list()->item(2)->text(), "Red");
    EXPECT_TRUE(window().modified());
}

TEST_F(StudioTest, TheRecordTheRecentFilesAndTheDialogsPlaceComeBackInTheNextRun) {
    ScratchFolder folder;
    folder.write("one.json", squaresDocument(1));
    ASSERT_TRUE(window().openDocument(folder.file("one.json")));
    // A run with 12 line sets, the dialog moved before it is accepted.
    QPoint movedTo;
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        typeInto(widget<QWidget>(kLineSetsItem), "12");
        movedTo = shown.pos() + QPoint(-40, 25);
        shown.move(movedTo);
        QTest::keyClick(&shown, Qt::Key_Return);
    });
    ASSERT_EQ(linePaths(window().document()), 12u);
    reopenWindow();

    EXPECT_EQ(window().recentFiles().size(), 1);
    const auto bytes = window().host().parameters(window().host().filter());
    ASSERT_TRUE(bytes && bytes->size() == sizeof(FilterParams));
    FilterParams record;
    std::memcpy(&record, bytes->data(), sizeof record);
    EXPECT_EQ(record.lineSets, 12);
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        EXPECT_EQ(shown.pos(), movedTo);
        EXPECT_EQ(dialog().item(kLineSetsItem)->intValue(), 12);
        // "Reset" still gives the plug-in's defaults.
        auto* presets = widget<QComboBox>(kPresetsItem);
        ASSERT_NE(presets, nullptr);
        presets->setFocus();
        QTest::keyClick(presets, Qt::Key_Down);  // " Lines": 200 line sets
        EXPECT_EQ(dialog().item(kLineSetsItem)->intValue(), 200);
        QTest::keyClick(presets, Qt::Key_Up);  // " Reset"
        EXPECT_EQ(dialog().item(kLineSetsItem)->intValue(), 30);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

TEST_F(StudioTest, ExportTakesThePngResolutionAndDocumentSetupThePageSize) {
    runAccepted();
    ScratchFolder folder;
    ASSERT_TRUE(window().exportDocument(folder.file("art.png"), ExportOptions{144.0}));
    const QImage png(QString::fromStdString(folder.file("art.png")));
    EXPECT_EQ(png.width(), 1224);  // 612 pt at 144 dpi
    EXPECT_EQ(png.height(), 1584);

    ScratchFolder saved;
    ASSERT_TRUE(window().saveDocument(saved.file("setup.json")));
    ASSERT_TRUE(window().setPageSize(300, 400));
    EXPECT_EQ(window().document().page().width, 300.0f);
    EXPECT_TRUE(window().modified());  // a page size is no undo step, but it is a change
    EXPECT_FALSE(window().setPageSize(0, 400));
    EXPECT_EQ(window().document().page().width, 300.0f);
}

// Answers File > Export's options dialog, once it is up, with `user` (real input events).
bool answerExportOptions(MainWindow& window, const std::string& path,
                         const std::function<void(QDialog&)>& user) {
    QTimer::singleShot(0, &window, [&user] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->objectName(), "exportOptions");
        user(*shown);
        if (shown->isVisible()) shown->reject();
    });
    return window.askExportOptions(path);
}

TEST_F(StudioTest, ExportClipsToThePageAsTheToolsClipToPageDoes) {
    runAccepted();
    ScratchFolder folder;
    // The SVG options: ticking "Clip to page" with the mouse and accepting with Enter.
    EXPECT_FALSE(window().exportOptions().clipToPage);
    EXPECT_TRUE(answerExportOptions(window(), folder.file("clipped.svg"), [](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "SVG Options");
        auto* clip = shown.findChild<QCheckBox*>("clipToPage");
        ASSERT_NE(clip, nullptr);
        QTest::mouseClick(clip, Qt::LeftButton, {}, clip->rect().center());
        QTest::keyClick(&shown, Qt::Key_Return);
    }));
    ASSERT_TRUE(window().exportOptions().clipToPage);
    ASSERT_TRUE(window().exportDocument(folder.file("clipped.svg")));
    ASSERT_TRUE(window().exportDocument(folder.file("whole.svg"), ExportOptions{}));
    EXPECT_NE(folder.read("clipped.svg").find("<g clip-path=\"url(#page)\">"), std::string::npos);
    EXPECT_EQ(folder.read("whole.svg").find("clip-path"), std::string::npos);

    // The tool, drawing the same run again with --clip-to-page, writes the same bytes; without
    // it, the bytes of the unclipped export.
    for (const auto& [option, expected] :
         {std::pair{"--clip-to-page", "clipped.svg"}, std::pair{"", "whole.svg"}}) {
        std::vector<std::string> args{"generate", "--plugin",    STORMLACE_PLUGIN_PATH,
                                      "--from",   "clipped.svg", "-o",
                                      "tool.svg"};
        if (*option) args.emplace_back(option);
        const auto drawn = stormlace::cli_test::runTool(folder, args);
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_EQ(folder.read("tool.svg"), folder.read(expected)) << option;
    }

    // A PDF is offered the clip too, a PNG its resolution; Esc keeps the options as they were.
    EXPECT_FALSE(answerExportOptions(window(), folder.file("art.pdf"), [](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "PDF Options");
        auto* clip = shown.findChild<QCheckBox*>("clipToPage");
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->isChecked());
        QTest::mouseClick(clip, Qt::LeftButton, {}, clip->rect().center());
        QTest::keyClick(&shown, Qt::Key_Escape);
    }));
    EXPECT_TRUE(window().exportOptions().clipToPage);
    EXPECT_TRUE(answerExportOptions(window(), folder.file("art.png"), [](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "PNG Options");
        EXPECT_EQ(shown.findChild<QCheckBox*>("clipToPage"), nullptr);
        auto* dpi = shown.findChild<QDoubleSpinBox*>("pngDpi");
        ASSERT_NE(dpi, nullptr);
        dpi->setFocus();
        dpi->selectAll();
        QTest::keyClicks(dpi, "144");
        QTest::keyClick(&shown, Qt::Key_Return);
    }));
    EXPECT_EQ(window().exportOptions().pngDpi, 144.0);
    ASSERT_TRUE(window().exportDocument(folder.file("art.png")));
    EXPECT_EQ(QImage(QString::fromStdString(folder.file("art.png"))).width(), 1224);

    // The choice is there in the next run of the app.
    reopenWindow();
    EXPECT_TRUE(window().exportOptions().clipToPage);
    EXPECT_EQ(window().exportOptions().pngDpi, 144.0);
}

TEST_F(StudioTest, HelpAboutShowsThePluginsAboutBox) {
    bool shown = false;
    const auto connection =
        QObject::connect(&frontEnd(), &QtDialogFrontEnd::dialogOpened, [&](QDialog* about) {
            shown = true;
            EXPECT_EQ(about->windowTitle(), "Stormlace Plug-in About");
            QTimer::singleShot(0, about, [about] { QTest::keyClick(about, Qt::Key_Return); });
        });
    QAction* action = window().action("about");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "&About Stormlace");
    action->trigger();
    QObject::disconnect(connection);
    EXPECT_TRUE(shown);
    EXPECT_EQ(window().host().dialogs().openDialogs(), 0u);
}

}  // namespace
}  // namespace sl::studio::test
