// The studio's main window: one host session (the plug-in file, started), the document on a
// canvas that is document view 0, the swatches panel and the menus:
//   File    New, Open, Open Recent, Place, Save, Save As, Export, Document Setup, Quit
//   Edit    Undo, Redo, Select All, Delete
//   View    Zoom In, Zoom Out, Fit Page, Actual Size
//   Filter  "Repeat <title>", New Seed, and the filters the plug-ins registered
//   Help    About <plug-in>
// The status bar shows the object count, the zoom and the seed of the art, always current.
//
// The document is a file of the JSON document format. Its modified state follows the undo
// depth (undoing back to the saved state makes it clean again); New, Open and Quit ask before
// unsaved changes are lost. What persists between runs (QSettings): each filter's last record
// (which holds the dialog's place), the window's geometry, recent files, the last folders and
// the export options.
//
// The members below are what the menus call; they are public so the window can be driven
// without a person at the keyboard (tests, scripted screenshots). Those that would ask the
// user take the answer from askUnsaved(), which a test may replace.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/result.h"
#include "formats/run_record.h"
#include "plot/plot_settings_text.h"
#include "run_history.h"
#include "session/host.h"
#include "session/plugin_session.h"
#include "sl_sdk.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;

namespace sl::host {
class Document;
class RandomSource;
}  // namespace sl::host

namespace sl::studio {

class Canvas;
class DialogPresets;
class QtDialogFrontEnd;
class SwatchesPanel;

// What to do with unsaved changes.
enum class UnsavedAnswer { Save, Discard, Cancel };

// What a file dialog of the File menu asks: an existing file to read or a name to write, the
// path it starts at (a folder, or a folder and a proposed name), and its filters.
struct FileQuestion {
    bool save = false;
    QString title;
    QString start;
    QString filters;                    // "SVG (*.svg);;PNG (*.png)"
    QString* chosenFilter = nullptr;    // the filter the user picked, where one is asked for
};

// Export settings the formats take, as the tool's options give them (--dpi, --clip-to-page,
// --plot and the plot's options).
struct ExportOptions {
    double pngDpi = 72.0;     // pixels per inch of a PNG (72: one pixel per point)
    bool clipToPage = false;  // SVG and PDF: nothing shows beyond the page's edges
    bool plotSvg = false;     // SVG: a plot SVG (the "Plot SVG" filter), as the tool's --plot
    host::PlotSettingsText plot{};  // a plot's settings (.hpgl, .gcode, plot SVG); empty: defaults
};

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Creates the host session and loads and starts the plug-in file `pluginPath`; when that
    // fails the window still opens, without filters, and loadError() says why. Each filter's
    // stored record from the last run is given back to it.
    explicit MainWindow(const std::string& pluginPath, QWidget* parent = nullptr);
    ~MainWindow() override;  // stores the settings, then sends Shutdown to the plug-in

    bool ready() const { return session_.started(); }
    const std::string& loadError() const { return loadError_; }

    host::Host& host() { return session_.host(); }
    host::Document& document();
    QtDialogFrontEnd& frontEnd() { return *frontEnd_; }
    Canvas& canvas() { return *canvas_; }
    SwatchesPanel& swatches() { return *swatches_; }
    DialogPresets& presets() { return *presets_; }
    QMenu* filterMenu() const { return filterMenu_; }
    QAction* action(const QString& name) const;  // by object name ("newSeed", "quit", ...)
    QAction* repeatAction() const { return repeat_; }
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    // The status bar's fields: "91 objects", "Zoom 75%", "Seed 1234" (or "Seed -").
    QString statusObjects() const;
    QString statusZoom() const;
    QString statusSeed() const;

    // ---- filters --------------------------------------------------------------------------
    // One filter operation: Get Parameters with the dialog, then Go; or, without the dialog,
    // Go alone with the stored record. The outcome goes to the status bar (the plug-in shows
    // its own error boxes).
    host::FilterRunResult runFilter(SLFilterHandle filter, bool showDialog);
    // The filter through its dialog accepted at once, without a person (the headless front
    // end answers it), as the tool runs it: `stormlace-studio --run`.
    host::FilterRunResult runFilterUnattended(SLFilterHandle filter);
    // Go alone for the filter run last; empty result (all zero) when there was none.
    host::FilterRunResult repeatFilter();
    // Filter > New Seed: the art of the last run drawn again from the same record and
    // starting document with a new seed, as an undo step of its own (undo shows the last run
    // again). Fails when the art on the page is no run's (nothing run yet, or changed since).
    host::Status newSeed(std::optional<uint32_t> seed = std::nullopt);
    SLFilterHandle lastFilter() const { return lastFilter_; }
    // Filter > Lock Seed, and the seed field beside the status bar's seed: while a seed is
    // locked every preview and run starts from it, so a changed value changes the picture by
    // that value alone. Locking keeps the seed of the art on the page (or draws one); typing
    // a seed into the field locks that one; the dialog's Shuffle and New Seed lock a new one.
    // Off by default: then every preview draws anew, as the plug-in means Shuffle to.
    void lockSeed(std::optional<uint32_t> seed);
    std::optional<uint32_t> lockedSeed() const;
    // Help > About: the plug-in's about box.
    SLErr about();

