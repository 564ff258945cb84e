/*
 * Builds the modal form that asks for a plot's settings, and keeps the accepted ones in QSettings
 * between runs. The rows hold plain text: on OK they are trimmed, gathered into a fresh
 * PlotSettingsText and tried with host::readPlotSettings, and the caller's set is replaced only
 * once that succeeds. Saving and loading walk the same two tables of key and field, so the two
 * directions cannot drift apart.
 */
#include "plot_settings_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace sl::studio {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A row's text: the value last accepted, else the tool's default written out, so the user
// sees what an untouched row plots with.
QString shown(const std::string& text, double fallback) {
    // An accepted row comes back as text, so a default the user left alone is from then on a value
    // of its own. QString::number writes six significant digits: a default of 0.1234567 would show
    // as 0.123457.
    return text.empty() ? QString::number(fallback) : fromUtf8(text);
}

// The dialog owns the new field through its parent, so the returned pointer is only borrowed and
// is good while `ask` lives. An '&' in the label marks the key that moves the focus to the field,
// as the form layout makes the field the label's buddy.
QLineEdit* addRow(QDialog& ask, QFormLayout& form, const char* name, const QString& label,
                  const QString& value, const QString& tip) {
    auto* edit = new QLineEdit(value, &ask);
    edit->setObjectName(name);
    edit->setToolTip(tip);
    form.addRow(label, edit);
    return edit;
}

}  // namespace

const host::PlotSettingNames& plotSettingLabels() {
    // Matched to PlotSettingNames by position. These carry no unit or '&', so they are separate
    // from the row labels below and a renamed row must be changed in both places.
    static const host::PlotSettingNames labels{"Pens",   "Hatch spacing", "Margin",
                                               "Tolerance", "Pen up",    "Pen down",
                                               "Feed",   "Travel feed",   "Pen width"};
    return labels;
}

// The dialog is on the stack and owns its widgets, so the raw pointers below hold until the
// return. `text` supplies the starting values and is written only after OK went through; Cancel
// leaves it as it was.
bool askPlotSettings(QWidget* parent, host::ExportFormat format, const host::PageSize& page,
                     host::PlotSettingsText& text) {
    const host::PlotSettings defaults;
    QDialog ask(parent);
    ask.setObjectName("exportOptions");
    ask.setWindowTitle("Plot Settings");
    auto* form = new QFormLayout(&ask);
    // No pens and an empty string look the same in this row; OK turns both into no pens.
    QLineEdit* pens = addRow(ask, *form, "plotPens", "&Pens", fromUtf8(text.pens.value_or("")),
                             "Empty: one pen per colour of the art. Else your pens, "
                             "'N=COLOUR [NAME];...', or a GIMP palette's file (.gpl) "
                             "(the tool's --pens)");
    pens->setPlaceholderText("one pen per colour");
    // Shown as it is, not through shown(): an empty hatch is a choice of its own (outlines), so no
    // number may be filled in for it.
    QLineEdit* hatch = addRow(ask, *form, "plotHatch", "&Hatch spacing (mm)", fromUtf8(text.hatch),
                              "Fills as parallel lines this far apart; empty: fills as their "
                              "outlines (the tool's --hatch)");
    hatch->setPlaceholderText("none: outlines");
    QLineEdit* margin = addRow(ask, *form, "plotMargin", "&Margin (mm)",
                               shown(text.margin, defaults.marginMm),
                               "Nothing nearer the page's edge than this (the tool's --margin)");
    QLineEdit* tolerance = addRow(ask, *form, "plotTolerance", "&Tolerance (mm)",
                                  shown(text.tolerance, defaults.toleranceMm),
                                  "Curves flattened to within this of the curve "
                                  "(the tool's --tolerance)");
    QLineEdit* penWidth = addRow(ask, *form, "plotPenWidth", "Pen &width (mm)",
                                 shown(text.penWidth, defaults.penWidthMm),
                                 "The pen's width: a stroke no wider hides nothing under it "
                                 "(the tool's --pen-width)");
    auto* occlude = new QCheckBox("Remove hi&dden lines", &ask);
    occlude->setObjectName("plotOcclude");
    occlude->setChecked(text.occlude);
    occlude->setToolTip("What later fills and strokes wider than the pen cover is not drawn (the tool's --occlude)");
    form->addRow(occlude);
    // These stay null for other formats; the OK handler tests penUp to know whether the four rows
    // exist.
    QLineEdit *penUp = nullptr, *penDown = nullptr, *feed = nullptr, *travel = nullptr;
    if (format == host::ExportFormat::Gcode) {
        // Only an unset command is replaced by the default. One stored as an empty string is shown
        // empty.
        penUp = addRow(ask, *form, "gcodePenUp", "Pen &up", fromUtf8(text.gcodePenUp.value_or(defaults.gcode.penUp)),
                       "The command that lifts the pen (the tool's --gcode-pen-up)");
        penDown = addRow(ask, *form, "gcodePenDown", "Pen do&wn",
                         fromUtf8(text.gcodePenDown.value_or(defaults.gcode.penDown)),
                         "The command that lowers the pen (the tool's --gcode-pen-down)");
        feed = addRow(ask, *form, "gcodeFeed", "&Feed (mm/min)",
                      shown(text.gcodeFeed, defaults.gcode.feedMmPerMin),
                      "Drawing feed (the tool's --gcode-feed)");
        travel = addRow(ask, *form, "gcodeTravelFeed", "T&ravel feed (mm/min)",
                        shown(text.gcodeTravelFeed, defaults.gcode.travelFeedMmPerMin),
                        "Pen-up feed; 0: rapid G0 moves (the tool's --gcode-travel-feed)");
    }
    auto* problem = new QLabel(&ask);
    problem->setObjectName("plotSettingsProblem");
    problem->setWordWrap(true);
    problem->setStyleSheet("color: #b00020;");
    problem->hide();
    form->addRow(problem);
    // Made without a parent; adding it to the form, which is the dialog's layout, hands it to the
    // dialog.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    // Declared outside the handler because it has to outlive it: the handler fills it and the code
    // after exec() moves it out.
    host::PlotSettingsText chosen;
    // OK leads here and not straight to accept(), so a refused value can keep the dialog open.
    // Capturing by reference holds because the handler runs only within exec() below.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &ask, [&] {
        // Blanks at the ends do not count: " 0.5 " is read as "0.5", and a row of spaces as empty.
        auto value = [](const QLineEdit* edit) { return edit->text().trimmed().toUtf8().toStdString(); };
        // Starts over at each OK. The pens are assigned only when not empty, so without this the
        // pens of a refused attempt would survive the user clearing the row.
        chosen = host::PlotSettingsText{};
        chosen.occlude = occlude->isChecked();
        if (const std::string map = value(pens); !map.empty()) chosen.pens = map;
        chosen.hatch = value(hatch);
        chosen.margin = value(margin);
        chosen.tolerance = value(tolerance);
        chosen.penWidth = value(penWidth);
        if (penUp) {
            chosen.gcodePenUp = value(penUp);
            chosen.gcodePenDown = value(penDown);
            chosen.gcodeFeed = value(feed);
            chosen.gcodeTravelFeed = value(travel);
        } else {  // the G-code rows not asked: those of the last G-code export stay
            // Copied over because the whole of `text` is replaced below; left out, a plot in
            // another format would wipe them.
            chosen.gcodePenUp = text.gcodePenUp;
            chosen.gcodePenDown = text.gcodePenDown;
            chosen.gcodeFeed = text.gcodeFeed;
            chosen.gcodeTravelFeed = text.gcodeTravelFeed;
        }
        // Only success or failure matters here: the parsed settings are dropped and the texts are
        // what the caller gets. The labels let the message name the row at fault.
        if (const auto read = host::readPlotSettings(chosen, page, plotSettingLabels()); !read) {
            problem->setText(fromUtf8(read.error()));
            problem->show();
            return;  // the dialog stays for the value to be mended
        }
        ask.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    // Escape and the window's close button end in the same rejected result as Cancel.
    if (ask.exec() != QDialog::Accepted) return false;
    text = std::move(chosen);
    return true;
}

