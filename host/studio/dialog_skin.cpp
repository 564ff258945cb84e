#include "dialog_skin.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <algorithm>

namespace sl::studio {

namespace {

QString fromHost(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString fieldWords(std::string_view field) { return fromHost(host::fieldWords(field)); }

QIcon buttonPicture(const host::Dialog& dialog, const host::Item& item) {
    const std::string name = host::pictureName(dialog, item);
    if (name.empty()) return {};
    const QString path = ":/dialog/" + fromHost(name) + ".png";
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QString itemToolTip(const host::Dialog& dialog, const host::Item& item) {
    return fromHost(host::toolTipText(dialog, item));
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
