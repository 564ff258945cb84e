// How a front end dresses the dialog manager's items beyond what the plug-in gives: the
// picture a picture push button shows, the tooltip each item has, and which page of a paged
// dialog is up. Plain names and text, so the studio (Qt widgets) and the browser page (the
// web model) show the same; the pictures themselves are each front end's own files.
//
// Tooltips are made from the dialog itself: a row's label is the check box or static text at
// the start of its row, a page button's caption the static text under it, a drag button's
// field the value field to its left; for the Stormlace parameter dialog the record field each
// item edits is named too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "adm/dialog_model.h"

namespace sl::host {

// The dialog resource whose items edit the fields of the Stormlace record (stormlace_params.h).
inline constexpr int32_t kStormlaceDialog = 16100;

// The name of the picture a picture push button shows ("page-lines", "drag-step"); empty when
// it has none. Front ends keep one picture file per name.
std::string pictureName(const Dialog& dialog, const Item& item);

// What `item` tells on hover; empty when there is nothing to say.
std::string toolTipText(const Dialog& dialog, const Item& item);

// The page a paged dialog shows: among its page buttons (picture push buttons without a track
// procedure, in item order), the one whose caption is bold, counted from 1; 0 when none is.
int currentPage(const Dialog& dialog);

// "lineColorMode" -> "Line color mode".
std::string fieldWords(std::string_view field);

}  // namespace sl::host
