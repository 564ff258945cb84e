// The contact sheet's layout; the drawing is cairo's (cairo_contact_sheet.cpp).
#include "render/contact_sheet.h"

#include <algorithm>

namespace sl::host {

namespace {

// Computes contact sheet geometry in points: a grid of equally wide cells filled row by row, each
// picture with a label strip below. Page size, picture boxes and PDF page breaks share one row
// pitch, so they agree.
constexpr double kGap = 12.0;          // points between pictures and around the sheet
constexpr double kLabelHeight = 16.0;  // points under each picture for its label

// Keeps the picture's aspect ratio, so its width must not be zero: 612 x 792 in a 153-point cell
// gives 198.
double pictureHeight(PageSize picture, const SheetLayout& layout) {
    return layout.cellWidth * static_cast<double>(picture.height) /
           static_cast<double>(picture.width);
}

double rowPitch(PageSize picture, const SheetLayout& layout) {
    return pictureHeight(picture, layout) + kLabelHeight + kGap;
}

}  // namespace

// The layout needs at least one column. Rows round up: 7 pictures in 3 columns take 3 rows. An
// empty sheet still gets one cell.
PageSize sheetPage(size_t count, PageSize picture, const SheetLayout& layout) {
    const auto columns = static_cast<size_t>(layout.columns);
    const size_t across = std::clamp<size_t>(count, 1, columns);
    const size_t rows = std::max<size_t>(1, (count + columns - 1) / columns);
    return PageSize{
        static_cast<float>(kGap + static_cast<double>(across) * (layout.cellWidth + kGap)),
        static_cast<float>(kGap + static_cast<double>(rows) * rowPitch(picture, layout))};
}

SheetBox pictureBox(size_t index, PageSize picture, const SheetLayout& layout) {
    const auto column = static_cast<double>(index % static_cast<size_t>(layout.columns));
    const auto row = static_cast<double>(index / static_cast<size_t>(layout.columns));
    return SheetBox{kGap + column * (layout.cellWidth + kGap),
                    kGap + row * rowPitch(picture, layout), layout.cellWidth,
                    pictureHeight(picture, layout)};
}

// One gap comes off first because each pitch already includes the gap below its row. A row taller
// than the page still counts as 1, never 0.
size_t sheetRowsPerPdfPage(PageSize picture, const SheetLayout& layout) {
    const double rows = (kSheetPdfPageHeight - kGap) / rowPitch(picture, layout);
    return rows < 1.0 ? 1 : static_cast<size_t>(rows);
}

#if defined(STORMLACE_WITHOUT_CAIRO)
Result<std::unique_ptr<SheetDrawing>> startSheetPng(size_t, PageSize, const SheetLayout&) {
    return fail("this build of Stormlace cannot draw contact sheets (it has no cairo)");
}
Result<std::unique_ptr<SheetDrawing>> startSheetPdf(size_t, PageSize, const SheetLayout&) {
    return fail("this build of Stormlace cannot draw contact sheets (it has no cairo)");
}
#endif

}  // namespace sl::host
