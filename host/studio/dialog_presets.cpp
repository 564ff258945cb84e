/*
 * Adds the user's presets to the plug-in's presets popup through two callbacks handed to the
 * dialog front end: one lists the names and a save entry, the other turns a chosen index into
 * apply() or saveAsked(). Both work from presets_, which is read again as a dialog opens and
 * around a save. Applying turns a preset into item values for a single fill. Saving goes the other
 * way: the items are gathered into a parameter record, which is written with the document's
 * swatches. Failures are kept in problem_, which saveAsked() shows.
 */
#include "dialog_presets.h"

#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <cmath>
#include <cstring>
#include <vector>

#include "adm/dialog_manager.h"
#include "adm/dialog_model.h"
#include "core/param_fields.h"
#include "dialog_skin.h"
#include "qt_dialog_front_end.h"
#include "core/document.h"
#include "session/host.h"

namespace sl::studio {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every field an item edits takes the item's value: a value field's number, a check box's
// state, a popup's active entry id (as the plug-in reads them back, whatever page shows them).
void recordFromItems(const host::Dialog& dialog, FilterParams& record) {
    for (const host::ParamField& field : host::paramFields()) {
        if (field.item == host::kNoItem) continue;
        const host::Item* item = dialog.item(field.item);
        // A field whose item the dialog lacks keeps the value the caller put in the record, so the
        // record must be filled before this is called.
        if (item == nullptr) continue;
        if (item->kind() == host::ItemKind::PopupList) {
            const host::ItemList* list = item->list();
            const int32_t active = list ? list->activeIndex() : -1;
            // The record takes the entry's id, not its position in the list. With no active entry
            // (-1) the field is left alone.
            if (active >= 0) setIntField(record, field, list->at(static_cast<size_t>(active)).id());
        } else if (field.type == host::FieldType::Real) {
            setRealField(record, field, static_cast<float>(item->value()));
        } else {
            // Rounds to the nearest whole number: 2.6 is stored as 3, where a plain cast would
            // give 2.
            setIntField(record, field, static_cast<int32_t>(std::lround(item->value())));
        }
    }
}

// Order counts: the same swatches in another order are different.
bool sameSwatches(const std::vector<host::Swatch>& a, const std::vector<host::Swatch>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || std::memcmp(&a[i].colour, &b[i].colour, sizeof(SLColour)) != 0)
            return false;
    return true;
}

}  // namespace

DialogPresets::DialogPresets(host::Host& host, QtDialogFrontEnd& frontEnd, QObject* parent)
    : QObject(parent), host_(host), frontEnd_(frontEnd) {
    askName = [](QWidget* over) {
        return QInputDialog::getText(over, "Save Preset", "Name of the preset:").trimmed();
    };
    askReplace = [](QWidget* over, const QString& name) {
        return QMessageBox::question(over, "Save Preset",
                                     QString("There is a preset named %1 already. Replace it?")
                                         .arg(name)) == QMessageBox::Yes;
    };
    tellProblem = [](QWidget* over, const QString& problem) {
        QMessageBox::warning(over, "Save Preset", problem);
    };
    frontEnd_.setPopupExtras(PopupExtras{
        [this](const host::Dialog& dialog, const host::Item& item) {
            if (!isPresetsMenu(dialog, item)) return QStringList();
            QStringList entries = names();
            entries.append(kSaveEntry);
            return entries;
        },
        [this](host::Dialog&, host::Item&, int index) {
            const QStringList own = names();
            // The index counts the added entries alone. With two presets, 0 and 1 apply a preset
            // and 2 is the save entry, so names() must keep the order the popup was filled in.
            if (index >= 0 && index < own.size()) {
                (void)apply(own[index]);
            } else if (index == own.size()) {
                saveAsked();
            }
        }});
    connect(&frontEnd_, &QtDialogFrontEnd::dialogOpened, this, [this] { reload(); });
}

