// How the studio dresses the dialog manager's items as widgets, beyond what the plug-in gives:
// pictures for picture push buttons, tooltips, and popups that fit their rectangles. The
// plug-in's rectangles and items stay as they are; only their rendering is the host's.
//
// Which picture and tooltip an item has is the host's rule (adm/dialog_dressing.h), shared
// with the browser page; this file wraps them for Qt. Pictures are the studio's own resources
// (:/dialog/<name>.png, drawn by scripts/draw-studio-icons.py in the plug-in icon's style).
#pragma once

#include <QIcon>
#include <QString>

#include "adm/dialog_dressing.h"

class QComboBox;

namespace sl::studio {

using host::kStormlaceDialog;

// The studio's picture for a picture push button; null when it has none.
QIcon buttonPicture(const host::Dialog& dialog, const host::Item& item);

// What the widget of `item` tells on hover; empty when there is nothing to say.
QString itemToolTip(const host::Dialog& dialog, const host::Item& item);

// Makes the popup's text fit its rectangle: a smaller font, narrower margins and arrow where
// the longest entry would be clipped (for the tightest rectangles, the entry shown), and an
// open list wide enough for every entry. Called whenever the entry shown may have changed.
void fitPopup(QComboBox& combo);

// "lineColorMode" -> "Line color mode".
QString fieldWords(std::string_view field);

}  // namespace sl::studio
