#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include "adm/dialog_manager.h"
#include "canvas.h"
#include "core/document.h"
#include "core/filter_registry.h"
#include "io/document_data.h"
#include "io/export_file.h"
#include "io/json_document.h"
#include "qt_dialog_front_end.h"

namespace sl::studio {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// "Stormlace..." -> "Stormlace": the menu title without the ellipsis that promises a dialog.
QString withoutEllipsis(const std::string& title) {
    QString text = fromUtf8(title);
    while (text.endsWith('.')) text.chop(1);
    if (text.endsWith(QChar(0x2026))) text.chop(1);
    return text.trimmed();
}

}  // namespace

std::string resolvePluginPath(const std::string& option) {
    return host::resolvePluginPath(option, STORMLACE_DEFAULT_PLUGIN_DIR);
}

MainWindow::MainWindow(const std::string& pluginPath, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Stormlace Studio");
    frontEnd_ = std::make_unique<QtDialogFrontEnd>(this);
    canvas_ = new Canvas(document(), this);
    setCentralWidget(canvas_);
    frontEnd_->setPointerMapper([this](QPoint global) {
        return canvas_->toView(QPointF(canvas_->mapFromGlobal(global)));
    });
    host().setFrontEnd(frontEnd_.get());
    document().setRedrawCallback([this] { canvas_->invalidate(); });

    if (const host::Status opened = session_.open(pluginPath); !opened) loadError_ = opened.error();
    buildMenus();
    statusBar()->showMessage(ready() ? QString("Ready") : fromUtf8(loadError_));
}

MainWindow::~MainWindow() {
    (void)session_.shutdown();
    document().setRedrawCallback(nullptr);
    host().setFrontEnd(nullptr);
}

host::Document& MainWindow::document() { return host().document(); }

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    QAction* open = file->addAction("&Open...", this, &MainWindow::chooseAndOpen);
    open->setShortcut(QKeySequence::Open);
    QAction* exportAction = file->addAction("&Export...", this, &MainWindow::chooseAndExport);
    exportAction->setShortcut(QKeySequence("Ctrl+E"));
    file->addSeparator();
    QAction* quit = file->addAction("&Quit", this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* edit = menuBar()->addMenu("&Edit");
    undo_ = edit->addAction("&Undo", this, [this] { undo(); });
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = edit->addAction("&Redo", this, [this] { redo(); });
    redo_->setShortcut(QKeySequence::Redo);
    connect(edit, &QMenu::aboutToShow, this, &MainWindow::updateActions);

    filterMenu_ = menuBar()->addMenu("Filte&r");
    buildFilterMenu();
    updateActions();
}

void MainWindow::buildFilterMenu() {
    repeat_ = filterMenu_->addAction("Repeat", this, [this] { repeatFilter(); });
    repeat_->setObjectName("repeatFilter");
    repeat_->setShortcut(QKeySequence("Ctrl+F"));
    filterMenu_->addSeparator();
    for (const host::RegisteredFilter* filter : host().filters().filters()) {
        const QString category = fromUtf8(filter->category);
        QMenu* submenu = nullptr;
        for (QAction* action : filterMenu_->actions()) {
            if (action->menu() && action->menu()->title() == category) submenu = action->menu();
        }
        if (!submenu) submenu = filterMenu_->addMenu(category);
        const SLFilterHandle handle = filter->handle;
        QAction* action = submenu->addAction(fromUtf8(filter->title), this,
                                             [this, handle] { runFilter(handle, true); });
        action->setData(QVariant::fromValue(reinterpret_cast<quintptr>(handle)));
    }
    // Filters whose auto-update conditions do not hold for the document are greyed out.
    connect(filterMenu_, &QMenu::aboutToShow, this, [this] {
        for (QAction* top : filterMenu_->actions()) {
            if (!top->menu()) continue;
            for (QAction* action : top->menu()->actions()) {
                auto* handle = reinterpret_cast<SLFilterHandle>(action->data().value<quintptr>());
                const host::RegisteredFilter* filter = host().filters().find(handle);
                action->setEnabled(filter != nullptr &&
                                   host().filters().menuItemEnabled(filter->menuItem, document()));
            }
        }
        updateActions();
    });
}

