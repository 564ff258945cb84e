// The main window's File menu: the document as a file (New, Open, Open Recent, Save, Save As),
// Place, Export and Document Setup, and the question asked before unsaved changes are lost.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <algorithm>
#include <cmath>
#include <optional>
#include <cstring>

#include "canvas.h"
#include "core/document.h"
#include "core/page_size_text.h"
#include "platform/atomic_file.h"
#include "core/document_data.h"
#include "render/export_file.h"
#include "formats/json_document.h"
#include "formats/run_record.h"
#include "formats/svg_document_read.h"
#include "platform/input_limits.h"
#include "platform/text_number.h"
#include "main_window.h"
#include "plot_settings_dialog.h"
#include "swatches_panel.h"

namespace sl::studio {

namespace {

// rememberRecent trims the list from its end to this length, so remembering a ninth path drops the
// one opened or saved longest ago.
constexpr int kMaxRecent = 8;
// What openDocument answers when the user kept the unsaved changes (no message box follows).
constexpr const char* kCancelled = "cancelled";

std::string toUtf8(const QString& text) { return text.toUtf8().toStdString(); }
// The length is passed along, so the conversion does not stop at a zero byte inside the text.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Works on art still held as plain data, before addArtData puts it into a document, so it needs no
// open operation. It goes down through the children, and the other bits of userAttr keep their
// values.
void markSelected(std::vector<host::ArtData>& art, bool selected) {
    for (host::ArtData& a : art) {
        a.node.userAttr =
            selected ? (a.node.userAttr | SL_ATTR_SELECTED) : (a.node.userAttr & ~SL_ATTR_SELECTED);
        markSelected(a.children, selected);
    }
}

// Adds OK and Cancel under the form's rows and runs the dialog: true when accepted.
bool askInForm(QDialog& ask, QFormLayout& form) {
    // Made without a parent: addRow puts the box into the dialog's layout, and the dialog then
    // owns and deletes it.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form.addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    return ask.exec() == QDialog::Accepted;
}

// Clears the selection from `first`, its following siblings and everything inside them; a null
// handle ends both the walk and the recursion, so an empty group needs no special case. placeFile
// calls it inside its operation, which makes the clearing part of that undo step.
void deselect(host::Document& document, SLArtHandle first) {
    for (SLArtHandle art = first; art != nullptr; art = document.sibling(art)) {
        int32_t attributes = 0;
        // Writes just to objects that carry the attribute; where the query fails the object is
        // left as it is.
        if (document.userAttr(art, SL_ATTR_SELECTED, &attributes) == SL_ERR_NONE && attributes != 0)
            (void)document.setUserAttr(art, SL_ATTR_SELECTED, 0);
        // Children are visited whether or not their parent was selected, since an object inside an
        // unselected group can be selected by itself.
        deselect(document, document.firstChild(art));
    }
}

}  // namespace

// Builds the menu from one helper, and the object name given to an entry is what action() finds it
// by. Entries that need a file or a value from the user go through the choose... methods, which
// ask and then call the public method that does the work. Open Recent starts empty here and is
// filled by rebuildRecentMenu.
void MainWindow::buildFileMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    auto add = [&](const char* name, const QString& text, QKeySequence key, auto slot) {
        QAction* a = file->addAction(text, this, slot);
        a->setObjectName(name);
        // A standard key can be empty on a platform that defines none; the action then simply has
        // no shortcut.
        if (!key.isEmpty()) a->setShortcut(key);
        return a;
    };
    add("new", "&New", QKeySequence::New, [this] { newDocument(); });
    add("open", "&Open...", QKeySequence::Open, [this] { chooseAndOpen(); });
    recentMenu_ = file->addMenu("Open &Recent");
    recentMenu_->setObjectName("recentMenu");
    add("place", "&Place...", QKeySequence("Ctrl+Shift+P"), [this] { chooseAndPlace(); });
    file->addSeparator();
    add("save", "&Save", QKeySequence::Save, [this] {
        // An empty path means a new document or one opened from an SVG, so Save turns into Save
        // As. Failures on that way are reported by chooseAndSave itself.
        if (path_.isEmpty()) {
            chooseAndSave();
        } else if (const auto status = saveDocument(toUtf8(path_)); !status) {
            failed("Save", status.error());
        }
    });
    // Ctrl+Shift+S also where the platform names no key for Save As.
    add("saveAs", "Save &As...", QKeySequence("Ctrl+Shift+S"), [this] { chooseAndSave(); });
    add("export", "&Export...", QKeySequence("Ctrl+E"), [this] { chooseAndExport(); });
    file->addSeparator();
    add("documentSetup", "&Document Setup...", QKeySequence("Ctrl+Alt+P"),
        [this] { chooseDocumentSetup(); });
    file->addSeparator();
    // Ctrl+Q also where the platform names no key for quitting.
    add("quit", "&Quit", QKeySequence("Ctrl+Q"), [this] { close(); });
}

