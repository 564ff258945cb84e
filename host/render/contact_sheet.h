// A contact sheet: many documents side by side as small pictures, each in a cell of a grid
// with its label (a seed, a preset's name) under it, so people can choose by looking. Each
// cell shows its document's page, white with a thin gray edge, and the art clipped to it.
// Drawn with cairo to PNG or PDF (cairo_contact_sheet.cpp); a build without cairo refuses.
//
// A sheet is drawn row by row as its pictures come (SheetDrawing): a row's documents are
// needed only while it is drawn, so a sheet of any length holds one row of them at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/document.h"
#include "platform/result.h"

namespace sl::host {

struct SheetCell {
    const Document* document = nullptr;  // not owned; needed while its row is drawn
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
// A PDF page is at most this tall (200 inches, the most PDF readers show); a taller sheet
// goes on as many pages as it needs, each of whole rows.
inline constexpr double kSheetPdfPageHeight = 14400.0;

// The sheet's page in points for `count` pictures of the shape `picture` (the page of their
// documents), and the box of each picture; its label goes under it.
PageSize sheetPage(size_t count, PageSize picture, const SheetLayout& layout);
SheetBox pictureBox(size_t index, PageSize picture, const SheetLayout& layout);
// Rows of pictures one PDF page of the sheet holds.
size_t sheetRowsPerPdfPage(PageSize picture, const SheetLayout& layout);

// A sheet being drawn: give it its rows in order, then finish it.
class SheetDrawing {
public:
    virtual ~SheetDrawing() = default;
    // The next row's cells, left to right: `columns` of them, fewer only in the last row.
    virtual Status addRow(const std::vector<SheetCell>& row) = 0;
    // After the last row: the file's bytes.
    virtual Result<std::string> finish() = 0;
};

// A sheet of `count` pictures of the shape `picture`, to PNG or to PDF.
Result<std::unique_ptr<SheetDrawing>> startSheetPng(size_t count, PageSize picture,
                                                    const SheetLayout& layout);
Result<std::unique_ptr<SheetDrawing>> startSheetPdf(size_t count, PageSize picture,
                                                    const SheetLayout& layout);

}  // namespace sl::host
