// The contact sheet's layout; the drawing is cairo's (cairo_contact_sheet.cpp).
#include "render/contact_sheet.h"

#include <algorithm>

namespace sl::host {

namespace {

constexpr double kGap = 12.0;          // points between pictures and around the sheet
constexpr double kLabelHeight = 16.0;  // points under each picture for its label

double pictureHeight(const std::vector<SheetCell>& cells, const SheetLayout& layout) {
    const PageSize page = cells.empty() ? PageSize{} : cells.front().document->page();
    return layout.cellWidth * static_cast<double>(page.height) / static_cast<double>(page.width);
}

}  // namespace

PageSize sheetPage(const std::vector<SheetCell>& cells, const SheetLayout& layout) {
    const int count = static_cast<int>(cells.size());
    const int columns = std::clamp(count, 1, layout.columns);
    const int rows = std::max(1, (count + layout.columns - 1) / layout.columns);
    return PageSize{
        static_cast<float>(kGap + columns * (layout.cellWidth + kGap)),
        static_cast<float>(kGap + rows * (pictureHeight(cells, layout) + kLabelHeight + kGap))};
}

SheetBox pictureBox(const std::vector<SheetCell>& cells, const SheetLayout& layout, size_t index) {
    const double height = pictureHeight(cells, layout);
    const auto column = static_cast<int>(index % static_cast<size_t>(layout.columns));
    const auto row = static_cast<int>(index / static_cast<size_t>(layout.columns));
    return SheetBox{kGap + column * (layout.cellWidth + kGap),
                    kGap + row * (height + kLabelHeight + kGap), layout.cellWidth, height};
}

#if defined(STORMLACE_WITHOUT_CAIRO)
Result<std::string> renderSheetPng(const std::vector<SheetCell>&, const SheetLayout&) {
    return fail("this build of Stormlace cannot draw contact sheets (it has no cairo)");
}
Result<std::string> renderSheetPdf(const std::vector<SheetCell>&, const SheetLayout&) {
    return fail("this build of Stormlace cannot draw contact sheets (it has no cairo)");
}
#endif

}  // namespace sl::host