// True means the caller may go on: nothing was unsaved, the user discarded it, or it has been
// saved. A cancelled file dialog or a failed save gives false, so the document is kept whenever
// its changes did not reach a file.
bool MainWindow::maySpoilChanges() {
    if (!modified()) return true;
    switch (askUnsaved()) {
        case UnsavedAnswer::Discard: return true;
        case UnsavedAnswer::Cancel: return false;
        case UnsavedAnswer::Save: break;
    }
    if (path_.isEmpty()) return chooseAndSave();
    const auto status = saveDocument(toUtf8(path_));
    if (!status) failed("Save", status.error());
    return static_cast<bool>(status);
}

// Brings the window's own state in line with a document that has just been loaded. Call it after
// loadDocument, because it reads the page and the undo depth from the new contents. `run` is the
// run that drew the art, or none, and the run history starts again from it.
void MainWindow::documentReplaced(const QString& path, std::optional<host::RunRecord> run) {
    path_ = path;
    origin_ = path;
    runs_.reset(std::move(run));
    // The first view is centred on the page: a page of 612 by 792 points gives the centre (306,
    // 396).
    const host::PageSize page = document().page();
    (void)document().setViewCenter(0, SLRealPoint{page.width / 2, page.height / 2});
    markClean();
    canvas_->fitPage();
    documentChanged();
}

// Takes the present undo depth as the saved state: a save at depth 3 stores 3. The flag is cleared
// as well, because it stands for changes that the undo depth does not show.
void MainWindow::markClean() {
    cleanDepth_ = document().undoDepth();
    changedOutsideUndo_ = false;
    updateTitle();
}

// The running operation is tested first, so the user is not asked about unsaved changes for a
// request that would be refused anyway. The new document is a default-built DocumentData.
bool MainWindow::newDocument() {
    if (document().inOperation() || !maySpoilChanges()) return false;
    (void)host::loadDocument(host::DocumentData{}, document());
    // Set before documentReplaced, so that its markClean comes after the changes made here.
    swatches_->setColourModel(ColourModel::Rgb);
    documentReplaced(QString());
    return true;
}

