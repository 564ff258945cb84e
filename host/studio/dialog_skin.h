// How the studio dresses the dialog manager's items as widgets, beyond what the plug-in gives:
// pictures for picture push buttons, tooltips, and popups that fit their rectangles. The
// plug-in's rectangles and items stay as they are; only their rendering is the host's.
//
// Pictures are the studio's own resources (:/dialog/<dialog>/<item>.png, drawn by
// scripts/draw-studio-icons.py in the plug-in icon's style). Tooltips are made from the dialog
// itself: a row's label is the check box or static text at the start of its row, a page
// button's caption the static text under it, a drag button's field the value field to its
// left; for the Stormlace parameter dialog the record field each item edits is named too.
#pragma once

#include <QIcon>
#include <QString>

#include "adm/dialog_model.h"

class QComboBox;

namespace sl::studio {

// The dialog resource whose items edit the fields of the Stormlace record (stormlace_params.h).
inline constexpr int32_t kStormlaceDialog = 16100;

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
