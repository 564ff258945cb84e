/*
 * Ties the document, the plug-in session, the canvas, the swatches panel and the dialogs into one
 * window. Filter runs, edits and undo change the shared document and then reach documentChanged(),
 * which refreshes canvas, panel, menus, status bar and title. A change that adds an undo step goes
 * through stepDone() first, which files the run behind the art under the new undo depth. lastRun()
 * looks it up by the current depth, so undo and redo find the matching run by themselves. Each
 * recorded run holds the document it started from, which lets newSeed() draw it again.
 */
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <cmath>
#include <functional>
#include <cstring>
#include <span>
#include <string_view>

#include "adm/dialog_manager.h"
#include "canvas.h"
#include "dialog_presets.h"
#include "command_line.h"
#include "core/param_fields.h"
#include "dialog_skin.h"
#include "core/document.h"
#include "core/filter_registry.h"
#include "core/random_source.h"
#include "core/document_data.h"
#include "loader/program_location.h"
#include "plot_settings_dialog.h"
#include "qt_dialog_front_end.h"
#include "stormlace_params.h"
#include "swatches_panel.h"

// The studio's pictures live in a static library: their resource file is registered here,
// at global scope as Qt requires.
static void registerStudioResources() { Q_INIT_RESOURCE(studio); }

namespace sl::studio {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Stormlace..." -> "Stormlace": the menu title without the ellipsis that promises a dialog.
QString withoutEllipsis(const std::string& title) {
    QString text = fromUtf8(title);
    while (text.endsWith('.')) text.chop(1);
    // Both spellings are cut: the loop above takes full stops, this line the single character
    // U+2026.
    if (text.endsWith(QChar(0x2026))) text.chop(1);
    return text.trimmed();
}

// Where a filter's record is kept between runs: by plug-in file name and filter title.
QString recordKey(const host::RegisteredFilter& filter, const std::string& pluginPath) {
    // The folder and the last suffix are left out, so a plug-in moved elsewhere keeps its records,
    // and two plug-ins with the same file name and filter title share them.
    return "records/" + QFileInfo(fromUtf8(pluginPath)).completeBaseName() + "/" +
           withoutEllipsis(filter.title);
}

}  // namespace

std::string resolvePluginPath(const std::string& option) {
    return host::resolvePluginPath(option, host::pluginFolderBesideProgram());
}