// The order is read, parse, ask, load. The question about unsaved changes comes only once the file
// has proved readable, and path, run history and recent files are touched only after the load
// succeeded. A user who keeps the changes gets kCancelled as the error text, which the menu's
// callers compare against to stay silent.
host::Status MainWindow::openDocument(const std::string& path) {
    if (document().inOperation()) return host::fail("a filter is running");
    // Read it all first: a file that is no document leaves the document as it was. An SVG
    // (by its first character, whatever its name) goes through the SVG reader, as the tool's
    // --input does; a Stormlace SVG also gives back the run that drew it.
    auto text = host::readWholeFile(path, std::max(host::kMaxSvgBytes, host::kMaxDocumentJsonBytes));
    SL_PROPAGATE(text);
    const std::string_view start = host::trimBlanks(text.value());
    // The content decides, after leading blanks are skipped: "  <svg" is an SVG, "{" is not. An
    // empty file also counts as not SVG and goes to the JSON parser, which has to answer for it.
    const bool svg = !start.empty() && start.front() == '<';
    host::DocumentData opened;
    std::optional<host::RunRecord> run;
    std::vector<std::string> warnings;
    if (svg) {
        auto parsed = host::parseSvgDocument(text.value(), path);
        SL_PROPAGATE(parsed);
        opened = std::move(parsed.value().data);
        warnings = std::move(parsed.value().warnings);
        // A missing or unreadable run record is no error here: the SVG still opens, with `run`
        // left empty.
        if (auto record = host::parseSvgRunRecord(text.value(), path); record.ok()) {
            run = std::move(record).value();
            // Our exports hold the art in one layer group: the objects come back to the top
            // level, as they were exported.
            if (opened.art.size() == 1 && opened.art.front().node.type == SL_ART_GROUP) {
                // The children are moved out to a vector of their own first, because assigning to
                // opened.art destroys the group that holds them.
                std::vector<host::ArtData> objects = std::move(opened.art.front().children);
                opened.art = std::move(objects);
            }
        }
    } else {
        // The read above had to allow the larger of the two limits, as the kind of file was not
        // known yet; a JSON text must still keep to its own.
        if (text.value().size() > host::kMaxDocumentJsonBytes)
            return host::fail(path + ": the document is larger than the studio reads");
        auto parsed = host::parseDocumentJson(text.value(), path);
        SL_PROPAGATE(parsed);
        opened = std::move(parsed.value());
    }
    if (!maySpoilChanges()) return host::fail(kCancelled);
    if (const host::Status loaded = host::loadDocument(opened, document()); !loaded)
        return host::fail(path + ": " + loaded.error());
    // The absolute form keeps the path valid if the working directory changes, and lets
    // rememberRecent recognise the same file by comparing text.
    const QString absolute = QFileInfo(fromUtf8(path)).absoluteFilePath();
    // An SVG is no file the studio saves to: Save asks for a document's name beside it.
    documentReplaced(svg ? QString() : absolute, std::move(run));
    // For an SVG documentReplaced was given an empty path, which emptied origin_ too. Setting it
    // again makes Save propose a name beside the SVG, such as storm.json for storm.svg. The title
    // is refreshed because markClean updated it before origin_ was known.
    origin_ = absolute;
    updateTitle();
    rememberRecent(absolute);
    if (const host::RunRecord* record = lastRun()) {
        // The filter takes the record back, so its dialog and New Seed start from that run.
        std::vector<uint8_t> bytes(sizeof(FilterParams));
        // The parameters travel as raw bytes, so the buffer has exactly the size of FilterParams.
        std::memcpy(bytes.data(), &record->params, sizeof(FilterParams));
        // lastFilter_ changes only when a filter is there and accepts the record; otherwise Repeat
        // keeps what it had.
        if (host().filter() && host().setParameters(host().filter(), bytes) == SL_ERR_NONE)
            lastFilter_ = host().filter();
        updateActions();
        statusBar()->showMessage(QString("Opened with the run that drew it (seed %1)")
                                     .arg(record->runSeed),
                                 6000);
    } else if (!warnings.empty()) {
        // The status bar has room for one warning, so the first stands for the rest: three
        // warnings show the first and "(and 2 more)".
        statusBar()->showMessage(fromUtf8(warnings.front()) +
                                     (warnings.size() > 1
                                          ? QString(" (and %1 more)").arg(warnings.size() - 1)
                                          : QString()),
                                 8000);
    }
    return {};
}

// Also serves Save As: the document belongs to the new path from then on. A failed write returns
// at once, leaving the path, the modified state and the recent files as they were.
host::Status MainWindow::saveDocument(const std::string& path) {
    SL_PROPAGATE(host::writeDocumentFile(path, document()));
    path_ = QFileInfo(fromUtf8(path)).absoluteFilePath();
    origin_ = path_;
    markClean();
    rememberRecent(path_);
    statusBar()->showMessage("Saved " + path_, 4000);
    return {};
}

