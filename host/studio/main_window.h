// The studio's main window: one host session (the plug-ins of a folder or one plug-in file,
// started), the document on a canvas, and the menus: File (Open, Export, Quit), Edit (Undo,
// Redo) and Filter, built from the filters the plug-ins registered (category > title), with
// "Repeat <title>" for the last filter run.
//
// The members below are what the menus call; they are public so the window can be driven
// without a person at the keyboard (tests, scripted screenshots).
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "core/result.h"
#include "io/run_record.h"
#include "session/host.h"
#include "session/plugin_session.h"
#include "sl_sdk.h"

class QAction;
class QMenu;

namespace sl::host {
class Document;
}

namespace sl::studio {

class Canvas;
class QtDialogFrontEnd;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Creates the host session and loads and starts the plug-in file `pluginPath`; when that
    // fails the window still opens, without filters, and loadError() says why.
    explicit MainWindow(const std::string& pluginPath, QWidget* parent = nullptr);
    ~MainWindow() override;  // sends Shutdown to the started plug-in

    bool ready() const { return session_.started(); }
    const std::string& loadError() const { return loadError_; }

    host::Host& host() { return session_.host(); }
    host::Document& document();
    QtDialogFrontEnd& frontEnd() { return *frontEnd_; }
    Canvas& canvas() { return *canvas_; }
    QMenu* filterMenu() const { return filterMenu_; }
    QAction* repeatAction() const { return repeat_; }
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

    // One filter operation: Get Parameters with the dialog, then Go; or, without the dialog,
    // Go alone with the stored record. The outcome goes to the status bar (the plug-in shows
    // its own error boxes).
    host::FilterRunResult runFilter(SLFilterHandle filter, bool showDialog);
    // Go alone for the filter run last; empty result (all zero) when there was none.
    host::FilterRunResult repeatFilter();
    SLFilterHandle lastFilter() const { return lastFilter_; }

    // File > Open: a document in the JSON format; the document is untouched on error.
    host::Status openDocument(const std::string& path);
    // File > Export: SVG, PNG, PDF or JSON by the file's extension, written atomically
    // (io/export_file.h). An SVG or PDF carries the record of the last filter run while
    // the document is as that run left it, so `stormlace generate --from` draws the same art.
    host::Status exportDocument(const std::string& path);
    // The record an SVG or PDF export carries now; empty after undo, redo or open.
    const std::optional<host::io::RunRecord>& lastRun() const { return lastRun_; }

    bool undo();
    bool redo();

private:
    void buildMenus();
    void buildFilterMenu();
    void updateActions();
    void documentChanged();
    void chooseAndOpen();
    void chooseAndExport();
    void failed(const QString& what, const std::string& why);
    void recordRun(host::io::DocumentData input, bool showDialog);

    host::PluginSession session_;
    std::unique_ptr<QtDialogFrontEnd> frontEnd_;
    Canvas* canvas_ = nullptr;
    std::string loadError_;
    SLFilterHandle lastFilter_ = nullptr;
    std::optional<host::io::RunRecord> lastRun_;
    QMenu* filterMenu_ = nullptr;
    QAction* repeat_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};

// The plug-in file the studio loads: `option` (first argument) when given, else
// $STORMLACE_PLUGIN, else the Stormlace module in the build's plug-in folder.
std::string resolvePluginPath(const std::string& option);

}  // namespace sl::studio
