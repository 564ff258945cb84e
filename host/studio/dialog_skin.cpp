#include "dialog_skin.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <algorithm>
#include <optional>

#include "core/param_fields.h"

namespace sl::studio {

namespace {

using host::Dialog;
using host::Item;
using host::ItemKind;

// The pictures of the Stormlace dialog's page buttons and drag-adjust rows.
struct Picture {
    int32_t item;
    const char* name;
};
constexpr Picture kPictures[] = {
    {90, "page-lines"},       {91, "page-apply"},       {92, "page-shapes"},
    {93, "page-settings"},    {160, "drag-line-sets"},  {162, "drag-step"},
    {163, "drag-step"},       {164, "drag-width"},      {165, "drag-width"},
    {166, "drag-line-angle"}, {167, "drag-distance"},   {168, "drag-distance"},
    {169, "drag-shape-size"}, {170, "drag-shape-size"}, {171, "drag-stroke"},
    {172, "drag-stroke"},     {173, "drag-radius"},     {174, "drag-shape-angle"},
    {175, "drag-centre"},     {176, "drag-centre"},
};

// What the Stormlace dialog's buttons do, where their captions do not say it.
struct Hint {
    int32_t item;
    const char* text;
};
constexpr Hint kHints[] = {
    {2, "Close the dialog and leave the document as it was (Esc)"},
    {3, "Draw the art in the document while the dialog is open"},
    {80, "Draw the preview again with new random numbers"},
    {81, "Pick random settings to start from"},
    {83, "Presets: named starting points (\"Reset\" restores the defaults)"},
};

QString fromModel(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
}

bool overlapsRow(const SLRect& a, const SLRect& b) {
    const int32_t middle = (a.top + a.bottom) / 2;
    return b.top <= middle && middle < b.bottom;
}

// The visible item of one of `kinds` nearest to the left of `of` in its row.
const Item* leftInRow(const Dialog& dialog, const Item& of, std::initializer_list<ItemKind> kinds) {
    const Item* best = nullptr;
    for (const auto& candidate : dialog.items()) {
        const Item& c = *candidate;
        if (&c == &of || !c.visible()) continue;
        if (std::find(kinds.begin(), kinds.end(), c.kind()) == kinds.end()) continue;
        if (c.bounds().right > of.bounds().left + 2 || !overlapsRow(of.bounds(), c.bounds()))
            continue;
        if (!best || c.bounds().right > best->bounds().right) best = &c;
    }
    return best;
}

// The static text right under a button (its caption), or null.
const Item* captionUnder(const Dialog& dialog, const Item& button) {
    const Item* best = nullptr;
    const SLRect& b = button.bounds();
    const int32_t middle = (b.left + b.right) / 2;
    for (const auto& candidate : dialog.items()) {
        const Item& c = *candidate;
        if (c.kind() != ItemKind::TextStatic || !c.visible()) continue;
        const SLRect& r = c.bounds();
        if (r.top < b.bottom - 2 || r.top > b.bottom + 20 || middle < r.left || middle >= r.right)
            continue;
        if (!best || r.top < best->bounds().top) best = &c;
    }
    return best;
}

std::optional<std::string_view> fieldOf(const Dialog& dialog, const Item& item) {
    if (dialog.resourceId() != kStormlaceDialog) return std::nullopt;
    for (const auto& field : host::paramFields())
        if (field.item == item.id()) return field.name;
    return std::nullopt;
}

QString number(double value, int decimals) { return QString::number(value, 'f', decimals); }

// "Line sets" for item 5: the row's label and the record field, as far as they are known.
QString titleOf(const Dialog& dialog, const Item& item) {
    QString label;
    if (const Item* left = leftInRow(dialog, item, {ItemKind::TextCheckBox, ItemKind::TextStatic}))
        label = fromModel(left->rawText());
    const auto field = fieldOf(dialog, item);
    if (!field) return label;
    const QString words = fieldWords(*field);
    if (label.isEmpty() || label.compare(words, Qt::CaseInsensitive) == 0) return words;
    return label + ": " + words;
}

}  // namespace

QString fieldWords(std::string_view field) {
    QString out;
    for (char c : field) {
        if (c >= 'A' && c <= 'Z') {
            out += ' ';
            out += QChar(c).toLower();
        } else {
            out += QChar(c);
        }
    }
    if (!out.isEmpty()) out[0] = out[0].toUpper();
    return out;
}

QIcon buttonPicture(const Dialog& dialog, const Item& item) {
    if (dialog.resourceId() != kStormlaceDialog || item.kind() != ItemKind::PicturePushButton)
        return {};
    for (const Picture& p : kPictures) {
        if (p.item != item.id()) continue;
        const QString path = QString(":/dialog/%1.png").arg(p.name);
        if (QFile::exists(path)) return QIcon(path);
    }
    return {};
}

QString itemToolTip(const Dialog& dialog, const Item& item) {
    if (dialog.resourceId() == kStormlaceDialog)
        for (const Hint& h : kHints)
            if (h.item == item.id()) return h.text;
    switch (item.kind()) {
        case ItemKind::SpinEdit: {
            const int decimals = std::clamp(item.precision(), 0, 10);
            QString title = titleOf(dialog, item);
            if (title.isEmpty()) title = "Value";
            if (item.minimum() <= -Item::kUnbounded || item.maximum() >= Item::kUnbounded)
                return title;
            return title + "\nRange " + number(item.minimum(), decimals) + " to " +
                   number(item.maximum(), decimals) + "; what is typed beyond it is clamped";
        }
        case ItemKind::PopupList: {
            if (const auto field = fieldOf(dialog, item)) return fieldWords(*field);
            return {};
        }
        case ItemKind::TextCheckBox: {
            const auto field = fieldOf(dialog, item);
            return field ? fromModel(item.rawText()) + " (" + fieldWords(*field) + ")" : QString();
        }
        case ItemKind::PicturePushButton: {
            if (item.trackProc()) {
                const Item* field = leftInRow(dialog, item, {ItemKind::SpinEdit});
                const QString what =
                    field ? titleOf(dialog, *field) : QString("the field beside it");
                return "Drag to set " + what +
                       ": hold the mouse button down here and move the pointer over the page";
            }
            if (const Item* caption = captionUnder(dialog, item))
                return "Show the " + fromModel(caption->rawText()) + " page";
            return {};
        }
        default: return {};
    }
}

void fitPopup(QComboBox& combo) {
    const QFont base = combo.parentWidget() ? combo.parentWidget()->font() : combo.font();
    auto width = [](const QFont& f, const QString& text) {
        return QFontMetrics(f).horizontalAdvance(text);
    };
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i)
        widest = std::max(widest, width(base, combo.itemText(i)));
    // The list that opens shows every entry whole, whatever the field's width, with room for
    // the mark of the entry chosen before it.
    combo.view()->setMinimumWidth(widest + 56);
    // A slim frame and arrow leave the text most of the rectangle; where the entry shown is
    // still too wide, smaller type, down to 6 points.
    constexpr int kChrome = 18;
    const double normal = base.pointSizeF() > 0 ? base.pointSizeF() : 9.0;
    QFont font = base;
    double size = normal;
    while (size > 6.0 && width(font, combo.currentText()) + kChrome > combo.width()) {
        size -= 0.5;
        font.setPointSizeF(size);
    }
    const QString sheet =
        QString(
            "QComboBox { font-size: %1pt; padding: 0px 1px 0px 4px; border: 1px solid #a4a4a4;"
            " border-radius: 3px; background: #fbfbfb; }"
            "QComboBox:disabled { color: #a0a0a0; background: #f0f0f0; }"
            "QComboBox:focus { border-color: #00aa96; }"
            "QComboBox::drop-down { width: 12px; border: none; }"
            "QComboBox::down-arrow { image: url(:/dialog/popup-arrow.png); width: 7px;"
            " height: 4px; }"
            // The list that opens has colours of its own: without them the field's light
            // background reaches it and the highlighted entry's light text vanishes.
            "QComboBox QAbstractItemView { font-size: %2pt; color: #202020; background: #ffffff;"
            " border: 1px solid #a4a4a4; selection-background-color: #00897a;"
            " selection-color: #ffffff; outline: none; }"
            "QComboBox::item { color: #202020; background: #ffffff; }"
            "QComboBox::item:selected { color: #ffffff; background: #00897a; }")
            .arg(size)
            .arg(normal);
    if (combo.styleSheet() != sheet) combo.setStyleSheet(sheet);
}

}  // namespace sl::studio
