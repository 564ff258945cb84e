// The studio's dialog front end: shows the dialog manager's model of each modal dialog as Qt
// widgets and turns the user's input into the manager's user actions.
//
// Every widget is a view of one item: after each user action (the notifications it causes may
// change any item) all widgets are brought back in line with the model: visibility, enabling,
// value, range, text, entries and font. Widget signals never change the model themselves;
// they call DialogManager::user*, so the plug-in sees exactly the notifications the headless
// front end would deliver. While the model is copied into the widgets their signals are
// blocked, so setting a value from code never notifies.
//
// Value fields take whatever number is typed; the dialog manager clamps it into the item's
// range when the field is left (or Enter is pressed), as it does for the headless front end,
// and the field then shows what the item holds. The host's skin (dialog_skin.h) gives picture
// buttons their pictures, every item a tooltip and popups a fit to their rectangles.
//
// Placement: a dialog opens where the user left it last in this session, however it ended
// (the plug-in stores its place only when it is accepted); else one the plug-in placed (from
// the bounds it stored when last accepted) opens there; else beside the page on the canvas
// (right of it where the screen has room). The title carries the seed of the art being
// previewed.
//
// Keys: Enter accepts (the plug-in's item 1, or the manager's own "OK" button), Escape and the
// window's close box cancel (item 2). Picture push buttons with a track procedure forward the
// primary button's press, moves and release as tracking events, the pointer converted to
// pixels of document view 0 by the pointer mapper (the studio maps it over its canvas).
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "adm/dialog_front_end.h"
#include "adm/dialog_model.h"
#include "adm/dialog_script.h"

class QDialog;
class QWidget;

namespace sl::studio {

class DialogWindow;

// A global screen position -> pixels of document view 0; empty when there is no view.
using PointerMapper = std::function<std::optional<SLPoint>(QPoint globalPosition)>;
// The page on screen (global pixels), for placing dialogs beside it.
using PageLocator = std::function<QRect()>;
// "Seed 1234": what the dialog's title adds about the art being previewed.
using SeedText = std::function<QString()>;

// Entries the host adds to a popup after the plug-in's own, below a separator (the user's
// presets after the built-in ones): their texts, asked at every sync, and what choosing the
// n-th of them does instead of choosing a plug-in entry. The popup then shows the model's
// entry again; the widgets follow whatever `chosen` changed.
struct PopupExtras {
    std::function<QStringList(const host::Dialog&, const host::Item&)> entries;
    std::function<void(host::Dialog&, host::Item&, int index)> chosen;
};

class QtDialogFrontEnd : public QObject, public host::DialogFrontEnd {
    Q_OBJECT

public:
    // Dialogs and alerts open over `parentWindow` (may be null).
    explicit QtDialogFrontEnd(QWidget* parentWindow = nullptr);
    ~QtDialogFrontEnd() override;
    QtDialogFrontEnd(const QtDialogFrontEnd&) = delete;
    QtDialogFrontEnd& operator=(const QtDialogFrontEnd&) = delete;

    void setPointerMapper(PointerMapper mapper);
    void setPageRect(PageLocator locator) { pageLocator_ = std::move(locator); }
    void setSeedText(SeedText seedText) { seedText_ = std::move(seedText); }
    void setPopupExtras(PopupExtras extras) { extras_ = std::move(extras); }
    QStringList popupExtras(const host::Dialog& dialog, const host::Item& item) const {
        return extras_.entries ? extras_.entries(dialog, item) : QStringList();
    }
    QRect pageRect() const { return pageLocator_ ? pageLocator_() : QRect(); }
    QString seedText() const { return seedText_ ? seedText_() : QString(); }
    // Maps a global position with the pointer mapper; empty without one.
    std::optional<SLPoint> viewPoint(QPoint globalPosition) const;

    // ---- DialogFrontEnd ------------------------------------------------------------------
    void runModal(host::DialogManager& manager, host::Dialog& dialog) override;
    void showAlert(const std::string& text) override;
    void beep() override;

    // ---- what is open now ----------------------------------------------------------------
    // The window of the innermost running dialog, or null.
    QDialog* currentWindow() const;
    // The widget of the innermost dialog's plug-in item `id` ("item<id>"), or null.
    QWidget* itemWidget(int32_t id) const;
    // The dialog manager's own "OK" button of the innermost dialog, or null.
    QWidget* acceptButton() const;
    // Widgets of the innermost dialog: one per plug-in item, in creation order.
    std::vector<QWidget*> itemWidgets() const;
    // Types `value` into the innermost dialog's value item `id` as a person would (the
    // dialog manager clamps it and the plug-in is notified); the widgets follow.
    SLErr typeValue(int32_t id, double value);
    // Several values put into the innermost dialog at once (DialogManager::userFill).
    SLErr fill(const std::vector<host::ItemValue>& values);

signals:
    // The dialog's widgets are built and mirror the model; the window is about to be run.
    void dialogOpened(QDialog* window);
    // A user action in a dialog was carried out and the widgets show its outcome.
    void acted();
    // A push button of the innermost dialog is pressed: sent before the plug-in hears of it.
    void buttonPressing(int32_t id, const QString& caption);

private:
    QWidget* parentWindow_;
    PointerMapper mapper_;
    PageLocator pageLocator_;
    SeedText seedText_;
    PopupExtras extras_;
    std::vector<DialogWindow*> open_;  // running dialogs, innermost last
    friend class DialogWindow;
    std::map<int32_t, QPoint> lastPlace_;  // by dialog resource: where it was when it closed
};

}  // namespace sl::studio
