/*
 * Shows the host's dialogs as Qt windows, one widget per dialog item, with the host's model as the
 * one source of what is on screen. A user's action goes through DialogWindow::act() to the
 * DialogManager; afterwards sync() writes the model back into the widgets with their signals
 * blocked, and the window's event loop quits once the dialog has ended. The front end keeps the
 * open windows as a stack, so a nested dialog is the one that queries, typed values and alerts go
 * to. It also remembers where each dialog was last, by resource id, for its next opening.
 */
#include "qt_dialog_front_end.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <memory>

#include "adm/dialog_manager.h"
#include "dialog_skin.h"

namespace sl::studio {

using host::Dialog;
using host::DialogManager;
using host::Item;
using host::ItemKind;
using host::MouseAction;
using host::MouseEvent;

namespace {

// The widest range a spin box is given; the model's unbounded fields clamp to it on screen.
constexpr double kWidgetLimit = 1e9;
// Fields narrower than this show no arrow buttons.
constexpr int kArrowFieldWidth = 80;

QString fromModel(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Right and bottom are exclusive here: left 10 and right 90 give a width of 80. An empty or
// inverted rectangle becomes one pixel wide or high.
QRect geometryOf(const SLRect& r) {
    return QRect(r.left, r.top, std::max(r.right - r.left, 1), std::max(r.bottom - r.top, 1));
}

// Covers the keys only; callers add SL_MODIFIER_BUTTON_DOWN themselves. On macOS Qt by default
// reports the Command key as ControlModifier.
uint32_t modifierBits(Qt::KeyboardModifiers modifiers) {
    uint32_t bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= SL_MODIFIER_SHIFT;
    if (modifiers & Qt::ControlModifier) bits |= SL_MODIFIER_CONTROL;
    if (modifiers & Qt::AltModifier) bits |= SL_MODIFIER_ALT;
    return bits;
}

}  // namespace

// One running dialog: the window, one widget per item, and the manager's accept button.
class DialogWindow : public QDialog {
public:
    DialogWindow(QtDialogFrontEnd& frontEnd, DialogManager& manager, Dialog& dialog,
                 QWidget* parent);
    ~DialogWindow() override;

    Dialog& dialog() const { return dialog_; }
    QWidget* widgetFor(int32_t id) const;
    QWidget* acceptButton() const { return accept_; }
    std::vector<QWidget*> itemWidgets() const;

    // Runs one user action, then brings every widget in line with the model and ends the
    // window's loop once the dialog has its result.
    void act(const std::function<SLErr()>& action);
    // Model -> widgets, signals blocked.
    void sync();
    // Runs the window until the dialog has ended.
    void run();

    // The title with the seed of the art being previewed.
    void updateTitle();
    // Moves the window where the dialog opens (see the header).
    void place();

    // A value typed into item `id` (a value field), as the front end's typeValue gives it.
    SLErr typeValue(int32_t id, double value) {
        Item* item = dialog_.item(id);
        if (item == nullptr || item->kind() != ItemKind::SpinEdit) return SL_ERR_NOT_FOUND;
        SLErr outcome = SL_ERR_NONE;
        // The lambda both keeps the code and returns it: act() needs it to beep on a failure, the
        // caller gets it as the result.
        act([&] { return outcome = manager_.userType(*item, value); });
        return outcome;
    }

    // The whole batch is one action, so the widgets are brought in line once, after the manager
    // has dealt with all the values.
    SLErr fill(const std::vector<host::ItemValue>& values) {
        SLErr outcome = SL_ERR_NONE;
        act([&] { return outcome = manager_.userFill(dialog_, values); });
        return outcome;
    }