// The order of the steps matters. The front end, the canvas and the redraw callback are in place
// before the plug-in is opened; the menus are built after that, because they list its filters; the
// settings come near the end, because they are laid over filters, docks and menus that must exist
// by then.
MainWindow::MainWindow(const std::string& pluginPath, QWidget* parent)
    : QMainWindow(parent),
      document_(&session_.host().document()),
      random_(&session_.host().random()) {
    setObjectName("mainWindow");
    registerStudioResources();
    frontEnd_ = std::make_unique<QtDialogFrontEnd>(this);
    canvas_ = new Canvas(document(), this);
    setCentralWidget(canvas_);
    // A pointer position goes from the screen to the canvas widget, then through the canvas's zoom
    // and scroll to the view's own coordinates.
    frontEnd_->setPointerMapper(
        [this](QPoint global) { return canvas_->toView(QPointF(canvas_->mapFromGlobal(global))); });
    frontEnd_->setPageRect([this] {
        const QRectF page = canvas_->pageRect();
        return QRect(canvas_->mapToGlobal(page.topLeft().toPoint()),
                     canvas_->mapToGlobal(page.bottomRight().toPoint()));
    });
    // A filter's dialog shows the seed its preview draws from; other dialogs show none.
    frontEnd_->setSeedText([this] { return document().inOperation() ? statusSeed() : QString(); });
    // The plug-in's zoom field sets view 0 without a redraw request: follow it after every
    // action in its dialog.
    connect(frontEnd_.get(), &QtDialogFrontEnd::acted, this, [this] {
        canvas_->followView();
        updateStatus();
    });
    connect(canvas_, &Canvas::viewChanged, this, &MainWindow::updateStatus);
    // The plug-in's zoom field starts from its record: it is set to the canvas's zoom as the
    // dialog opens, so it shows the zoom the page is seen at.
    connect(frontEnd_.get(), &QtDialogFrontEnd::dialogOpened, this, [this] {
        const host::Dialog* shown = host().dialogs().currentDialog();
        if (shown == nullptr || shown->resourceId() != kStormlaceDialog) return;
        // The zoom is typed as a percentage with two decimals: 0.33333 gives 3333.3, is rounded to
        // 3333 and shown as 33.33.
        for (const host::ParamField& field : host::paramFields())
            if (std::string_view(field.name) == "viewZoom")
                (void)frontEnd_->typeValue(field.item,
                                           std::round(canvas_->zoom() * 10000.0) / 100.0);
        updateStatus();
    });
    host().setFrontEnd(frontEnd_.get());
    presets_ = new DialogPresets(host(), *frontEnd_, this);
    connect(presets_, &DialogPresets::swatchesReplaced, this, [this] {
        changedOutsideUndo_ = true;
        swatches_->refresh();
    });
    // A preview redraws while no user action has ended yet (the first one, as the dialog
    // opens): the status bar follows every redraw.
    document().setRedrawCallback([this] {
        canvas_->invalidate();
        // The callback is set before the status labels are made, and a redraw can come in between;
        // until then there is nothing to update.
        if (objectsLabel_) updateStatus();
    });

    swatches_ = new SwatchesPanel(document(), this);
    addDockWidget(Qt::RightDockWidgetArea, swatches_);
    connect(swatches_, &SwatchesPanel::styleChosen, this, [this] {
        // A colour is a step of its own; the art on the page is still the last run's.
        const host::RunRecord* run = lastRun();
        stepDone(run ? std::optional<host::RunRecord>(*run) : std::nullopt);
    });
    connect(swatches_, &SwatchesPanel::swatchesReplaced, this, [this] {
        // Swatches are not part of an undo step, so comparing undo depths would miss this change.
        // The flag makes modified() true by itself.
        changedOutsideUndo_ = true;
        documentChanged();
    });

    // Kept as a replaceable function, so that a run without a person can supply an answer and no
    // message box waits for one.
    askUnsaved = [this] {
        const auto answer = QMessageBox::warning(
            this, "Unsaved changes",
            QString("Save the changes to %1?")
                .arg(path_.isEmpty() ? QString("the new document") : QFileInfo(path_).fileName()),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Save) return UnsavedAnswer::Save;
        if (answer == QMessageBox::Discard) return UnsavedAnswer::Discard;
        // Closing the box without choosing ends here too, and counts as Cancel.
        return UnsavedAnswer::Cancel;
    };

    askFileName = [this](const FileQuestion& question) {
        return question.save ? QFileDialog::getSaveFileName(this, question.title, question.start,
                                                            question.filters,
                                                            question.chosenFilter)
                             : QFileDialog::getOpenFileName(this, question.title, question.start,
                                                            question.filters,
                                                            question.chosenFilter);
    };

    // A failed load does not stop the constructor: the window is still built, with an empty filter
    // menu if no filter was registered, and the error is kept for the status bar and the caller.
    if (const host::Status opened = session_.open(pluginPath); !opened) loadError_ = opened.error();
    pluginPath_ = pluginPath;
    buildMenus();
    objectsLabel_ = new QLabel(this);
    zoomLabel_ = new QLabel(this);
    seedLabel_ = new QLabel(this);
    for (QLabel* label : {objectsLabel_, zoomLabel_, seedLabel_}) {
        label->setContentsMargins(8, 0, 8, 0);
        statusBar()->addPermanentWidget(label);
    }
    // The locked seed, typed or shown; typing one locks it.
    seedField_ = new QLineEdit(this);
    seedField_->setObjectName("lockedSeed");
    seedField_->setPlaceholderText("lock a seed");
    seedField_->setToolTip("The seed every preview starts from while Filter > Lock Seed is on:"
                           " type one and press Enter to lock it");
    // The pattern limits the length, not the value: 9999999999 has ten digits and passes here, but
    // is over 32 bits and is refused by parseSeedText() when Enter is pressed.
    seedField_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"),
                                                             seedField_));
    seedField_->setMaximumWidth(110);
    statusBar()->addPermanentWidget(seedField_);
    connect(seedField_, &QLineEdit::returnPressed, this, [this] {
        const auto typed = parseSeedText(seedField_->text().toStdString());
        if (typed) {
            lockSeed(*typed);
        } else {
            statusBar()->showMessage("A seed is a whole number 0 .. 4294967295", 4000);
            // Locking the present state again changes no seed, but lockSeed() rewrites the field,
            // so the refused text gives way to the locked seed or to nothing.
            lockSeed(lockedSeed());
        }
    });
    // Shuffle draws anew on purpose: with the seed locked, it locks a new one.
    connect(frontEnd_.get(), &QtDialogFrontEnd::buttonPressing, this,
            [this](int32_t, const QString& caption) {
                if (caption == "Shuffle" && lockedSeed())
                    lockSeed(QRandomGenerator::global()->generate());
            });
    objectsLabel_->setObjectName("statusObjects");
    zoomLabel_->setObjectName("statusZoom");
    seedLabel_->setObjectName("statusSeed");
    restoreSettings();
    statusBar()->showMessage(ready() ? QString("Ready") : fromUtf8(loadError_));
    documentChanged();
}

