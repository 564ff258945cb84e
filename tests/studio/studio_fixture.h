// What the studio's tests share: a QApplication on Qt's offscreen platform with settings of
// its own (emptied before each test), a main window over the built plug-in, and the driving
// of the plug-in's dialog from inside its own event loop with real input events.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "adm/dialog_manager.h"
#include "core/document.h"
#include "main_window.h"
#include "qt_dialog_front_end.h"

class QAction;

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace sl::studio::test {

constexpr int32_t kLineSetsItem = 5;
constexpr int32_t kViewZoomItem = 4;
constexpr int32_t kPresetsItem = 83;
constexpr int32_t kTumbleItem = 81;
constexpr int32_t kLineSetsDragButton = 160;
constexpr int32_t kStepXDragButton = 162;
constexpr int32_t kLinesPageButton = 90;
constexpr int32_t kApplyPageButton = 91;
constexpr int32_t kApplyPageItem = 41;  // the line colour popup
constexpr int32_t kLinesCaption = 95;
constexpr int32_t kApplyCaption = 96;

// Creates the application once (offscreen, test settings).
void startApplication();

// Open paths of the top level: the plug-in draws one per line set (its shapes are closed).
size_t linePaths(const host::Document& document);

// A small JSON document with `objects` closed squares (one path each), as text.
std::string squaresDocument(int objects);

class StudioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MainWindow& window() { return *window_; }
    QtDialogFrontEnd& frontEnd() { return window_->frontEnd(); }
    host::Dialog& dialog() { return *window_->host().dialogs().currentDialog(); }
    // A fresh window (the old one is closed and destroyed first: its settings are stored).
    void reopenWindow();

    // Filter > "Nimbo <Create>" > "Stormlace...", as the menus show it.
    QAction* stormlaceAction();

    // Triggers `action`; `user` runs inside the dialog's own event loop, once it is shown.
    // Returns whether a dialog opened. A dialog `user` leaves open is cancelled (and fails).
    bool runWithDialog(QAction* action, const std::function<void(QDialog&)>& user);
    // The Stormlace filter through its dialog, accepted at once with Enter.
    void runAccepted();

    template <class W>
    W* widget(int32_t id) {
        QWidget* w = frontEnd().itemWidget(id);
        EXPECT_NE(w, nullptr) << "no widget for item " << id;
        auto* typed = qobject_cast<W*>(w);
        EXPECT_NE(typed, nullptr) << "item " << id << " has a widget of another kind";
        return typed;
    }

    // Clicks the field, selects all of it, types `text` and presses Tab to leave it.
    void typeInto(QWidget* field, const QString& text);

    // Presses a key on the focused widget of the main window (shortcuts fire as for a user).
    void press(QKeySequence keys);

private:
    std::unique_ptr<MainWindow> window_;
};

}  // namespace sl::studio::test
