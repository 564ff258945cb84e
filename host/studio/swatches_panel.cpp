/*
 * Shows the document's swatches in a dock and sets the fill or stroke that new paths get. Swatch
 * buttons and double clicks go through applySwatch, the colour dialog through applyColour, and
 * both end in applyStyle, which changes the document's current style as one undoable operation and
 * then emits styleChosen. Picked colours are first converted by colourIn to the panel's colour
 * model, while swatch colours are passed on as stored. The list is a copy of the document's
 * swatches, so refresh has to run after they change, as importPalette does.
 */
#include "swatches_panel.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "core/document.h"
#include "formats/gimp_palette.h"
#include "core/srgb.h"

namespace sl::studio {

namespace {

QIcon chip(const SLColour& colour) {
    QPixmap pixmap(16, 16);
    if (colour.kind == SL_COLOUR_NONE) {
        pixmap.fill(Qt::white);
        // Ends with this block, before the border's painter opens: a pixmap can have only one
        // active painter at a time.
        QPainter painter(&pixmap);
        painter.setPen(QPen(QColor(200, 0, 0), 2));
        painter.drawLine(1, 15, 15, 1);  // "[None]": white with a red stroke through it
    } else {
        const host::Srgb c = host::toSrgb(colour);
        pixmap.fill(QColor::fromRgbF(c.r, c.g, c.b));
    }
    QPainter painter(&pixmap);
    painter.setPen(QColor(90, 90, 90));
    // A one pixel pen draws the right and bottom edges at x and y 15, the last pixels of the 16
    // pixel chip.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

}  // namespace

// Converts a picked colour to the given model; components the model does not use stay zero.
SLColour colourIn(ColourModel model, const QColor& colour) {
    SLColour out{};
    switch (model) {
        case ColourModel::Rgb:
            out.kind = SL_COLOUR_RGB;
            out.values[0] = static_cast<SLReal>(colour.redF());
            out.values[1] = static_cast<SLReal>(colour.greenF());
            out.values[2] = static_cast<SLReal>(colour.blueF());
            break;
        case ColourModel::Cmyk: {
            // Simple CMYK, the inverse of the output conversion r = (1 - c)(1 - k).
            const double r = static_cast<double>(colour.redF()),
                         g = static_cast<double>(colour.greenF()),
                         b = static_cast<double>(colour.blueF());
            // Black takes all the darkness the three channels share. For r 0.5, g 0.25, b 0: k is
            // 0.5 and rest 0.5, giving c 0, m 0.5, y 1. Pure black leaves rest at 0, so the checks
            // below avoid dividing by it and store only k.
            const double k = 1.0 - std::max({r, g, b});
            const double rest = 1.0 - k;
            out.kind = SL_COLOUR_PROCESS;
            out.values[0] = static_cast<SLReal>(rest > 0 ? (rest - r) / rest : 0.0);
            out.values[1] = static_cast<SLReal>(rest > 0 ? (rest - g) / rest : 0.0);
            out.values[2] = static_cast<SLReal>(rest > 0 ? (rest - b) / rest : 0.0);
            out.values[3] = static_cast<SLReal>(k);
            break;
        }
        case ColourModel::Gray:
            out.kind = SL_COLOUR_GRAY;
            // lightnessF is the HSL lightness, the mean of the largest and smallest channel: white
            // gives 0 ink, black 1 and pure red 0.5.
            out.values[0] =
                static_cast<SLReal>(1.0 - static_cast<double>(colour.lightnessF()));  // ink amount
            break;
    }
    return out;
}

SwatchesPanel::SwatchesPanel(host::Document& document, QWidget* parent)
    : QDockWidget("Swatches", parent), document_(document) {
    setObjectName("swatchesPanel");
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(4, 4, 4, 4);
    list_ = new QListWidget(body);
    list_->setObjectName("swatchList");
    list_->setIconSize(QSize(16, 16));
    grid->addWidget(list_, 0, 0, 1, 2);
    // Builds one push button in the grid. The panel is the connection's context object, so the
    // slots, which capture `this`, are disconnected when it is destroyed.
    auto button = [&](const char* name, const QString& text, const QString& tip, int row,
                      int column, auto slot) {
        auto* b = new QPushButton(text, body);
        b->setObjectName(name);
        b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, slot);
        grid->addWidget(b, row, column);
    };
    button("fillSwatch", "Fill", "Fill new paths with the chosen swatch", 1, 0,
           [this] { applySwatch(list_->currentRow(), Target::Fill); });
    button("strokeSwatch", "Stroke", "Stroke new paths with the chosen swatch", 1, 1,
           [this] { applySwatch(list_->currentRow(), Target::Stroke); });
    button("fillColour", "Fill Colour...", "Fill new paths with a colour of your choice", 2, 0,
           [this] { chooseColour(Target::Fill); });
    button("strokeColour", "Stroke Colour...", "Stroke new paths with a colour of your choice", 2,
           1, [this] { chooseColour(Target::Stroke); });
    button("importPalette", "Import Palette...", "Replace the palette with a GIMP palette (.gpl)",
           3, 0, [this] {
               const QString path = QFileDialog::getOpenFileName(this, "Import Palette", QString(),
                                                                 "GIMP palettes (*.gpl)");
               // An empty path means the file dialog was cancelled.
               if (path.isEmpty()) return;
               if (const auto status = importPalette(path.toUtf8().toStdString()); !status)
                   QMessageBox::warning(this, "Import Palette",
                                        QString::fromStdString(status.error()));
           });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this] { applySwatch(list_->currentRow(), Target::Fill); });
    setWidget(body);
    refresh();
}