    // ---- the document file ----------------------------------------------------------------
    // The record an SVG or PDF export carries now: the run that drew the art on the page
    // (it follows undo and redo); null when no run did.
    const host::RunRecord* lastRun() const;
    bool modified() const;
    const QString& filePath() const { return path_; }  // empty for a new document
    const QStringList& recentFiles() const { return recent_; }

    // File > New and File > Open replace the document; both ask first when it has unsaved
    // changes (false: the user cancelled or saving failed). Open leaves the document as it
    // was when the file is no document. Open reads a JSON document, or an SVG as the tool's
    // --input does (the file then has no document path: Save asks); a Stormlace SVG brings
    // the run that drew it, which lastRun() and New Seed then use and the filter's record
    // takes.
    bool newDocument();
    host::Status openDocument(const std::string& path);
    // File > Save (As): the JSON document format, written atomically; the document is clean.
    host::Status saveDocument(const std::string& path);
    // File > Export: SVG, PNG, PDF, JSON, HPGL or G-code by the file's extension
    // (render/export_file.h), a plot SVG when options.plotSvg; an SVG, PDF or plot carries lastRun(), so `stormlace generate --from` draws the same art. The bytes
    // are the tool's for the same document, run and options; the first form takes the options
    // last chosen in the export dialog.
    host::Status exportDocument(const std::string& path);
    host::Status exportDocument(const std::string& path, const ExportOptions& options);
    // The options dialog of File > Export for the format of `path`: a PNG's resolution, an SVG's
    // or PDF's clipping to the page, a plot's settings (plot_settings_dialog.h; exportOptions()
    // .plotSvg says whether an .svg is a plot) (a JSON document has none: true without asking). False when
    // the user cancelled; else exportOptions() holds the choice.
    bool askExportOptions(const std::string& path);
    const ExportOptions& exportOptions() const { return exportOptions_; }
    // File > Place: the objects of a JSON or SVG file on top, selected (and only they), as
    // one undo step, ready for a filter's "Selected" shapes.
    host::Status placeFile(const std::string& path);
    // File > Document Setup: the page size in points, as one undo step; the art keeps its
    // place from the page's top-left corner. The dialog takes the tool's page names and units.
    host::Status setPageSize(double width, double height);

    bool undo();
    bool redo();
    // Edit > Select All (every object on the page) and Edit > Delete (the selected objects,
    // with their contents), each one undo step. Delete answers how many it removed.
    bool selectAll();
    size_t deleteSelection();

    // Asks about unsaved changes (a message box unless replaced); then Save saves (through
    // Save As when the document has no file yet).
    std::function<UnsavedAnswer()> askUnsaved;
    // Asks for a file (Qt's file dialog unless replaced); empty when the user cancelled.
    std::function<QString(const FileQuestion&)> askFileName;
    // Where the file dialogs of `kind` ("documents", "exports", "place") start: the document's
    // folder, else the folder last used for that kind, else the user's Pictures folder, else
    // the home folder.
    QString startFolder(const char* kind) const;
    // May the document be replaced or the window closed? Asks when there are unsaved changes.
    bool maySpoilChanges();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildFileMenu();
    void buildViewMenu();
    void buildFilterMenu();
    void updateActions();
    void updateStatus();
    void updateTitle();
    void documentChanged();
    void stepDone(std::optional<host::RunRecord> run);
    void documentReplaced(const QString& path, std::optional<host::RunRecord> run = std::nullopt);
    void markClean();
    void rememberRecent(const QString& path);
    void rebuildRecentMenu();
    void chooseAndOpen();
    bool chooseAndSave();
    void chooseAndExport();
    void chooseAndPlace();
    void chooseDocumentSetup();
    void failed(const QString& what, const std::string& why);
    std::optional<host::RunRecord> recordRun(host::DocumentData input, bool showDialog);
    void restoreSettings();
    void storeSettings();
    QString folder(const char* kind) const;
    QString documentName() const;  // the file's name without extension, else "untitled"
    void setFolder(const char* kind, const QString& file);

    host::PluginSession session_;
    host::Document* document_;  // the session's, for the const members
    host::RandomSource* random_;
    std::unique_ptr<QtDialogFrontEnd> frontEnd_;
    Canvas* canvas_ = nullptr;
    SwatchesPanel* swatches_ = nullptr;
    DialogPresets* presets_ = nullptr;
    std::string loadError_;
    std::string pluginPath_;
    SLFilterHandle lastFilter_ = nullptr;
    RunHistory runs_;
    QString path_;
    QString origin_;  // the file the document came from or was saved to (an SVG opened too)
    std::optional<size_t> cleanDepth_ = 0;  // undo depth of the saved state; none: unreachable
    bool changedOutsideUndo_ = false;       // page or swatches changed since the last save
    QStringList recent_;
    ExportOptions exportOptions_;
    QMenu* filterMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* repeat_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QLabel* objectsLabel_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QLabel* seedLabel_ = nullptr;
    QAction* lockSeed_ = nullptr;
    QLineEdit* seedField_ = nullptr;
};

// The plug-in file the studio loads: `option` when given, else $STORMLACE_PLUGIN, else the
// Stormlace module beside the program (installed or in the build folder), as the tool finds
// it (loader/program_location.h).
std::string resolvePluginPath(const std::string& option);

}  // namespace sl::studio
