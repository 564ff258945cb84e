#include "studio_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Qt's font database keeps fontconfig's configuration for the life of the process; the
// allocation is fontconfig's own, below Qt, and not ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace sl::studio::test {

void startApplication() {
    static QApplication* application = [] {
        // Each test process has a folder of its own (ctest runs them side by side) for its
        // screen and its settings, removed when it ends.
        static QTemporaryDir own;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, own.path());
        // The user's presets file too (session/user_presets.h) is the test's own.
        qputenv("XDG_CONFIG_HOME", own.filePath("config").toUtf8());
        // One 1920 x 1200 screen, as a designer's desk has, so a dialog has room beside the page.
        static const QString screens = own.filePath("screen.json");
        QFile config(screens);
        if (config.open(QIODevice::WriteOnly | QIODevice::Truncate))
            config.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1920,
                            "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96,
                            "dpr": 1}]})");
        config.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toUtf8());
        // Settings go to the test location, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "studio_tests";
        static char* argv[] = {name, nullptr};
        auto* app = new QApplication(argc, argv);
        QApplication::setOrganizationName("StormlaceTests");
        QApplication::setApplicationName("studio_tests");
        return app;
    }();
    (void)application;
}

size_t linePaths(const host::Document& document) {
    size_t lines = 0;
    document.forEachArt([&](SLArtHandle, const host::ArtNode& node, int depth) {
        if (depth == 0 && node.type == SL_ART_PATH && !node.closed) ++lines;
    });
    return lines;
}

std::string squaresDocument(int objects) {
    std::string art;
    for (int i = 0; i < objects; ++i) {
        const int x = 100 + 40 * i;
        auto anchor = [](int ax, int ay) {
            const std::string p = std::to_string(ax) + ", " + std::to_string(ay);
            return "[" + p + ", " + p + ", " + p + ", 1]";
        };
        if (i > 0) art += ", ";
        art += R"({"type": "path", "closed": true, "segments": [)" + anchor(x, 300) + ", " +
               anchor(x + 30, 300) + ", " + anchor(x + 30, 330) + ", " + anchor(x, 330) + "]}";
    }
    return R"({"page": {"width": 400, "height": 500}, "art": [)" + art + "]}";
}

void StudioTest::SetUp() {
    startApplication();
    QSettings().clear();
    reopenWindow();
}

void StudioTest::TearDown() {
    if (window_) window_->askUnsaved = [] { return UnsavedAnswer::Discard; };
    window_.reset();
}

void StudioTest::reopenWindow() {
    if (window_) {
        window_->askUnsaved = [] { return UnsavedAnswer::Discard; };
        window_.reset();
    }
    window_ = std::make_unique<MainWindow>(STORMLACE_PLUGIN_PATH);
    ASSERT_TRUE(window_->ready()) << window_->loadError();
    window_->setGeometry(0, 0, 900, 800);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // Shortcuts go to the active window, as they do for a person at the keyboard.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // A question nobody expected fails the test.
    window_->askUnsaved = [] {
        ADD_FAILURE() << "asked about unsaved changes";
        return UnsavedAnswer::Cancel;
    };
    window_->askFileName = [](const FileQuestion& question) {
        ADD_FAILURE() << "asked for a file: " << question.title.toStdString();
        return QString();
    };
}

QAction* StudioTest::stormlaceAction() {
    for (QAction* top : window_->filterMenu()->actions()) {
        if (!top->menu() || top->menu()->title() != "Nimbo <Create>") continue;
        for (QAction* action : top->menu()->actions()) {
            if (action->text() == "Stormlace...") return action;
        }
    }
    return nullptr;
}

bool StudioTest::runWithDialog(QAction* action, const std::function<void(QDialog&)>& user) {
    bool opened = false;
    const auto connection =
        QObject::connect(&frontEnd(), &QtDialogFrontEnd::dialogOpened, [&](QDialog* shown) {
            opened = true;
            QTimer::singleShot(0, shown, [&, shown] {
                EXPECT_TRUE(shown->isVisible());
                user(*shown);
                if (frontEnd().currentWindow() == shown && !dialog().ended()) {
                    ADD_FAILURE() << "the dialog is still open";
                    QTest::keyClick(shown, Qt::Key_Escape);
                }
            });
        });
    action->trigger();
    QObject::disconnect(connection);
    return opened;
}

void StudioTest::runAccepted() {
    ASSERT_TRUE(runWithDialog(stormlaceAction(),
                              [](QDialog& shown) { QTest::keyClick(&shown, Qt::Key_Return); }));
}

void StudioTest::typeInto(QWidget* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
    QTest::keyClicks(field, text);
    // Leaving the field ends the typing. The offscreen platform activates no dialog window,
    // so the focus change a Tab would make is delivered as the event it sends.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &leave);
}

void StudioTest::press(QKeySequence keys) {
    // A closed dialog leaves no window active on the offscreen platform; a person's next key
    // goes to the main window.
    if (QApplication::activeWindow() != window_.get()) {
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != window_.get()) target = window_.get();
    QTest::keySequence(target, keys);
}

}  // namespace sl::studio::test
