// The user's own presets in the plug-in dialog's presets popup: listed after the built-in
// entries (below a separator), then "Save preset…". Choosing one of the user's presets puts
// its settings into the dialog's items at once, as the tool's --preset does in a run with the
// dialog (one fill, one notification, one preview); "Save preset…" asks for a name and keeps
// the dialog's record under it, with the document's swatches. A preset whose colour modes
// take swatches brings its swatches back into the document when it is chosen, as the tool's
// --preset does, so its colours are the ones it was saved with. The presets file is the session's (session/user_presets.h),
// the one the tool and the Inkscape extension use; it is read again each time a dialog opens.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "session/user_presets.h"

class QWidget;

namespace sl::host {
class Dialog;
class Host;
class Item;
}  // namespace sl::host

namespace sl::studio {

class QtDialogFrontEnd;

class DialogPresets : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kSaveEntry = "Save preset\u2026";

    DialogPresets(host::Host& host, QtDialogFrontEnd& frontEnd, QObject* parent = nullptr);

    // The user's presets as last read, in the file's order.
    QStringList names() const;
    // Reads the presets file again (when a dialog opens, after a save).
    void reload();
    // What went wrong reading or writing the file last; empty when nothing did.
    const QString& problem() const { return problem_; }

    // Puts preset `name` into the open dialog; false when there is none of that name or the
    // dialog refused the values.
    bool apply(const QString& name);
    // Keeps the open dialog's record as preset `name`, asking before one of that name is
    // replaced; false when the name is refused, the user kept the old one or the file could
    // not be written (problem() says why).
    bool save(const QString& name);
    // "Save preset…": asks for the name, then save().
    void saveAsked();

    // The questions, replaceable for tests: the new preset's name (empty: cancelled), and
    // whether to replace the preset of that name.
    std::function<QString(QWidget* parent)> askName;
    std::function<bool(QWidget* parent, const QString& name)> askReplace;
    // Says why a save failed (a message box unless replaced).
    std::function<void(QWidget* parent, const QString& problem)> tellProblem;

signals:
    // A chosen preset replaced the document's swatches (which no undo step holds).
    void swatchesReplaced();

private:
    bool isPresetsMenu(const host::Dialog& dialog, const host::Item& item) const;

    host::Host& host_;
    QtDialogFrontEnd& frontEnd_;
    host::UserPresets presets_;
    QString problem_;
};

}  // namespace sl::studio