    // Tracking events of a picture push button.
    void track(Item& item, MouseAction action, QPoint globalPosition, uint32_t modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // QDialog's own reject() and accept() would hide the window at once. These only tell the
    // manager, which may leave the dialog running; the window goes when run() leaves its loop.
    void reject() override {
        act([this] { return manager_.userCancel(dialog_); });
    }
    void accept() override {
        act([this] { return manager_.userAccept(dialog_); });
    }

private:
    // Both pointers are borrowed: the item belongs to the model, the widget to the window as its
    // child. Bindings stand in the order of dialog_.items(), which addMissingItems() relies on.
    struct Binding {
        Item* item;
        QWidget* widget;
    };
    QWidget* makeWidget(Item& item);
    void syncItem(const Item& item, QWidget* widget);
    void addMissingItems();

    QtDialogFrontEnd& frontEnd_;
    DialogManager& manager_;
    Dialog& dialog_;
    std::vector<Binding> bindings_;
    QPushButton* accept_ = nullptr;
    // Run in place of QDialog::exec(), so the window's end follows the model's and not Qt's own
    // accepted or rejected state.
    QEventLoop loop_;
    bool placing_ = false;  // the window is being placed from the model's bounds
};

namespace {

// A blank picture push button. With a track procedure on its item, the primary button's
// press, moves (the button keeps the pointer while held, also over the canvas) and release
// go to the item as tracking events; without one it clicks like any push button.
class PictureButton : public QPushButton {
public:
    PictureButton(DialogWindow& window, Item& item, QWidget* parent)
        : QPushButton(parent), window_(window), item_(item) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // A right click, or an item without a track procedure, gets the normal button behaviour.
        if (!item_.trackProc() || event->button() != Qt::LeftButton) {
            QPushButton::mousePressEvent(event);
            return;
        }
        tracking_ = true;
        // The base class does not see this press, so the pressed look has to be set by hand.
        setDown(true);
        window_.track(item_, MouseAction::Down, event->globalPosition().toPoint(),
                      modifierBits(event->modifiers()) | SL_MODIFIER_BUTTON_DOWN);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!tracking_) {
            QPushButton::mouseMoveEvent(event);
            return;
        }
        // Read from the event and not assumed, so the item is told when the primary button is no
        // longer down.
        const bool held = (event->buttons() & Qt::LeftButton) != 0;
        window_.track(item_, MouseAction::Drag, event->globalPosition().toPoint(),
                      modifierBits(event->modifiers()) | (held ? SL_MODIFIER_BUTTON_DOWN : 0u));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!tracking_ || event->button() != Qt::LeftButton) {
            QPushButton::mouseReleaseEvent(event);
            return;
        }
        // The button is raised and out of tracking before the item hears of the release. The base
        // class is passed over here too, so it emits no clicked signal and a tracked press does
        // not also arrive as userClick.
        tracking_ = false;
        setDown(false);
        window_.track(item_, MouseAction::Up, event->globalPosition().toPoint(),
                      modifierBits(event->modifiers()));
    }

private:
    DialogWindow& window_;
    Item& item_;
    bool tracking_ = false;
};

}  // namespace

// The item widgets and the accept button must exist before the closing sync(), which gives them
// their places, texts and states.
DialogWindow::DialogWindow(QtDialogFrontEnd& frontEnd, DialogManager& manager, Dialog& dialog,
                           QWidget* parent)
    : QDialog(parent), frontEnd_(frontEnd), manager_(manager), dialog_(dialog) {
    setObjectName("dialog" + QString::number(dialog.resourceId()));
    setWindowTitle(fromModel(dialog.title()));
    setModal(true);
    setWindowModality(Qt::ApplicationModal);
    // Items lie at fixed positions from the model, with no layout to move them, so the window
    // cannot be resized.
    setFixedSize(std::max(dialog.width(), 1), std::max(dialog.height(), 1));
    addMissingItems();
    // accept_ stays null when the dialog has no accept item, hence the tests for it elsewhere.
    if (dialog.acceptItem()) {
        accept_ = new QPushButton(fromModel(dialog.acceptItem()->rawText()), this);
        accept_->setObjectName("acceptButton");
        // An auto-default button takes Enter as a click while it has the focus. Turned off, the
        // key goes on to keyPressEvent(), which accepts the dialog.
        accept_->setAutoDefault(false);
        connect(accept_, &QPushButton::clicked, this,
                [this] { act([this] { return manager_.userAccept(dialog_); }); });
    }
    sync();
}

DialogWindow::~DialogWindow() {
    // Children die after this object: a late focus-out of a field must not reach it.
    for (const Binding& b : bindings_) QObject::disconnect(b.widget, nullptr, this, nullptr);
    if (accept_) QObject::disconnect(accept_, nullptr, this, nullptr);
}

// With a repeated id the first item in the dialog's order is found; an unknown id gives null.
QWidget* DialogWindow::widgetFor(int32_t id) const {
    for (const Binding& b : bindings_) {
        if (b.item->id() == id) return b.widget;
    }
    return nullptr;
}