namespace {

// The text values by their keys; the optional ones are kept only when given.
struct TextKey {
    const char* key;
    // A pointer to member names the field without an object; `text.*key.value` then picks it in a
    // given set.
    std::string host::PlotSettingsText::*value;
};
// A table of its own since the field's type differs, and since "not given" has to be stored as a
// missing key.
struct OptionalKey {
    const char* key;
    std::optional<std::string> host::PlotSettingsText::*value;
};
// A new text field needs a row here to be both saved and loaded. The keys are what earlier runs
// wrote, so renaming one loses the value stored under it.
constexpr TextKey kTextKeys[] = {{"export/plot/hatch", &host::PlotSettingsText::hatch},
                                 {"export/plot/margin", &host::PlotSettingsText::margin},
                                 {"export/plot/tolerance", &host::PlotSettingsText::tolerance},
                                 {"export/plot/penWidth", &host::PlotSettingsText::penWidth},
                                 {"export/plot/gcodeFeed", &host::PlotSettingsText::gcodeFeed},
                                 {"export/plot/gcodeTravelFeed", &host::PlotSettingsText::gcodeTravelFeed}};
constexpr OptionalKey kOptionalKeys[] = {{"export/plot/pens", &host::PlotSettingsText::pens},
                                         {"export/plot/gcodePenUp", &host::PlotSettingsText::gcodePenUp},
                                         {"export/plot/gcodePenDown", &host::PlotSettingsText::gcodePenDown}};

}  // namespace

// Writes the whole set. Empty texts are written too and load again as empty, which the dialog
// shows as the default for the numeric rows other than the hatch.
void storePlotSettings(QSettings& settings, const host::PlotSettingsText& text) {
    settings.setValue("export/plot/occlude", text.occlude);
    for (const TextKey& key : kTextKeys) settings.setValue(key.key, fromUtf8(text.*key.value));
    for (const OptionalKey& key : kOptionalKeys) {
        if (const auto& value = text.*key.value) {
            settings.setValue(key.key, fromUtf8(*value));
        } else {
            // Without the removal, a value saved by an earlier export would return at the next
            // start although the user has cleared it.
            settings.remove(key.key);
        }
    }
}

// A key that is absent leaves its field as the caller passed it, so with no stored settings `text`
// comes back with its values unchanged.
void restorePlotSettings(const QSettings& settings, host::PlotSettingsText& text) {
    text.occlude = settings.value("export/plot/occlude", text.occlude).toBool();
    for (const TextKey& key : kTextKeys)
        text.*key.value = settings.value(key.key, fromUtf8(text.*key.value)).toString().toUtf8().toStdString();
    for (const OptionalKey& key : kOptionalKeys) {
        // Asked first, because reading a missing key would give an empty string and turn "not
        // given" into "given and empty".
        if (settings.contains(key.key))
            text.*key.value = settings.value(key.key).toString().toUtf8().toStdString();
    }
}

}  // namespace sl::studio