host::Status MainWindow::exportDocument(const std::string& path) {
    return exportDocument(path, exportOptions_);
}

// Works out the format from the extension, then turns the studio's options into those the exporter
// takes, dropping what does not apply to that format. Settings are checked before the exporter is
// called, so a bad resolution or plot setting writes no file.
host::Status MainWindow::exportDocument(const std::string& path, const ExportOptions& options) {
    const auto format = host::exportFormatOf(path);
    if (!format) return host::fail(path + ": " + format.error());
    host::ExportOptions exports;
    exports.run = lastRun();
    // As the tool: the clip applies to the formats that can show art beyond the page.
    exports.clipToPage = options.clipToPage && (format.value() == host::ExportFormat::Svg ||
                                                format.value() == host::ExportFormat::Pdf);
    if (format.value() == host::ExportFormat::Png) {
        exports.dotsPerInch = options.pngDpi;
        // The resolution is checked together with the page size, since both decide how many pixels
        // the image has.
        SL_PROPAGATE(host::checkPngResolution(document().page(), options.pngDpi));
    }
    // A plot reads its settings as the tool reads its --plot options.
    std::optional<host::PlotSettings> plot;
    // Declared outside this block on purpose: exports.plot points at `plot`, which must live until
    // the export below has returned.
    if (host::isPlotFormat(format.value()) ||
        (options.plotSvg && format.value() == host::ExportFormat::Svg)) {
        auto settings = host::readPlotSettings(options.plot, document().page(), plotSettingLabels());
        SL_PROPAGATE(settings);
        plot = std::move(settings).value();
        exports.plot = &*plot;
        // Matters for a plot SVG, whose extension let the clip option through above: with
        // clipToPage chosen the value goes from true to false here.
        exports.clipToPage = false;  // a plot is cut to the page anyway
    }
    return host::exportDocument(path, document(), exports);
}

// The file is read and parsed completely before the operation begins, so an unreadable or empty
// one leaves the document and its undo history untouched.
host::Status MainWindow::placeFile(const std::string& path) {
    if (document().inOperation()) return host::fail("a filter is running");
    std::vector<host::ArtData> art;
    // The extension decides here, in upper or lower case, whereas openDocument looks at the first
    // character.
    if (QFileInfo(fromUtf8(path)).suffix().compare("svg", Qt::CaseInsensitive) == 0) {
        auto svg = host::readSvgDocumentFile(path);
        SL_PROPAGATE(svg);
        art = std::move(svg.value().data.art);
    } else {
        auto text = host::readWholeFile(path, host::kMaxDocumentJsonBytes);
        SL_PROPAGATE(text);
        auto parsed = host::parseDocumentJson(text.value(), path);
        SL_PROPAGATE(parsed);
        art = std::move(parsed.value().art);
    }
    if (art.empty()) return host::fail(path + ": the file holds no objects to place");
    // Marked while still plain data, so the objects arrive in the document already selected.
    markSelected(art, true);
    // One undo step: the selection before it comes back with the undo.
    document().beginOperation();
    const std::vector<SLArtHandle> top = document().topLevel();
    // The old selection must be cleared before the new art is added, or the placed objects would
    // lose theirs. deselect follows the siblings, so the first top-level object is enough; an
    // empty page has none.
    if (!top.empty()) deselect(document(), top.front());
    const host::Status added = host::addArtData(art, document());
    // Takes back the cleared selection and whatever was added so far. The operation is still ended
    // below, so begin and end stay paired on failure too.
    if (!added) document().undoChanges();
    document().setUndoText("Undo Place", "Redo Place");
    document().endOperation();
    // No run is passed, because with foreign objects on it the page is no longer the art of a run.
    stepDone(std::nullopt);
    if (!added) return host::fail(path + ": " + added.error());
    statusBar()->showMessage(QString("Placed %1 objects, selected").arg(host::countArt(art)),
                             4000);
    return {};
}