std::vector<QWidget*> DialogWindow::itemWidgets() const {
    std::vector<QWidget*> widgets;
    widgets.reserve(bindings_.size());
    for (const Binding& b : bindings_) widgets.push_back(b.widget);
    return widgets;
}

// Picks up where the bindings end: with 5 bound and 7 items it makes widgets for indexes 5 and 6.
// This holds as long as items are only appended. The widgets' handlers keep references to the
// items, so an item must also stay at its address while the window lives.
void DialogWindow::addMissingItems() {
    const auto& items = dialog_.items();
    for (size_t i = bindings_.size(); i < items.size(); ++i) {
        Item& item = *items[i];
        bindings_.push_back(Binding{&item, makeWidget(item)});
    }
}

// Creates the widget and wires its signals, once per item; text, place and state are left to
// syncItem(). The window is the parent and so the owner.
QWidget* DialogWindow::makeWidget(Item& item) {
    QWidget* widget = nullptr;
    switch (item.kind()) {
        case ItemKind::SpinEdit: {
            auto* spin = new QDoubleSpinBox(this);
            spin->setKeyboardTracking(false);  // typing notifies once, on Enter or leaving
            spin->setAccelerated(true);
            // Unlike the clicked and activated signals used below, valueChanged also fires when
            // code sets the value. The signal blocker in syncItem() is what keeps a model update
            // from coming back as typing.
            connect(spin, &QDoubleSpinBox::valueChanged, this, [this, &item](double value) {
                act([this, &item, value] { return manager_.userType(item, value); });
            });
            widget = spin;
            break;
        }
        case ItemKind::TextCheckBox: {
            auto* box = new QCheckBox(this);
            connect(box, &QCheckBox::clicked, this,
                    [this, &item] { act([this, &item] { return manager_.userClick(item); }); });
            widget = box;
            break;
        }
        case ItemKind::PopupList: {
            auto* combo = new QComboBox(this);
            connect(combo, &QComboBox::activated, this, [this, &item](int position) {
                // The list holds the item's own rows, then a separator, then the host's entries.
                // With 3 own rows the separator is at 3, and position 5 is host entry 5 - 3 - 1 =
                // 1.
                const int own = item.list() ? static_cast<int>(item.list()->size()) : 0;
                if (position < own) {
                    act([this, &item, position] { return manager_.userChoose(item, position); });
                    return;
                }
                // One of the host's entries, after the separator.
                if (frontEnd_.extras_.chosen && position > own)
                    frontEnd_.extras_.chosen(dialog_, item, position - own - 1);
                // This path does not go through act(), so the update is made here: the combo now
                // displays the host's entry and has to return to the model's active row.
                if (!dialog_.ended() && !dialog_.closing()) sync();
            });
            widget = combo;
            break;
        }
        case ItemKind::TextPushButton:
        case ItemKind::PicturePushButton: {
            QPushButton* button = item.kind() == ItemKind::PicturePushButton
                                      ? new PictureButton(*this, item, this)
                                      : new QPushButton(this);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, &item] {
                // Sent before the click is carried out, as the click may end the dialog.
                emit frontEnd_.buttonPressing(item.id(), fromModel(item.rawText()).trimmed());
                act([this, &item] { return manager_.userClick(item); });
            });
            widget = button;
            break;
        }
        case ItemKind::TextStatic:
        case ItemKind::PictureStatic: widget = new QLabel(this); break;
        case ItemKind::Frame: {
            auto* frame = new QFrame(this);
            frame->setFrameShape(QFrame::Box);
            frame->setFrameShadow(QFrame::Sunken);
            frame->lower();  // frames sit behind the controls they surround
            widget = frame;
            break;
        }
        case ItemKind::TextEdit: {
            // No user action types text into these: they show the model's text only.
            auto* edit = new QLineEdit(this);
            edit->setReadOnly(true);
            widget = edit;
            break;
        }
        // A bare widget stands in, so that there is still one binding per item and the indexes
        // keep matching.
        case ItemKind::Other: widget = new QWidget(this); break;
    }
    widget->setObjectName("item" + QString::number(item.id()));
    return widget;
}