void MainWindow::updateActions() {
    const bool idle = !document().inOperation() && host().dialogs().openDialogs() == 0;
    const host::RegisteredFilter* last = host().filters().find(lastFilter_);
    repeat_->setText(last ? "Repeat " + withoutEllipsis(last->title) : QString("Repeat"));
    repeat_->setEnabled(idle && last != nullptr);
    const auto [undoText, redoText] = document().undoText();
    undo_->setText(undoText.empty() ? QString("&Undo") : fromUtf8(undoText));
    undo_->setEnabled(idle && document().undoDepth() > 0);
    redo_->setText("&Redo");
    redo_->setEnabled(idle && document().redoDepth() > 0);
}

void MainWindow::documentChanged() {
    canvas_->invalidate();
    updateActions();
}

host::FilterRunResult MainWindow::runFilter(SLFilterHandle filter, bool showDialog) {
    const host::RegisteredFilter* registered = host().filters().find(filter);
    if (!registered || document().inOperation()) return {};
    host().setCurrentPlugin(registered->plugin);
    host::io::DocumentData input = host::io::captureDocument(document());
    const host::FilterRunResult result = host().runFilter(filter, showDialog);
    const SLErr outcome = result.result();
    if (outcome == 0) {
        lastFilter_ = filter;
        recordRun(std::move(input), showDialog);
        statusBar()->showMessage(QString("%1 objects").arg(document().artCount()));
    } else if (outcome == SL_ERR_CANCELLED) {
        // A cancelled run leaves the document as it was, and with it the last run's record.
        statusBar()->showMessage("Cancelled");
    } else {
        lastRun_.reset();  // what a failed run left is no run's art
        // The plug-in shows its own error box; the status bar keeps the code.
        statusBar()->showMessage("The filter failed with " +
                                 fromUtf8(host::codeText(outcome)));
    }
    documentChanged();
    return result;
}

host::FilterRunResult MainWindow::repeatFilter() {
    if (!host().filters().find(lastFilter_)) return {};
    return runFilter(lastFilter_, false);
}

host::Status MainWindow::openDocument(const std::string& path) {
    if (document().inOperation()) return host::fail("a filter is running");
    host::Status status = host::io::readDocumentFile(path, document());
    if (status) {
        lastRun_.reset();
        // The view follows the page it shows.
        const host::PageSize page = document().page();
        if (!document().views().empty())
            (void)document().setViewCenter(0, SLRealPoint{page.width / 2, page.height / 2});
        setWindowTitle(QFileInfo(fromUtf8(path)).fileName() + " - Stormlace Studio");
    }
    documentChanged();
    return status;
}

void MainWindow::recordRun(host::io::DocumentData input, bool showDialog) {
    // A filter whose stored record is not a Stormlace record leaves nothing to record.
    lastRun_.reset();
    const auto bytes = host().parameters(lastFilter_);
    if (!bytes) return;
    auto run = host::io::recordRun(std::move(input), *bytes,
                                   showDialog ? host::io::RunDialog::Accepted
                                              : host::io::RunDialog::None,
                                   host().random());
    if (run) lastRun_ = std::move(run).value();
}

host::Status MainWindow::exportDocument(const std::string& path) {
    return host::io::exportDocument(path, document(), lastRun_ ? &*lastRun_ : nullptr);
}

bool MainWindow::undo() {
    const bool done = document().userUndo();
    if (done) lastRun_.reset();  // the document is no longer what the run drew
    documentChanged();
    return done;
}

bool MainWindow::redo() {
    const bool done = document().userRedo();
    if (done) lastRun_.reset();
    documentChanged();
    return done;
}

void MainWindow::chooseAndOpen() {
    const QString path = QFileDialog::getOpenFileName(this, "Open Document", QString(),
                                                      "Stormlace documents (*.json)");
    if (path.isEmpty()) return;
    if (const auto status = openDocument(toUtf8(path)); !status) failed("Open", status.error());
}

void MainWindow::chooseAndExport() {
    QString selected;
    QString path = QFileDialog::getSaveFileName(
        this, "Export", "stormlace.svg",
        "SVG (*.svg);;PNG (*.png);;PDF (*.pdf);;Stormlace document (*.json)", &selected);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) {
        // The chosen format names the extension: "SVG (*.svg)" -> ".svg".
        const qsizetype star = selected.indexOf("*.");
        if (star >= 0) path += selected.mid(star + 1, selected.indexOf(')') - star - 1);
    }
    if (const auto status = exportDocument(toUtf8(path)); !status) {
        failed("Export", status.error());
    } else {
        statusBar()->showMessage("Exported " + path);
    }
}

void MainWindow::failed(const QString& what, const std::string& why) {
    QMessageBox::warning(this, what, fromUtf8(why));
}

}  // namespace sl::studio