bool DialogPresets::isPresetsMenu(const host::Dialog& dialog, const host::Item& item) const {
    if (dialog.resourceId() != kStormlaceDialog) return false;
    const host::ParamField* field = host::findParamField("presetIndex");
    return field != nullptr && item.id() == field->item;
}

QStringList DialogPresets::names() const {
    QStringList out;
    for (const host::UserPreset& preset : presets_.presets()) out.append(fromUtf8(preset.name));
    return out;
}

void DialogPresets::reload() {
    auto loaded = host::UserPresets::load();
    if (loaded) {
        presets_ = std::move(loaded).value();
        problem_.clear();
    } else {
        // When reading fails, the presets read earlier stay in presets_ and go on being listed.
        problem_ = fromUtf8(loaded.error());
    }
}

bool DialogPresets::apply(const QString& name) {
    const host::UserPreset* preset = presets_.find(name.toStdString());
    host::Dialog* dialog = host_.dialogs().currentDialog();
    if (preset == nullptr || dialog == nullptr) return false;
    // Its swatch modes find the swatches it was saved with.
    if (preset->usesSwatches() && !preset->swatches.empty() &&
        !sameSwatches(preset->swatches, host_.document().swatches())) {
        // The swatches go in before the fill at the end, because the fill brings a preview that
        // has to draw with the preset's own colours.
        host_.document().setSwatches(preset->swatches);
        emit swatchesReplaced();
    }
    // The preset's settings as the items show them: every field an item edits, except the
    // presets menu itself and the view zoom, whose procedures are their own.
    FilterParams record{};
    preset->values.applyTo(record);
    std::vector<host::ItemValue> values;
    // Fields the preset does not hold are not visited, so their items keep what they show. The
    // value is read back from the record, which gives it the field's own type.
    for (const auto& [field, value] : preset->values.values) {
        (void)value;
        if (field->item == host::kNoItem || field->name == "presetIndex" ||
            field->name == "viewZoom" || dialog->item(field->item) == nullptr)
            continue;
        values.push_back({field->item, field->type == host::FieldType::Real
                                           ? static_cast<double>(host::getRealField(record, *field))
                                           : host::getIntField(record, *field)});
    }
    return !values.empty() && frontEnd_.fill(values) == SL_ERR_NONE;
}

bool DialogPresets::save(const QString& name) {
    const std::string wanted = name.trimmed().toStdString();
    if (const host::Status valid = host::checkPresetName(wanted); !valid) {
        problem_ = fromUtf8(valid.error());
        return false;
    }
    // The settings as the open dialog's items show them, over the stored record (or the
    // plug-in's zeroes) for what no item shows.
    const host::Dialog* dialog = host_.dialogs().currentDialog();
    if (dialog == nullptr) {
        problem_ = "no dialog is open";
        return false;
    }
    FilterParams record{};
    if (const auto bytes = host_.parameters(host_.filter()); bytes && bytes->size() == sizeof record)
        std::memcpy(&record, bytes->data(), sizeof record);
    recordFromItems(*dialog, record);
    // The file may have been written by another program since the dialog opened, so the name is
    // looked up in a fresh list.
    reload();
    host::PresetReplace replace = host::PresetReplace::Refuse;
    if (presets_.find(wanted) != nullptr) {
        if (!askReplace(frontEnd_.currentWindow(), fromUtf8(wanted))) return false;
        replace = host::PresetReplace::Allow;
    }
    const host::Status saved =
        host::saveUserPreset(wanted, record, replace, host_.document().swatches());
    // A successful reload clears problem_, so the save's own error is stored after it, not before.
    reload();
    if (!saved) {
        problem_ = fromUtf8(saved.error());
        return false;
    }
    return true;
}

void DialogPresets::saveAsked() {
    QWidget* parent = frontEnd_.currentWindow();
    const QString name = askName(parent);
    if (name.isEmpty()) return;
    // When the user keeps the old preset, save() returns false with no problem set by that choice,
    // so normally no message follows.
    if (!save(name) && !problem_.isEmpty()) tellProblem(parent, problem_);
}

}  // namespace sl::studio
