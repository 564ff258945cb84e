// A contact sheet: many documents side by side as small pictures, each in a cell of a grid
// with its label (a seed, a preset's name) under it, so people can choose by looking. Each
// cell shows its document's page, white with a thin gray edge, and the art clipped to it.
// Drawn with cairo to PNG or PDF (cairo_contact_sheet.cpp); a build without cairo refuses.
#pragma once

#include <string>
#include <vector>

#include "core/document.h"
#include "platform/result.h"

namespace sl::host {

struct SheetCell {
    const Document* document = nullptr;  // not owned; its page decides the picture's shape
    std::string label;
};

struct SheetLayout {
    int columns = 6;
    double cellWidth = 144.0;   // points across one picture
    double dotsPerInch = 72.0;  // PNG only
};

// Where picture `index` goes: its box in the sheet's points, y down from the top-left corner.
struct SheetBox {
    double left = 0, top = 0, width = 0, height = 0;
};
inline constexpr double kSheetLabelSize = 9.0;  // the labels' font size in points

// The sheet's page in points for `cells` (all pictures take the first document's shape), and
// the box of each picture; its label goes under it.
PageSize sheetPage(const std::vector<SheetCell>& cells, const SheetLayout& layout);
SheetBox pictureBox(const std::vector<SheetCell>& cells, const SheetLayout& layout, size_t index);

Result<std::string> renderSheetPng(const std::vector<SheetCell>& cells, const SheetLayout& layout);
Result<std::string> renderSheetPdf(const std::vector<SheetCell>& cells, const SheetLayout& layout);

}  // namespace sl::host