// Copies one item to its widget. The casts rely on makeWidget() having chosen the class by the
// same kind, so a kind added to one switch needs its match in the other. The geometry comes first
// because the spin box and the picture button below read the widget's size.
void DialogWindow::syncItem(const Item& item, QWidget* widget) {
    const QSignalBlocker blocker(widget);
    widget->setGeometry(geometryOf(item.bounds()));
    QFont font = widget->font();
    font.setBold(item.font() == SL_FONT_DIALOG_BOLD);
    widget->setFont(font);
    widget->setEnabled(item.enabled());
    const QString text = fromModel(item.rawText());
    switch (item.kind()) {
        case ItemKind::SpinEdit: {
            auto* spin = static_cast<QDoubleSpinBox*>(widget);
            // A narrow field gives its width to the digits; arrow keys and the wheel still step.
            spin->setButtonSymbols(widget->width() >= kArrowFieldWidth
                                       ? QAbstractSpinBox::UpDownArrows
                                       : QAbstractSpinBox::NoButtons);
            // Set before the value, because a spin box rounds what it is given to its current
            // decimals: with Qt's initial 2, a value of 0.127 would be held as 0.13.
            spin->setDecimals(std::clamp(item.precision(), 0, 10));
            // The field takes any number; the dialog manager clamps it into the item's range
            // once typing ends (a range on the widget would refuse the keystrokes instead).
            spin->setRange(-kWidgetLimit, kWidgetLimit);
            // The range has to be wide by now: a new QDoubleSpinBox ends at 99.99 and would cut
            // 150 down to that.
            spin->setValue(item.value());
            break;
        }
        case ItemKind::TextCheckBox: {
            auto* box = static_cast<QCheckBox*>(widget);
            box->setText(text);
            box->setChecked(item.booleanValue());
            break;
        }
        case ItemKind::PopupList: {
            auto* combo = static_cast<QComboBox*>(widget);
            const host::ItemList* list = item.list();
            const int count = list ? static_cast<int>(list->size()) : 0;
            const QStringList extras = frontEnd_.popupExtras(dialog_, item);
            // 3 rows and 2 host entries make 3 + 1 + 2 = 6 positions, the 1 being the separator;
            // without host entries there are just the 3.
            const int shown = count + (extras.isEmpty() ? 0 : 1 + static_cast<int>(extras.size()));
            // Compares what the combo holds with what it should hold, leaving out the separator at
            // index `count`. The list is rebuilt only on a difference; otherwise just the
            // selection below is set.
            bool same = combo->count() == shown;
            for (int i = 0; same && i < count; ++i)
                same = combo->itemText(i) == fromModel(list->at(static_cast<size_t>(i)).text());
            for (int i = 0; same && i < extras.size(); ++i)
                same = combo->itemText(count + 1 + i) == extras[i];
            if (!same) {
                combo->clear();
                for (int i = 0; i < count; ++i)
                    combo->addItem(fromModel(list->at(static_cast<size_t>(i)).text()));
                if (!extras.isEmpty()) {
                    combo->insertSeparator(count);
                    combo->addItems(extras);
                }
            }
            // Set after a possible rebuild, which loses the selection. An item without a list gets
            // -1, no selection.
            combo->setCurrentIndex(list ? list->activeIndex() : -1);
            fitPopup(*combo);
            break;
        }
        case ItemKind::TextPushButton: static_cast<QPushButton*>(widget)->setText(text); break;
        case ItemKind::PicturePushButton: {
            auto* button = static_cast<QPushButton*>(widget);
            // The picture is made once and then kept, so a later change in the model does not
            // redraw it. The icon leaves 2 pixels on each side of the button.
            if (button->icon().isNull()) {
                button->setIcon(buttonPicture(dialog_, item));
                button->setIconSize(widget->size() - QSize(4, 4));
            }
            break;
        }
        case ItemKind::TextStatic: static_cast<QLabel*>(widget)->setText(text); break;
        case ItemKind::TextEdit: static_cast<QLineEdit*>(widget)->setText(text); break;
        case ItemKind::PictureStatic:
        case ItemKind::Frame:
        case ItemKind::Other: break;
    }
    widget->setVisible(item.visible());
}

// Begins with the missing items, since an action may have added some to the dialog. Tooltips wait
// for a second pass, and hidden items keep their old ones.
void DialogWindow::sync() {
    addMissingItems();
    for (const Binding& b : bindings_) syncItem(*b.item, b.widget);
    // Tooltips name rows and captions, which depend on what the current page shows.
    for (const Binding& b : bindings_)
        if (b.item->visible()) b.widget->setToolTip(itemToolTip(dialog_, *b.item));
    updateTitle();
    if (accept_) {
        const QSignalBlocker blocker(accept_);
        // Read from the model at each sync, so the button follows if the accept spot moves.
        accept_->setGeometry(geometryOf(dialog_.acceptSpot()));
        accept_->setVisible(dialog_.acceptItem() != nullptr);
    }
}