// Sizes are in points. Everything is checked before the operation opens, so a refused or unchanged
// size leaves no undo step.
host::Status MainWindow::setPageSize(double width, double height) {
    if (document().inOperation()) return host::fail("a filter is running");
    // Written as !(x > 0) because every comparison with NaN is false: this form rejects NaN along
    // with zero and negative numbers. Infinity passes it and is caught by isfinite.
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height))
        return host::fail("the page size must be positive");
    const host::PageSize before = document().page();
    // Converted before the comparison below, so a size that rounds to the page's stored one counts
    // as no change.
    const auto w = static_cast<SLReal>(width);
    const auto h = static_cast<SLReal>(height);
    if (w == before.width && h == before.height) return {};
    // One step: the page and, as the page grows or shrinks at its bottom edge, the art moved
    // with its top edge (artwork y runs up from the bottom), so it stays where it is on the page.
    document().beginOperation();
    (void)document().setPage(w, h);
    // Going from a height of 792 to 842 gives ty = 50: a point at y = 700, 92 below the old top,
    // moves to 750, again 92 below the new one. A shorter page gives a negative ty and moves the
    // art down.
    const SLMatrix move{1, 0, 0, 1, 0, h - before.height};
    // A change of width alone needs no move, as x runs from the left edge, which stays.
    if (move.ty != 0)
        for (SLArtHandle art : document().topLevel()) (void)document().transform(art, move, 1);
    document().setUndoText("Undo Page Size", "Redo Page Size");
    document().endOperation();
    stepDone(std::nullopt);  // the art moved: no longer where its run drew it
    canvas_->fitPage();
    documentChanged();
    return {};
}