void SwatchesPanel::refresh() {
    const auto& swatches = document_.swatches();
    // Read before clear(), which drops the current row. The row is kept by position, not by name:
    // after a palette change it may hold another swatch, and if the list is now too short nothing
    // is chosen.
    const int keep = list_->currentRow();
    list_->clear();
    for (const host::Swatch& s : swatches)
        list_->addItem(new QListWidgetItem(chip(s.colour), QString::fromStdString(s.name)));
    if (keep >= 0 && keep < list_->count()) list_->setCurrentRow(keep);
}

bool SwatchesPanel::applySwatch(int index, Target target) {
    const auto& swatches = document_.swatches();
    // currentRow() is -1 when no swatch is chosen, so the buttons can pass it on unchecked.
    if (index < 0 || static_cast<size_t>(index) >= swatches.size()) return false;
    const host::Swatch& swatch = swatches[static_cast<size_t>(index)];
    // A swatch of kind none switches the paint off instead of setting a colour.
    applyStyle(swatch.colour.kind != SL_COLOUR_NONE, swatch.colour, target,
               QString::fromStdString(swatch.name));
    return true;
}

void SwatchesPanel::applyColour(const QColor& colour, Target target) {
    // name() gives the #rrggbb form, so the undo text reads like "Undo Fill #ff0000".
    applyStyle(true, colourIn(model_, colour), target, colour.name());
}

void SwatchesPanel::applyStyle(bool painted, const SLColour& colour, Target target,
                               const QString& what) {
    // The change needs an operation of its own, so it is dropped while another one is open.
    if (document_.inOperation()) return;
    SLPathStyle style = document_.currentStyle();
    if (target == Target::Fill) {
        // With the paint off the old colour stays in the style, and chooseColour still offers it
        // as its starting colour.
        style.fillPaint = painted ? 1 : 0;
        if (painted) style.fill.colour = colour;
    } else {
        style.strokePaint = painted ? 1 : 0;
        if (painted) style.stroke.colour = colour;
    }
    // Inside an operation the change is journaled: one step of Undo.
    document_.beginOperation();
    document_.setCurrentStyle(style);
    const std::string name = target == Target::Fill ? "Fill " : "Stroke ";
    document_.setUndoText("Undo " + name + what.toStdString(), "Redo " + name + what.toStdString());
    document_.endOperation();
    // Sent once the operation is closed, so slots see the finished style.
    emit styleChosen();
}

void SwatchesPanel::chooseColour(Target target) {
    const SLPathStyle& style = document_.currentStyle();
    // Copied into an sRGB value before the dialog runs, so nothing read afterwards depends on the
    // style reference.
    const host::Srgb now =
        host::toSrgb(target == Target::Fill ? style.fill.colour : style.stroke.colour);
    const QColor chosen = QColorDialog::getColor(QColor::fromRgbF(now.r, now.g, now.b), this,
                                                 target == Target::Fill ? "Fill" : "Stroke");
    // A cancelled dialog returns an invalid colour, and the style is left alone.
    if (chosen.isValid()) applyColour(chosen, target);
}

// A palette that cannot be read returns its error before the document is touched. Otherwise the
// list is rebuilt before swatchesReplaced goes out, so its receivers find the panel up to date.
host::Status SwatchesPanel::importPalette(const std::string& path) {
    auto palette = host::readGimpPalette(path);
    SL_PROPAGATE(palette);
    host::applyPalette(document_, palette.value());
    refresh();
    emit swatchesReplaced();
    return {};
}

QComboBox* SwatchesPanel::makeColourModelChooser(QWidget* parent) const {
    auto* box = new QComboBox(parent);
    box->setObjectName("colourModel");
    box->addItem("RGB", static_cast<int>(ColourModel::Rgb));
    box->addItem("CMYK", static_cast<int>(ColourModel::Cmyk));
    box->addItem("Grayscale", static_cast<int>(ColourModel::Gray));
    // Uses the model's enum value as a row number, so the entries above must stay in the order of
    // the enum's values. The same value is stored as each entry's data, for reading the choice
    // back without relying on its row.
    box->setCurrentIndex(static_cast<int>(model_));
    return box;
}

}  // namespace sl::studio