// The way by which user actions reach the manager. Once the dialog has ended nothing more is run,
// so a late signal from a widget has no effect.
void DialogWindow::act(const std::function<SLErr()>& action) {
    if (dialog_.ended()) return;
    // A refused action beeps and still goes on to the sync, which undoes what the widget shows: a
    // check box that Qt has already ticked returns to the model's state.
    if (action() != SL_ERR_NONE) frontEnd_.beep();
    // A closing dialog is no longer copied to the screen; its widgets keep their last state.
    if (!dialog_.closing()) sync();
    emit frontEnd_.acted();
    // Tested last, so that an end brought about by a listener of acted() is noticed too.
    if (dialog_.ended()) loop_.quit();
}

void DialogWindow::updateTitle() {
    const QString seed = frontEnd_.seedText();
    const QString title = fromModel(dialog_.title());
    setWindowTitle(seed.isEmpty() ? title : title + "  \u2014  " + seed);
}

// Three sources in order of precedence: where this dialog was when it last ran, then the place the
// plug-in gave, then a spot beside the page.
void DialogWindow::place() {
    // While this is set moveEvent() leaves the model's bounds alone; they are written at the end,
    // from the position the window really has.
    placing_ = true;
    const auto last = frontEnd_.lastPlace_.find(dialog_.resourceId());
    if (last != frontEnd_.lastPlace_.end()) {
        move(last->second);
    } else if (dialog_.placedByPlugin()) {
        move(dialog_.bounds().left, dialog_.bounds().top);
    } else {
        // Beside the page: right of it when the screen has room, else left of it, else at
        // the screen's right edge; level with the page's top.
        const QRect page = frontEnd_.pageRect();
        const QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
        const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
        // Before the first show the frame's extent may not be known yet, so the window's own size
        // is the least that is counted.
        const QSize size = frameGeometry().size().expandedTo(this->size());
        constexpr int kGap = 12;
        // On a screen from 0 to 1919 with a dialog 400 wide, a page from 600 to 1599 gives x =
        // 1611; 2011 is past the edge, so it goes left to 600 - 12 - 400 = 188. With the page
        // starting at 300 that would be -112, off the screen, so it ends at 1919 - 400 = 1519.
        QPoint at(page.right() + kGap, page.top());
        if (page.isNull())
            at = QPoint(free.right() - size.width(), free.top());
        else if (at.x() + size.width() > free.right())
            at.setX(page.left() - kGap - size.width());
        if (at.x() < free.left()) at.setX(free.right() - size.width());
        // A window wider than the screen keeps its left edge in view.
        at.setX(std::max(at.x(), free.left()));
        // The inner max keeps the upper bound from falling below the lower, which std::clamp does
        // not allow: on a screen from 0 to 1079 a height of 1200 would give -121, so 0 is used and
        // the top stays visible.
        at.setY(
            std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - size.height())));
        move(at);
    }
    placing_ = false;
    const QPoint at = pos();
    dialog_.setBounds(SLRect{at.x(), at.y(), at.x() + dialog_.width(), at.y() + dialog_.height()});
}

// Blocks until the dialog has ended. One that ended before it was shown returns at once, since the
// loop would have nothing left to quit it.
void DialogWindow::run() {
    if (dialog_.ended()) return;
    place();
    show();
    raise();
    activateWindow();
    loop_.exec();
    // Kept in the front end and not in the window, which is destroyed after each run; place()
    // looks it up by the same id.
    frontEnd_.lastPlace_[dialog_.resourceId()] = pos();
    hide();
}

// Each tracking event is a full action, so the widgets are synced during the drag and not only at
// its end.
void DialogWindow::track(Item& item, MouseAction action, QPoint globalPosition,
                         uint32_t modifiers) {
    MouseEvent event;
    event.action = action;
    event.modifiers = modifiers;
    if (std::optional<SLPoint> point = frontEnd_.viewPoint(globalPosition)) {
        event.point = *point;
    } else {
        event.point = manager_.pointer().point;  // no view: the pointer stays where it was
    }
    act([this, &item, event] { return manager_.userMouse(item, event); });
}