void MainWindow::rememberRecent(const QString& path) {
    // Removing the path first moves a file opened again to the front instead of listing it twice.
    recent_.removeAll(path);
    recent_.prepend(path);
    while (recent_.size() > kMaxRecent) recent_.removeLast();
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu() {
    // Until buildFileMenu has made the menu there is nothing to fill; recent_ keeps the paths.
    if (!recentMenu_) return;
    recentMenu_->clear();
    for (const QString& path : recent_) {
        // The action keeps its own copy of the path, because opening the file reorders recent_ and
        // rebuilds this menu. The entry shows the bare file name, and the tool tip tells apart
        // files of the same name.
        recentMenu_
            ->addAction(QFileInfo(path).fileName(), this,
                        [this, path] {
                            if (const auto status = openDocument(toUtf8(path));
                                !status && status.error() != kCancelled)
                                failed("Open", status.error());
                        })
            ->setToolTip(path);
    }
    recentMenu_->setEnabled(!recent_.isEmpty());
}

// `kind` matters only while the document has no file behind it; otherwise its own folder wins for
// every kind.
QString MainWindow::startFolder(const char* kind) const {
    if (!origin_.isEmpty()) return QFileInfo(origin_).absolutePath();
    const QString last = folder(kind);
    // The stored folder may have been deleted or be on a drive now absent, so it must still exist
    // to be used.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

// Uses origin_ rather than path_, so a document opened from an SVG keeps that file's name. Only
// the last extension goes: "storm.v2.svg" gives "storm.v2".
QString MainWindow::documentName() const {
    return origin_.isEmpty() ? QString("untitled") : QFileInfo(origin_).completeBaseName();
}

void MainWindow::chooseAndOpen() {
    const QString path = askFileName(FileQuestion{
        false, "Open Document", startFolder("documents"),
        "Stormlace documents and SVG (*.json *.svg);;Stormlace documents (*.json);;SVG (*.svg)"});
    if (path.isEmpty()) return;
    // Remembered as soon as a file is picked, whether or not opening it then succeeds.
    setFolder("documents", path);
    if (const auto status = openDocument(toUtf8(path)); !status && status.error() != kCancelled)
        failed("Open", status.error());
}

// False stands for a cancelled dialog as well as a failed save, and maySpoilChanges relies on both
// keeping the document. The failure has already been shown when this returns.
bool MainWindow::chooseAndSave() {
    QString path = askFileName(FileQuestion{
        true, "Save Document",
        startFolder("documents") + "/" + documentName() + ".json",
        "Stormlace documents (*.json)"});
    if (path.isEmpty()) return false;
    // Only a name without an extension gets one: "storm" becomes "storm.json", while "storm.txt"
    // stays.
    if (QFileInfo(path).suffix().isEmpty()) path += ".json";
    setFolder("documents", path);
    const auto status = saveDocument(toUtf8(path));
    if (!status) failed("Save", status.error());
    return static_cast<bool>(status);
}

void MainWindow::chooseAndExport() {
    QString selected;
    // Named after the document, beside it (or where the last export went).
    const QString start =
        (origin_.isEmpty() ? startFolder("exports") : QFileInfo(origin_).absolutePath()) + "/" +
        documentName() + ".svg";
    QString path = askFileName(FileQuestion{
        true, "Export", start,
        "SVG (*.svg);;PNG (*.png);;PDF (*.pdf);;Stormlace document (*.json);;"
        "Plot SVG (*.svg);;HPGL (*.hpgl);;G-code (*.gcode)",
        &selected});
    if (path.isEmpty()) return;
    // Plain and plot SVG share the .svg extension, so only the chosen filter tells them apart. It
    // is set anew on each export, so an earlier plot does not carry over.
    exportOptions_.plotSvg = selected.startsWith("Plot SVG");
    // The extension must be complete before the options are asked for, because both
    // askExportOptions and exportDocument take the format from it.
    if (QFileInfo(path).suffix().isEmpty()) {
        // The chosen format names the extension: "SVG (*.svg)" -> ".svg".
        const qsizetype star = selected.indexOf("*.");
        // In "SVG (*.svg)" the star is at 5 and the bracket at 10, so mid(6, 4) yields ".svg".
        // With no filter reported the search gives -1 and the name stays as typed.
        if (star >= 0) path += selected.mid(star + 1, selected.indexOf(')') - star - 1);
    }
    setFolder("exports", path);
    if (!askExportOptions(toUtf8(path))) return;
    if (const auto status = exportDocument(toUtf8(path)); !status) {
        failed("Export", status.error());
    } else {
        statusBar()->showMessage("Exported " + path, 4000);
    }
}

// Asks only for what the format of `path` uses and stores the answer in exportOptions_ after OK;
// cancelling leaves the resolution and the clip choice as they were.
bool MainWindow::askExportOptions(const std::string& path) {
    const auto format = host::exportFormatOf(path);
    // An unknown extension also answers true, so that exportDocument goes on to report the error.
    if (!format || format.value() == host::ExportFormat::Json) return true;
    // The same test as in exportDocument, so the plot settings are asked for exactly when the
    // export will read them.
    if (host::isPlotFormat(format.value()) ||
        (exportOptions_.plotSvg && format.value() == host::ExportFormat::Svg))
        return askPlotSettings(this, format.value(), document().page(), exportOptions_.plot);
    QDialog ask(this);
    ask.setObjectName("exportOptions");
    auto* form = new QFormLayout(&ask);
    // One of the two is created below, and the one that is not null tells after OK which option to
    // store.
    QDoubleSpinBox* dpi = nullptr;
    QCheckBox* clip = nullptr;
    if (format.value() == host::ExportFormat::Png) {
        ask.setWindowTitle("PNG Options");
        dpi = new QDoubleSpinBox(&ask);
        dpi->setObjectName("pngDpi");
        // The range has to come before setValue: a new spin box ends at 99.99 and would cut a
        // stored 300 down to that.
        dpi->setRange(1, 2400);
        dpi->setDecimals(0);
        dpi->setSuffix(" dpi");
        dpi->setValue(exportOptions_.pngDpi);
        dpi->setToolTip("Pixels per inch of the page: 72 gives one pixel per point");
        form->addRow("&Resolution", dpi);
    } else {
        ask.setWindowTitle(format.value() == host::ExportFormat::Svg ? "SVG Options"
                                                                         : "PDF Options");
        clip = new QCheckBox("&Clip to page", &ask);
        clip->setObjectName("clipToPage");
        clip->setChecked(exportOptions_.clipToPage);
        clip->setToolTip("Nothing shows beyond the page's edges (the tool's --clip-to-page)");
        form->addRow(clip);
    }
    if (!askInForm(ask, *form)) return false;
    if (dpi) exportOptions_.pngDpi = dpi->value();
    if (clip) exportOptions_.clipToPage = clip->isChecked();
    return true;
}

void MainWindow::chooseAndPlace() {
    const QString path =
        askFileName(FileQuestion{false, "Place", startFolder("place"), "Art (*.json *.svg)"});
    if (path.isEmpty()) return;
    setFolder("place", path);
    // No test for a cancelled question is needed, as placing adds to the document and does not ask
    // about unsaved changes.
    if (const auto status = placeFile(toUtf8(path)); !status) failed("Place", status.error());
}

// Shows the page size and colour model together and applies neither until OK is pressed with a
// size that can be read.
void MainWindow::chooseDocumentSetup() {
    QDialog ask(this);
    ask.setObjectName("documentSetup");
    ask.setWindowTitle("Document Setup");
    auto* form = new QFormLayout(&ask);
    // The page as the tool's --page takes it: a name or a size with its unit.
    auto* page = new QComboBox(&ask);
    page->setObjectName("pageSize");
    page->setEditable(true);
    // A typed size is used as it stands without joining the list.
    page->setInsertPolicy(QComboBox::NoInsert);
    for (const host::NamedPageSize& named : host::namedPageSizes()) {
        const QString name = fromUtf8(host::pageSizeText(
            {static_cast<SLReal>(named.width), static_cast<SLReal>(named.height)}));
        page->addItem(name);
        page->addItem(name + " landscape");
    }
    // Set after the list is filled, because the first item added to an empty combo box becomes the
    // current one.
    page->setCurrentText(fromUtf8(host::pageSizeText(document().page())));
    page->setToolTip("A0 .. A6, letter, legal, tabloid, or WIDTHxHEIGHT in pt, mm, cm or in"
                     " (210x297mm, 8.5x11in, 612x792); 'landscape' after it turns it");
    form->addRow("&Page", page);
    QComboBox* model = swatches_->makeColourModelChooser(&ask);
    form->addRow("Colour model", model);
    auto* problem = new QLabel(&ask);
    problem->setObjectName("pageSizeProblem");
    problem->setWordWrap(true);
    problem->setStyleSheet("color: #b00020;");
    problem->hide();
    form->addRow(problem);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    std::optional<host::PageSize> chosen;
    // Wired by hand instead of through askInForm, because OK must not close the dialog while the
    // text is no page size. The captured locals outlive the connection's use, as exec() returns
    // before they go out of scope.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &ask, [&] {
        auto parsed = host::parsePageSize(toUtf8(page->currentText()));
        if (!parsed) {
            problem->setText("Page: " + fromUtf8(parsed.error()));
            problem->show();
            return;  // the dialog stays for the size to be mended
        }
        chosen = parsed.value();
        ask.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    // `chosen` is tested too, since it is dereferenced below and is filled only by the OK handler.
    if (ask.exec() != QDialog::Accepted || !chosen) return;
    // The chooser's items carry the ColourModel value as an int. The model is applied whatever
    // becomes of the page size, and an unchanged size makes setPageSize return without an undo
    // step.
    swatches_->setColourModel(static_cast<ColourModel>(model->currentData().toInt()));
    if (const auto status = setPageSize(static_cast<double>(chosen->width),
                                        static_cast<double>(chosen->height));
        !status)
        failed("Document Setup", status.error());
}

}  // namespace sl::studio
