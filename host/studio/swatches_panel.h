// The swatches panel: the document's swatch list, in order, with a chip of each colour. The
// chosen swatch (or a colour from the colour dialog) becomes the fill or the stroke of the
// current paint style, which new paths (the plug-in's art among them) get; "Import..." puts a
// GIMP palette (.gpl) after "[None]" and "[Registration]".
//
// Colours picked in the colour dialog are stored in the document's colour model (RGB unless
// chosen otherwise in Document Setup): rgb, process (simple CMYK) or gray ink.
#pragma once

#include <QDockWidget>
#include <QString>
#include <string>

#include "platform/result.h"
#include "sl_types.h"

class QColor;
class QComboBox;
class QListWidget;

namespace sl::host {
class Document;
}

namespace sl::studio {

enum class ColourModel { Rgb, Cmyk, Gray };

// `colour` as a colour record of `model`.
SLColour colourIn(ColourModel model, const QColor& colour);

class SwatchesPanel : public QDockWidget {
    Q_OBJECT

public:
    enum class Target { Fill, Stroke };

    SwatchesPanel(host::Document& document, QWidget* parent = nullptr);

    void refresh();  // the list again from the document
    QListWidget* list() const { return list_; }

    // Paints the current style's fill or stroke with swatch `index` (position in the list;
    // "[None]" unpaints it), as one undo step. False for a position the list does not have.
    bool applySwatch(int index, Target target);
    // The same with a colour, in the colour model.
    void applyColour(const QColor& colour, Target target);
    // Replaces the palette with the .gpl file's colours.
    host::Status importPalette(const std::string& path);

    ColourModel colourModel() const { return model_; }
    void setColourModel(ColourModel model) { model_ = model; }
    // A chooser of the three models, set to the current one (for Document Setup).
    QComboBox* makeColourModelChooser(QWidget* parent) const;

signals:
    // The current paint style changed (one undo step was made).
    void styleChosen();
    // The swatch list was replaced (not an undo step).
    void swatchesReplaced();

private:
    void applyStyle(bool painted, const SLColour& colour, Target target, const QString& what);
    void chooseColour(Target target);

    host::Document& document_;
    QListWidget* list_ = nullptr;
    ColourModel model_ = ColourModel::Rgb;
};

}  // namespace sl::studio