// A spin box handles Enter by taking in the typed number and then passes the key on, so the dialog
// is accepted with the new value. Escape goes through reject(), the same way as closing the
// window.
void DialogWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: accept(); return;
        case Qt::Key_Escape: reject(); return;
        default: QDialog::keyPressEvent(event);
    }
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // Closing the window counts as a cancel. The result is tested again afterwards, because the
    // manager may have kept the dialog open.
    if (!dialog_.ended()) reject();
    if (dialog_.ended()) {
        event->accept();
    } else {
        event->ignore();  // item 2 swallowed the cancel: the dialog stays
    }
}

void DialogWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Moves made by place() and moves of a closing dialog are not reported to the model; the
    // others, such as the user's dragging, are.
    if (placing_ || dialog_.closing()) return;
    // The plug-in reads the dialog's place when it closes (to open it there next time).
    const QPoint at = pos();
    dialog_.setBounds(SLRect{at.x(), at.y(), at.x() + dialog_.width(), at.y() + dialog_.height()});
}

// ---- QtDialogFrontEnd ----------------------------------------------------------------------

QtDialogFrontEnd::QtDialogFrontEnd(QWidget* parentWindow) : parentWindow_(parentWindow) {}

QtDialogFrontEnd::~QtDialogFrontEnd() = default;

void QtDialogFrontEnd::setPointerMapper(PointerMapper mapper) { mapper_ = std::move(mapper); }

// Turns a screen position into a point of the view. Empty when no mapper is set or the mapper has
// no answer; track() then reuses the last pointer position.
std::optional<SLPoint> QtDialogFrontEnd::viewPoint(QPoint globalPosition) const {
    return mapper_ ? mapper_(globalPosition) : std::nullopt;
}

// Returns only when the dialog is over. A dialog opened from inside an action calls this again and
// lands on top of the stack, so the calls must unwind in reverse order.
void QtDialogFrontEnd::runModal(DialogManager& manager, Dialog& dialog) {
    auto window = std::make_unique<DialogWindow>(*this, manager, dialog, parentWindow_);
    open_.push_back(window.get());
    // Pops the window on each way out, an exception included. Declared after `window`, it is
    // destroyed first, so the stack does not hold a window that is being destroyed.
    struct Scope {
        std::vector<DialogWindow*>& open;
        ~Scope() { open.pop_back(); }
    } scope{open_};
    // Listeners get the window before it is shown. If one of them ends the dialog, run() returns
    // without showing it.
    emit dialogOpened(window.get());
    window->run();
    // The manager cancels a dialog that has no result when this returns.
}

void QtDialogFrontEnd::showAlert(const std::string& text) {
    // The innermost dialog is the parent, so the alert comes up over it and not behind it.
    QWidget* parent = open_.empty() ? parentWindow_ : open_.back();
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), fromModel(text),
                    QMessageBox::Ok, parent);
    box.setObjectName("alert");
    box.exec();
}

void QtDialogFrontEnd::beep() { QApplication::beep(); }

QDialog* QtDialogFrontEnd::currentWindow() const { return open_.empty() ? nullptr : open_.back(); }

// Null both when no dialog is open and when the top one has no item of this id; dialogs further
// down are not searched.
QWidget* QtDialogFrontEnd::itemWidget(int32_t id) const {
    return open_.empty() ? nullptr : open_.back()->widgetFor(id);
}

QWidget* QtDialogFrontEnd::acceptButton() const {
    return open_.empty() ? nullptr : open_.back()->acceptButton();
}

SLErr QtDialogFrontEnd::fill(const std::vector<host::ItemValue>& values) {
    if (open_.empty()) return SL_ERR_BAD_STATE;
    return open_.back()->fill(values);
}

// SL_ERR_BAD_STATE means no dialog is open; SL_ERR_NOT_FOUND, from the window, means the item is
// missing or is not a value field.
SLErr QtDialogFrontEnd::typeValue(int32_t id, double value) {
    if (open_.empty()) return SL_ERR_BAD_STATE;
    return open_.back()->typeValue(id, value);
}

// In the order of the dialog's items and without the accept button, which is not an item's widget.
std::vector<QWidget*> QtDialogFrontEnd::itemWidgets() const {
    return open_.empty() ? std::vector<QWidget*>{} : open_.back()->itemWidgets();
}

}  // namespace sl::studio
