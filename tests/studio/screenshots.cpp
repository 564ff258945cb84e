// Pictures of the studio for people to look at: the main window after a preset, each page of
// the plug-in's dialog, the canvas (and its quick picture while values change) and the export
// options, rendered with QWidget::grab on the offscreen platform.
//   studio_screenshots FOLDER     (`cmake --build build --target screenshots`: build/screenshots)
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "canvas.h"
#include "dialog_presets.h"
#include "main_window.h"
#include "qt_dialog_front_end.h"
#include "swatches_panel.h"

namespace {

constexpr int32_t kPresetsItem = 83;

QAction* stormlace(sl::studio::MainWindow& window) {
    for (QAction* top : window.filterMenu()->actions())
        if (top->menu())
            for (QAction* action : top->menu()->actions())
                if (action->text() == "Stormlace...") return action;
    return nullptr;
}

bool save(QWidget& widget, const QDir& folder, const char* name) {
    const QString path = folder.filePath(name);
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.toUtf8().constData());
    return saved;
}

// Waits until the canvas shows its full-quality picture of the latest change.
void settle(sl::studio::Canvas& canvas) {
    (void)QTest::qWaitFor(
        [&] { return canvas.shownSerial() == canvas.requested() && canvas.shownScale() >= 1.0; });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures' own presets file, not the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setOrganizationName("StormlaceScreenshots");
    // Every run starts afresh: no record, window or folders kept from the last one.
    QSettings().clear();
    const QDir folder(argc > 1 ? argv[1] : "screenshots");
    QDir().mkpath(folder.path());

    sl::studio::MainWindow window(STORMLACE_PLUGIN_PATH);
    if (!window.ready()) {
        std::fprintf(stderr, "%s\n", window.loadError().c_str());
        return 1;
    }
    window.askUnsaved = [] { return sl::studio::UnsavedAnswer::Discard; };
    window.setGeometry(0, 0, 1180, 860);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    settle(window.canvas());
    bool ok = save(window, folder, "main-window-empty.png");

    // A colour to start from: the random colours of the preset vary it.
    const auto& swatches = window.document().swatches();
    for (size_t i = 0; i < swatches.size(); ++i)
        if (swatches[i].name == "Teal")
            window.swatches().applySwatch(static_cast<int>(i),
                                          sl::studio::SwatchesPanel::Target::Fill);

    // The dialog: each page, then the " Colorful center" preset, accepted.
    sl::studio::QtDialogFrontEnd& frontEnd = window.frontEnd();
    QObject::connect(&frontEnd, &sl::studio::QtDialogFrontEnd::dialogOpened, [&](QDialog* shown) {
        QTimer::singleShot(0, shown, [&, shown] {
            const char* pages[] = {"dialog-lines.png", "dialog-apply.png", "dialog-shapes.png",
                                   "dialog-settings.png"};
            for (int page = 0; page < 4; ++page) {
                QTest::mouseClick(frontEnd.itemWidget(90 + page), Qt::LeftButton);
                ok = save(*shown, folder, pages[page]) && ok;
            }
            QTest::mouseClick(frontEnd.itemWidget(90), Qt::LeftButton);
            auto* presets = qobject_cast<QComboBox*>(frontEnd.itemWidget(kPresetsItem));
            presets->setFocus();
            for (int i = 0; i < 15; ++i) QTest::keyClick(presets, Qt::Key_Down);
            settle(window.canvas());
            ok = save(window, folder, "main-window-dialog.png") && ok;
            ok = save(*shown, folder, "dialog-after-preset.png") && ok;
            QTest::keyClick(shown, Qt::Key_Return);
        });
    });
    stormlace(window)->trigger();
    settle(window.canvas());
    ok = save(window, folder, "main-window.png") && ok;
    ok = save(window.canvas(), folder, "canvas-after-preset.png") && ok;

    // The quick picture shown while values change, enlarged as the canvas shows it.
    const sl::studio::ViewGeometry view = window.canvas().view();
    const QImage draft =
        sl::studio::paintFrame(*sl::studio::copyArt(window.document(), 4), view,
                               sl::studio::CanvasRenderer::kReducedScale, [] { return false; })
            .scaled(view.width, view.height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QString draftPath = folder.filePath("canvas-draft.png");
    const bool drafted = draft.save(draftPath);
    std::printf("%s %s\n", drafted ? "wrote" : "FAILED", draftPath.toUtf8().constData());
    ok = drafted && ok;

    // The presets popup open, one of the user's presets listed after the built-in ones and
    // highlighted.
    QObject::disconnect(&frontEnd, &sl::studio::QtDialogFrontEnd::dialogOpened, nullptr, nullptr);
    QObject::connect(&frontEnd, &sl::studio::QtDialogFrontEnd::dialogOpened, [&](QDialog* shown) {
        QTimer::singleShot(0, shown, [&, shown] {
            // "Save preset…" chosen as a person chooses it, the name typed.
            window.presets().askName = [](QWidget*) { return QString("Teal centre"); };
            auto* presets = qobject_cast<QComboBox*>(frontEnd.itemWidget(kPresetsItem));
            auto openAt = [&](const QString& entry, bool highlight) {
                QTest::mouseClick(presets, Qt::LeftButton);
                QAbstractItemView* popup = presets->view();
                (void)QTest::qWaitForWindowExposed(popup->window());
                popup->setCurrentIndex(popup->model()->index(presets->findText(entry), 0));
                if (highlight) {  // as the arrow keys highlight it
                    QTest::keyClick(popup, Qt::Key_Up);
                    QTest::keyClick(popup, Qt::Key_Down);
                }
                return popup;
            };
            QTest::keyClick(openAt(sl::studio::DialogPresets::kSaveEntry, false), Qt::Key_Return);
            QAbstractItemView* list = openAt("Teal centre", true);
            ok = save(*list->window(), folder, "dialog-presets-popup.png") && ok;
            QTest::keyClick(list, Qt::Key_Escape);
            QTest::keyClick(shown, Qt::Key_Escape);
        });
    });
    stormlace(window)->trigger();

    // Placed objects, selected: outlined on the canvas.
    QTemporaryDir work;
    const QString squares = work.filePath("squares.json");
    {
        QFile file(squares);
        (void)file.open(QIODevice::WriteOnly);
        file.write(R"({"page": {"width": 400, "height": 400}, "art": [)"
                   R"({"type": "path", "closed": true, "segments": [[230, 330, 230, 330, 230, 330, 1],)"
                   R"( [330, 330, 330, 330, 330, 330, 1], [330, 430, 330, 430, 330, 430, 1],)"
                   R"( [230, 430, 230, 430, 230, 430, 1]]}]})");
    }
    (void)window.placeFile(squares.toStdString());
    settle(window.canvas());
    ok = save(window, folder, "main-window-selection.png") && ok;

    // File > Export's options for an SVG.
    QTimer::singleShot(0, &window, [&] {
        if (auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ok = save(*shown, folder, "export-options.png") && ok;
            shown->reject();
        }
    });
    (void)window.askExportOptions("art.svg");
    return ok ? 0 : 1;
}