MainWindow::~MainWindow() {
    // The filters' records are read from the session, so they have to be stored before it is shut
    // down.
    storeSettings();
    (void)session_.shutdown();
    // The callback and the front end both lead back into this window, so they are detached before
    // its members are destroyed.
    document().setRedrawCallback(nullptr);
    host().setFrontEnd(nullptr);
}

host::Document& MainWindow::document() { return *document_; }

// Finds an action by the object name given where the menus are built, at any depth below the
// window. The result is null when no action has that name, so a renamed action must be renamed in
// updateActions() too.
QAction* MainWindow::action(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindChildrenRecursively);
}

void MainWindow::buildMenus() {
    buildFileMenu();
    QMenu* edit = menuBar()->addMenu("&Edit");
    undo_ = edit->addAction("&Undo", this, [this] { undo(); });
    undo_->setObjectName("undo");
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = edit->addAction("&Redo", this, [this] { redo(); });
    redo_->setObjectName("redo");
    // Ctrl+Y as well as the platform's key (Ctrl+Shift+Z here), as design tools have it.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // Keys the platform already binds to Redo are not added a second time.
    for (const QKeySequence& key : {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")})
        if (!redoKeys.contains(key)) redoKeys.append(key);
    redo_->setShortcuts(redoKeys);
    edit->addSeparator();
    QAction* all = edit->addAction("Select &All", this, [this] { selectAll(); });
    all->setObjectName("selectAll");
    all->setShortcut(QKeySequence::SelectAll);
    QAction* remove = edit->addAction("&Delete", this, [this] { deleteSelection(); });
    remove->setObjectName("delete");
    remove->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    connect(edit, &QMenu::aboutToShow, this, &MainWindow::updateActions);
    buildViewMenu();
    filterMenu_ = menuBar()->addMenu("Filte&r");
    buildFilterMenu();
    QMenu* help = menuBar()->addMenu("&Help");
    // The first registered filter lends its title to the About entry; without one, a general
    // wording is used.
    const host::RegisteredFilter* first =
        host().filters().filters().empty() ? nullptr : host().filters().filters().front();
    QAction* aboutAction = help->addAction(
        "&About " + (first ? withoutEllipsis(first->title) : QString("the plug-in")), this,
        [this] { about(); });
    aboutAction->setObjectName("about");
    aboutAction->setEnabled(ready());
    help->addAction("About &Qt", qApp, &QApplication::aboutQt);
    updateActions();
}

void MainWindow::buildViewMenu() {
    QMenu* view = menuBar()->addMenu("&View");
    struct Entry {
        const char* name;
        const char* text;
        QList<QKeySequence> keys;
        // Each entry names the canvas method it calls, so a new view command needs a row in the
        // table and nothing else.
        void (Canvas::*go)();
    };
    const Entry entries[] = {
        // Inkscape's keys too: + and - zoom, 5 fits the page, 1 is 100 %.
        {"zoomIn",
         "Zoom &In",
         {QKeySequence::ZoomIn, QKeySequence("Ctrl+="), QKeySequence("+"), QKeySequence("=")},
         &Canvas::zoomIn},
        {"zoomOut", "Zoom &Out", {QKeySequence::ZoomOut, QKeySequence("-")}, &Canvas::zoomOut},
        {"fitPage", "&Fit Page", {QKeySequence("Ctrl+0"), QKeySequence("5")}, &Canvas::fitPage},
        {"actualSize",
         "&Actual Size",
         {QKeySequence("Ctrl+1"), QKeySequence("1")},
         &Canvas::actualSize},
    };
    for (const Entry& e : entries) {
        QAction* a = view->addAction(e.text, canvas_, e.go);
        a->setObjectName(e.name);
        a->setShortcuts(e.keys);
    }
    view->addSeparator();
    view->addAction(swatches_->toggleViewAction());
}

void MainWindow::buildFilterMenu() {
    repeat_ = filterMenu_->addAction("Repeat", this, [this] { repeatFilter(); });
    repeat_->setObjectName("repeatFilter");
    repeat_->setShortcut(QKeySequence("Ctrl+F"));
    QAction* seed = filterMenu_->addAction("New &Seed", this, [this] {
        if (const auto status = newSeed(); !status)
            statusBar()->showMessage(fromUtf8(status.error()));
    });
    seed->setObjectName("newSeed");
    seed->setShortcut(QKeySequence("Ctrl+Shift+F"));
    lockSeed_ = filterMenu_->addAction("&Lock Seed");
    lockSeed_->setObjectName("lockSeed");
    lockSeed_->setCheckable(true);
    lockSeed_->setToolTip("Every preview starts from the same seed, shown in the status bar");
    // Runs when the user toggles the entry. lockSeed() sets the tick with signals blocked, so its
    // own change does not come back here.
    connect(lockSeed_, &QAction::toggled, this, [this](bool on) {
        if (!on) {
            lockSeed(std::nullopt);
            return;
        }
        const host::RunRecord* run = lastRun();
        // Locks the seed that drew the art now on the page, so the next preview starts from the
        // same numbers as that run. With no run recorded at this undo depth, a random seed is
        // locked.
        lockSeed(run ? run->runSeed : QRandomGenerator::global()->generate());
    });
    filterMenu_->addSeparator();
    for (const host::RegisteredFilter* filter : host().filters().filters()) {
        const QString category = fromUtf8(filter->category);
        QMenu* submenu = nullptr;
        for (QAction* a : filterMenu_->actions()) {
            // Filters of one category share a submenu, found again by its title; the first filter
            // of a category creates it.
            if (a->menu() && a->menu()->title() == category) submenu = a->menu();
        }
        if (!submenu) submenu = filterMenu_->addMenu(category);
        // The handle is captured rather than the filter pointer, and runFilter() looks it up again
        // when the entry is chosen. A handle no longer registered then gives an empty result.
        const SLFilterHandle handle = filter->handle;
        QAction* a = submenu->addAction(fromUtf8(filter->title), this,
                                        [this, handle] { runFilter(handle, true); });
        // The handle travels as an integer in the action's data and is cast back when the menu is
        // about to show.
        a->setData(QVariant::fromValue(reinterpret_cast<quintptr>(handle)));
    }
    // Filters whose auto-update conditions do not hold for the document are greyed out.
    connect(filterMenu_, &QMenu::aboutToShow, this, [this] {
        for (QAction* top : filterMenu_->actions()) {
            // Plain entries such as Repeat and Lock Seed have no submenu and carry no handle, so
            // they are passed over here.
            if (!top->menu()) continue;
            for (QAction* a : top->menu()->actions()) {
                auto* handle = reinterpret_cast<SLFilterHandle>(a->data().value<quintptr>());
                const host::RegisteredFilter* filter = host().filters().find(handle);
                a->setEnabled(filter != nullptr &&
                              host().filters().menuItemEnabled(filter->menuItem, document()));
            }
        }
        updateActions();
    });
}

// Sets texts and enabled states from the document's present state. While an operation or a dialog
// is open, the commands below that would change the document are disabled, since they would cut
// into the filter's own work.
void MainWindow::updateActions() {
    const bool idle = !document().inOperation() && host().dialogs().openDialogs() == 0;
    // Before the first run there is no last filter, so the plain title is shown and the entry
    // stays disabled.
    const host::RegisteredFilter* last = host().filters().find(lastFilter_);
    repeat_->setText(last ? "Repeat " + withoutEllipsis(last->title) : QString("Repeat"));
    repeat_->setEnabled(idle && last != nullptr);
    // New Seed depends on the undo depth: undoing past the last run disables it, and redoing
    // enables it again.
    if (QAction* seed = action("newSeed")) seed->setEnabled(idle && lastRun() != nullptr);
    const auto [undoText, redoText] = document().undoText();
    undo_->setText(undoText.empty() ? QString("&Undo") : fromUtf8(undoText));
    undo_->setEnabled(idle && document().undoDepth() > 0);
    redo_->setText("&Redo");
    redo_->setEnabled(idle && document().redoDepth() > 0);
    if (QAction* all = action("selectAll")) all->setEnabled(idle && document().artCount() > 0);
    if (QAction* remove = action("delete"))
        remove->setEnabled(idle && !canvas_->selectionOutlines().empty());
}

QString MainWindow::statusObjects() const {
    const size_t count = document_->artCount();
    return QString("%1 object%2").arg(count).arg(count == 1 ? "" : "s");
}

QString MainWindow::statusZoom() const {
    return QString("Zoom %1%").arg(std::lround(canvas_->zoom() * 100.0));
}

// Gives the seed of the art now visible, which may differ from the locked seed: that one applies
// from the next preview on.
QString MainWindow::statusSeed() const {
    // While a filter's dialog previews, the art on the page is the preview's own run.
    if (document_->inOperation()) return QString("Seed %1").arg(random_->runSeed());
    const host::RunRecord* run = lastRun();
    return run ? QString("Seed %1").arg(run->runSeed) : QString("Seed -");
}

void MainWindow::updateStatus() {
    objectsLabel_->setText(statusObjects());
    zoomLabel_->setText(statusZoom());
    seedLabel_->setText(statusSeed());
}

void MainWindow::updateTitle() {
    // The saved file's name comes first. A document that has an origin but no path of its own
    // shows the origin's name.
    const QString name = !path_.isEmpty()     ? QFileInfo(path_).fileName()
                         : !origin_.isEmpty() ? QFileInfo(origin_).fileName()
                                              : QString("Untitled");
    // Qt shows "[*]" as an asterisk while the window is marked modified and hides it otherwise, so
    // the marker must stay in the title.
    setWindowTitle(name + "[*] - Stormlace Studio");
    setWindowModified(modified());
}

void MainWindow::documentChanged() {
    canvas_->invalidate();
    swatches_->refresh();
    updateActions();
    updateStatus();
    updateTitle();
}

// Call this after the step is on the undo stack, because the new depth is the key the run is filed
// under. Pass an empty `run` when the art on the page is no longer the result of a run.
void MainWindow::stepDone(std::optional<host::RunRecord> run) {
    const size_t depth = document().undoDepth();
    // Example: saved at depth 5, undone to 3, then a new step makes the depth 4. The saved state
    // was among the redo steps just dropped, and without the reset a later return to depth 5 would
    // pass for unmodified. Equal depths mean the same: saved at 4, undone to 3, then a different
    // fourth step.
    if (cleanDepth_ && *cleanDepth_ >= depth) cleanDepth_.reset();  // the saved state is gone
    runs_.stepDone(depth, std::move(run));
    documentChanged();
}

// The result is null when no run is filed at this depth. Callers that go on to add a step copy the
// record first, because stepDone() changes runs_.
const host::RunRecord* MainWindow::lastRun() const { return runs_.at(document_->undoDepth()); }

// An empty cleanDepth_ differs from each depth, so the document counts as modified until a clean
// depth is set. Saved at depth 3, it is modified after an undo to 2 and unmodified again after the
// redo.
bool MainWindow::modified() const {
    return changedOutsideUndo_ || cleanDepth_ != document_->undoDepth();
}

// Runs one filter and turns its outcome into a status message and, if the document gained an undo
// step, a recorded run. An unknown filter, or an operation already open, gives an empty result and
// changes nothing.
host::FilterRunResult MainWindow::runFilter(SLFilterHandle filter, bool showDialog) {
    const host::RegisteredFilter* registered = host().filters().find(filter);
    if (!registered || document().inOperation()) return {};
    host().setCurrentPlugin(registered->plugin);
    // Captured before the run, because the filter draws into this same document and newSeed()
    // later needs the state from before it.
    host::DocumentData input = host::captureDocument(document());
    const size_t depthBefore = document().undoDepth();
    const host::FilterRunResult result = host().runFilter(filter, showDialog);
    const SLErr outcome = result.result();
    if (outcome == 0) {
        // Set before recordRun() is reached, which reads the stored parameters through
        // lastFilter_.
        lastFilter_ = filter;
        statusBar()->showMessage(withoutEllipsis(registered->title) + " done", 4000);
    } else if (outcome == SL_ERR_CANCELLED) {
        statusBar()->showMessage("Cancelled", 4000);
    } else {
        // The plug-in shows its own error box; the status bar keeps the code.
        statusBar()->showMessage("The filter failed with " + fromUtf8(host::codeText(outcome)));
    }
    // The undo depth, not the outcome, tells whether a step was added: a failed run may have left
    // one, and a successful run may have changed nothing.
    if (document().undoDepth() != depthBefore) {
        // What a failed run left is no run's art; a cancelled one leaves no step.
        stepDone(outcome == 0 ? recordRun(std::move(input), showDialog) : std::nullopt);
    } else {
        // Without a step the window is still refreshed, since previews may have changed the
        // canvas, the zoom and the seed shown meanwhile.
        documentChanged();
    }
    return result;
}

host::FilterRunResult MainWindow::runFilterUnattended(SLFilterHandle filter) {
    // With no front end set, the dialog is accepted without being shown. The window's own front
    // end is put back after the run, whether the filter succeeded or not; otherwise later dialogs
    // would not appear.
    host().setFrontEnd(nullptr);
    const host::FilterRunResult result = runFilter(filter, true);
    host().setFrontEnd(frontEnd_.get());
    return result;
}

host::FilterRunResult MainWindow::repeatFilter() {
    if (!host().filters().find(lastFilter_)) return {};
    // Without the dialog, the filter works from its stored record, that is, with the settings kept
    // from before.
    return runFilter(lastFilter_, false);
}

// Draws the page's last run again with `seed`, or with a random one when it is empty. On failure
// the page is taken back to the art it had and the error says why; on success the new run is
// recorded, so this can be called again.
host::Status MainWindow::newSeed(std::optional<uint32_t> seed) {
    const host::RunRecord* run = lastRun();
    if (run == nullptr || !host().filters().find(lastFilter_))
        return host::fail("New Seed needs the art of a filter run on the page");
    if (document().inOperation()) return host::fail("a filter is running");
    // A copy, because the undo depth and runs_ both change before the record is last used.
    const host::RunRecord again = *run;
    // One step of its own: the art on the page is replaced by the document the run started
    // from, held so the run's own undo keeps it, and the run draws over it from another seed.
    // Undo brings the last run's art back. The dialog, if the run had one, is accepted at once
    // by the headless front end, as `--from` runs it.
    const size_t depthBefore = document().undoDepth();
    document().beginOperation();
    for (SLArtHandle art : document().topLevel()) (void)document().disposeArt(art);
    (void)document().setPage(again.input.page.width, again.input.page.height);
    document().setCurrentStyle(again.input.style);
    const host::Status restored = host::addArtData(again.input.art, document());
    document().setUndoText("Undo New Seed", "Redo New Seed");
    document().holdChanges();
    if (!restored) {
        // Closing the operation may have put the half-restored page on the undo stack as a step.
        // If the depth shows that it did, one undo takes it off and brings the former art back.
        document().endOperation();
        if (document().undoDepth() != depthBefore) (void)document().userUndo();
        documentChanged();
        return host::fail("the run's starting document cannot be restored: " + restored.error());
    }
    if (document().swatches().size() != again.input.swatches.size()) {
        document().setSwatches(again.input.swatches);
        changedOutsideUndo_ = true;
    }
    std::vector<uint8_t> bytes(sizeof(FilterParams));
    // The run's own parameters replace the stored ones, which may belong to a later run: after an
    // undo to an older run, the stored record is still the newer one's.
    std::memcpy(bytes.data(), &again.params, sizeof(FilterParams));
    (void)host().setParameters(lastFilter_, bytes);
    const uint32_t next = seed.value_or(QRandomGenerator::global()->generate());
    // A lock moves on to the new seed, so that later previews and the status bar's field agree
    // with the art about to be drawn.
    if (lockedSeed()) lockSeed(next);
    host().random().seed(next);
    // The filter takes the same path as the first time: through its dialog if the run had one,
    // else straight from the stored record.
    const bool showDialog = again.dialog != host::RunDialog::None;
    host().setFrontEnd(nullptr);
    const host::FilterRunResult result = host().runFilter(lastFilter_, showDialog);
    host().setFrontEnd(frontEnd_.get());
    // The operation has to be closed before the depth is compared below, as closing it can add the
    // step that must be undone.
    if (document().inOperation()) document().endOperation();  // a dialog that failed
    if (result.result() != 0) {
        // What the failed run left, and the restored start, go with the step.
        if (document().undoDepth() != depthBefore) (void)document().userUndo();
        documentChanged();
        return host::fail("the filter failed with " + host::codeText(result.result()));
    }
    // The new record keeps the original starting document, not the page as it is now. Pressing New
    // Seed five times therefore gives five drawings from the same start, not five on top of each
    // other.
    stepDone(recordRun(again.input, showDialog));
    statusBar()->showMessage(QString("Drawn again with seed %1").arg(next), 4000);
    return {};
}

// The one place where a lock is set or lifted: random source, menu tick, text field and status bar
// are changed together, so they cannot disagree. An empty `seed` lifts the lock.
void MainWindow::lockSeed(std::optional<uint32_t> seed) {
    random_->lockSeed(seed);
    {
        // Without the blocker, ticking the entry would call its toggled handler, which would lock
        // the last run's seed in place of the one given here.
        const QSignalBlocker blocker(lockSeed_);
        lockSeed_->setChecked(seed.has_value());
    }
    seedField_->setText(seed ? QString::number(*seed) : QString());
    updateStatus();
}

std::optional<uint32_t> MainWindow::lockedSeed() const { return random_->lockedSeed(); }

SLErr MainWindow::about() {
    if (!ready()) return SL_ERR_BAD_STATE;
    // The plug-in that owns the filter is made current before the call, as runFilter() does.
    if (const host::RegisteredFilter* f = host().filters().find(host().filter()))
        host().setCurrentPlugin(f->plugin);
    return host().about();
}

// Builds the record of the run just finished from its starting document, the stored parameters and
// the random source. Call it before another run starts, since the parameters and the seed are read
// as they stand now.
std::optional<host::RunRecord> MainWindow::recordRun(host::DocumentData input,
                                                         bool showDialog) {
    // A filter whose stored record is not a Stormlace record leaves nothing to record.
    const auto bytes = host().parameters(lastFilter_);
    if (!bytes) return std::nullopt;
    auto run = host::recordRun(
        std::move(input), *bytes,
        showDialog ? host::RunDialog::Accepted : host::RunDialog::None, host().random());
    if (!run) return std::nullopt;
    return std::move(run).value();
}

// Returns false when nothing could be selected, because an operation is open or the page is empty.
bool MainWindow::selectAll() {
    if (document().inOperation() || document().artCount() == 0) return false;
    // Selecting changes the art's attributes: a step of its own, as Place's selection is,
    // which keeps the art a run's (the record's input is what the run started from).
    const std::vector<SLArtHandle> top = document().topLevel();
    const host::RunRecord* run = lastRun();
    std::optional<host::RunRecord> kept = run ? std::optional<host::RunRecord>(*run) : std::nullopt;
    // The depth is noted because setting attributes that are already set may add no step; calling
    // stepDone() then would file a run for a step that does not exist.
    const size_t depth = document().undoDepth();
    document().beginOperation();
    for (SLArtHandle art : top) (void)document().setUserAttr(art, SL_ATTR_SELECTED, SL_ATTR_SELECTED);
    document().setUndoText("Undo Select All", "Redo Select All");
    document().endOperation();
    if (document().undoDepth() == depth) return true;  // all was selected already
    stepDone(std::move(kept));
    return true;
}

// Removes the selected art as one undo step and returns how many objects were disposed of; zero
// means that no step was made.
size_t MainWindow::deleteSelection() {
    if (document().inOperation()) return 0;
    std::vector<SLArtHandle> doomed;
    // Walks a row of siblings and goes down into those not selected. A selected group is taken
    // whole without looking inside, so its children do not get on the list as well and are not
    // disposed of twice.
    const std::function<void(SLArtHandle)> collect = [&](SLArtHandle first) {
        for (SLArtHandle art = first; art != nullptr; art = document().sibling(art)) {
            int32_t attributes = 0;
            if (document().userAttr(art, SL_ATTR_SELECTED, &attributes) == SL_ERR_NONE &&
                attributes != 0) {
                doomed.push_back(art);  // with its contents
            } else {
                collect(document().firstChild(art));
            }
        }
    };
    const std::vector<SLArtHandle> top = document().topLevel();
    // The walk follows sibling links, so the first top-level object leads to the others.
    if (!top.empty()) collect(top.front());
    if (doomed.empty()) return 0;
    document().beginOperation();
    size_t removed = 0;
    // Disposal waits until the walk is over, as removing art during it would break the links being
    // followed. Objects that could not be removed are not counted, and a group with ten children
    // counts as one.
    for (SLArtHandle art : doomed) removed += document().disposeArt(art) == SL_ERR_NONE ? 1 : 0;
    document().setUndoText("Undo Delete", "Redo Delete");
    document().endOperation();
    stepDone(std::nullopt);  // what is left is no run's art
    statusBar()->showMessage(QString("Deleted %1 object%2").arg(removed).arg(removed == 1 ? "" : "s"),
                             4000);
    return removed;
}

// The runs are left as they are: the lower depth selects the earlier run, and the later one stays
// filed for redo().
bool MainWindow::undo() {
    const bool done = document().userUndo();
    documentChanged();
    return done;
}

bool MainWindow::redo() {
    const bool done = document().userRedo();
    documentChanged();
    return done;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The open dialog is tested first, so no question about unsaved changes appears on top of it.
    // Either reason keeps the window open.
    if (host().dialogs().openDialogs() != 0 || !maySpoilChanges()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::failed(const QString& what, const std::string& why) {
    QMessageBox::warning(this, what, fromUtf8(why));
}

// ---- settings --------------------------------------------------------------------------

void MainWindow::restoreSettings() {
    QSettings settings;
    // On a first launch there is no stored geometry, restoreGeometry() fails on the empty bytes
    // and the default size is used.
    if (!restoreGeometry(settings.value("window/geometry").toByteArray())) resize(1100, 860);
    // Qt matches docks to the stored state by object name, so the swatches dock must have been
    // added by now.
    restoreState(settings.value("window/state").toByteArray());
    recent_ = settings.value("recentFiles").toStringList();
    rebuildRecentMenu();
    // The present value serves as the default, so a missing key leaves the option unchanged.
    exportOptions_.pngDpi = settings.value("export/pngDpi", exportOptions_.pngDpi).toDouble();
    exportOptions_.clipToPage =
        settings.value("export/clipToPage", exportOptions_.clipToPage).toBool();
    restorePlotSettings(settings, exportOptions_.plot);
    for (const host::RegisteredFilter* filter : host().filters().filters()) {
        const QByteArray bytes = settings.value(recordKey(*filter, pluginPath_)).toByteArray();
        // The stored bytes are a plain image of FilterParams. A missing key gives 0 bytes, and a
        // struct of another size gives another count; both are skipped, and the filter keeps the
        // record it has.
        if (bytes.size() != static_cast<qsizetype>(sizeof(FilterParams))) continue;
        (void)host().setParameters(filter->handle,
                                   std::span(reinterpret_cast<const uint8_t*>(bytes.data()),
                                             static_cast<size_t>(bytes.size())));
    }
}

// Writes what restoreSettings() reads, under the same keys; a key changed in one must be changed
// in the other.
void MainWindow::storeSettings() {
    QSettings settings;
    settings.setValue("window/geometry", saveGeometry());
    settings.setValue("window/state", saveState());
    settings.setValue("recentFiles", recent_);
    settings.setValue("export/pngDpi", exportOptions_.pngDpi);
    settings.setValue("export/clipToPage", exportOptions_.clipToPage);
    storePlotSettings(settings, exportOptions_.plot);
    for (const host::RegisteredFilter* filter : host().filters().filters()) {
        const auto bytes = host().parameters(filter->handle);
        // A filter without a record of the right size writes nothing, so what was stored for it
        // earlier stays.
        if (!bytes || bytes->size() != sizeof(FilterParams)) continue;
        settings.setValue(recordKey(*filter, pluginPath_),
                          QByteArray(reinterpret_cast<const char*>(bytes->data()),
                                     static_cast<qsizetype>(bytes->size())));
    }
}

// The folder last used for this kind of file, or an empty string when none was stored yet.
QString MainWindow::folder(const char* kind) const {
    return QSettings().value(QString("folders/") + kind).toString();
}

void MainWindow::setFolder(const char* kind, const QString& file) {
    // Keeps the folder, not the file: "/art/one.svg" is stored as "/art".
    QSettings().setValue(QString("folders/") + kind, QFileInfo(file).absolutePath());
}

}  // namespace sl::studio
