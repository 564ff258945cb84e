// The parameter dialog's 81 items as data: one row per item in creation order. The table is
// visible to the compiler wherever it is included, so the tables that pair items with record
// words (read-back, write-back, drag-adjust, popups) are derived from it at compile time
// instead of repeating each item's kind and field.
#pragma once

#include <array>

#include "dialog/dialog_items.h"

namespace stormlace {

// The row makers and the table itself; everything else reads the table as kDialogItems.
namespace item_rows {

using K = ItemKind;
using P = ItemProc;

constexpr int32_t kAll = kAllPages;
constexpr int32_t kNone = kNoField;

// Rows for each kind, so the table below reads like the dialog's layout.
constexpr DialogItemRow check(int32_t id, int32_t page, SLRect r, const char* caption,
                               int32_t field) {
    return {id, page, K::CheckBox, r, caption, 0.0, 1.0, false, field, P::General};
}
constexpr DialogItemRow real(int32_t id, int32_t page, SLRect r, double lo, double hi,
                              int32_t field, P proc = P::General) {
    return {id, page, K::RealField, r, nullptr, lo, hi, false, field, proc};
}
constexpr DialogItemRow integer(int32_t id, int32_t page, SLRect r, double lo, double hi,
                                 int32_t field) {
    return {id, page, K::IntegerField, r, nullptr, lo, hi, false, field, P::General};
}
constexpr DialogItemRow swatchIndex(int32_t id, int32_t page, SLRect r, int32_t field) {
    return {id, page, K::IntegerField, r, nullptr, 0.0, 0.0, true, field, P::General};
}
constexpr DialogItemRow drag(int32_t id, int32_t page, SLRect r, int32_t field) {
    return {id, page, K::DragAdjustButton, r, nullptr, 0.0, 0.0, false, field, P::Drag};
}
constexpr DialogItemRow pageButton(int32_t id, SLRect r) {
    return {id, kAll, K::PageButton, r, nullptr, 0.0, 0.0, false, kNone, P::Page};
}
constexpr DialogItemRow text(int32_t id, int32_t page, SLRect r, const char* caption) {
    return {id, page, K::StaticText, r, caption, 0.0, 0.0, false, kNone, P::None};
}
constexpr DialogItemRow popup(int32_t id, int32_t page, SLRect r, int32_t field,
                               P proc = P::General) {
    return {id, page, K::Popup, r, nullptr, 0.0, 0.0, false, field, proc};
}
constexpr DialogItemRow button(int32_t id, SLRect r, const char* caption, P proc) {
    return {id, kAll, K::PushButton, r, caption, 0.0, 0.0, false, kNone, proc};
}

inline constexpr std::array<DialogItemRow, 81> kTable{{
    // Page 1, "Lines"
    check(61, 1, {10, 92, 179, 112}, "[L] Step distance (xy)", SL_FIELD(linkStep)),
    real(9, 1, {180, 92, 240, 112}, -1000, 1000, SL_FIELD(stepX)),
    drag(162, 1, {250, 92, 270, 112}, SL_FIELD(stepX)),
    real(10, 1, {280, 92, 340, 112}, -1000, 1000, SL_FIELD(stepY)),
    drag(163, 1, {350, 92, 370, 112}, SL_FIELD(stepY)),
    check(62, 1, {10, 114, 179, 134}, "[L] Width (min/max)", SL_FIELD(linkWidth)),
    real(7, 1, {180, 114, 240, 134}, 0, 100, SL_FIELD(widthMin)),
    drag(164, 1, {250, 114, 270, 134}, SL_FIELD(widthMin)),
    real(8, 1, {280, 114, 340, 134}, 0, 100, SL_FIELD(widthMax)),
    drag(165, 1, {350, 114, 370, 134}, SL_FIELD(widthMax)),
    text(104, 1, {10, 146, 179, 166}, "Line sets"),
    integer(5, 1, {180, 146, 240, 166}, 1, 700, SL_FIELD(lineSets)),
    drag(160, 1, {250, 146, 270, 166}, SL_FIELD(lineSets)),
    check(60, 1, {10, 180, 179, 200}, "[R] Angle", SL_FIELD(randomLineAngle)),
    real(6, 1, {180, 180, 240, 200}, 0, 360, SL_FIELD(lineAngle)),
    drag(166, 1, {250, 180, 270, 200}, SL_FIELD(lineAngle)),
    text(107, 1, {10, 202, 179, 222}, "Distance factor (xy%)"),
    real(11, 1, {180, 202, 240, 222}, 0, 300, SL_FIELD(distanceFactorX)),
    drag(167, 1, {250, 202, 270, 222}, SL_FIELD(distanceFactorX)),
    real(12, 1, {280, 202, 340, 222}, 0, 300, SL_FIELD(distanceFactorY)),
    drag(168, 1, {350, 202, 370, 222}, SL_FIELD(distanceFactorY)),
    text(108, 1, {10, 224, 179, 244}, "Curvature"),
    real(13, 1, {180, 224, 240, 244}, -350, 350, SL_FIELD(curvatureX)),
    real(14, 1, {280, 224, 340, 244}, -350, 350, SL_FIELD(curvatureY)),
    popup(46, 1, {10, 280, 179, 300}, SL_FIELD(stepMode), P::GeneralWhenFilled),
    real(4, kAll, {450, 295, 510, 315}, 1, 500, SL_FIELD(viewZoom), P::Zoom),
    // Page 2, "Apply"
    popup(41, 2, {10, 100, 170, 120}, SL_FIELD(lineColorMode)),
    swatchIndex(15, 2, {180, 100, 240, 120}, SL_FIELD(lineSwatchIndex)),
    integer(16, 2, {280, 100, 340, 120}, 0, 1000, SL_FIELD(lineColorSpan)),
    popup(47, 2, {10, 130, 170, 150}, SL_FIELD(patternMode)),
    popup(42, 2, {10, 160, 170, 180}, SL_FIELD(layoutMode)),
    popup(43, 2, {10, 190, 170, 210}, SL_FIELD(rotateMode)),
    real(30, 2, {180, 190, 240, 210}, -500, 2000, SL_FIELD(rotateCenterX)),
    drag(175, 2, {250, 190, 270, 210}, SL_FIELD(rotateCenterX)),
    real(31, 2, {280, 190, 340, 210}, -500, 2000, SL_FIELD(rotateCenterY)),
    drag(176, 2, {350, 190, 370, 210}, SL_FIELD(rotateCenterY)),
    // Page 3, "Shapes"
    check(64, 3, {10, 70, 179, 90}, "[L] Shape (minmax)", SL_FIELD(linkShapeSize)),
    real(17, 3, {180, 70, 240, 90}, 0, 1000, SL_FIELD(shapeSizeMin)),
    drag(169, 3, {250, 70, 270, 90}, SL_FIELD(shapeSizeMin)),
    real(18, 3, {280, 70, 340, 90}, 0, 1000, SL_FIELD(shapeSizeMax)),
    drag(170, 3, {350, 70, 370, 90}, SL_FIELD(shapeSizeMax)),
    swatchIndex(21, 3, {180, 100, 240, 120}, SL_FIELD(shapeFillSwatchIndex)),
    integer(22, 3, {280, 100, 340, 120}, 0, 1000, SL_FIELD(shapeFillColorSpan)),
    popup(45, 3, {10, 100, 170, 120}, SL_FIELD(shapeFillColorMode)),
    swatchIndex(19, 3, {180, 130, 240, 150}, SL_FIELD(shapeStrokeSwatchIndex)),
    integer(20, 3, {280, 130, 340, 150}, 0, 1000, SL_FIELD(shapeStrokeColorSpan)),
    popup(40, 3, {10, 130, 170, 150}, SL_FIELD(shapeStrokeColorMode)),
    check(63, 3, {10, 160, 179, 180}, "[L] Stroke (minmax)", SL_FIELD(linkStroke)),
    real(23, 3, {180, 160, 240, 180}, 0, 100, SL_FIELD(strokeMin)),
    drag(171, 3, {250, 160, 270, 180}, SL_FIELD(strokeMin)),
    real(24, 3, {280, 160, 340, 180}, 0, 100, SL_FIELD(strokeMax)),
    drag(172, 3, {350, 160, 370, 180}, SL_FIELD(strokeMax)),
    text(111, 3, {10, 182, 179, 202}, "Shape position jitter (xy)"),
    real(25, 3, {180, 182, 240, 202}, -100, 100, SL_FIELD(shapeJitterX)),
    real(26, 3, {280, 182, 340, 202}, -100, 100, SL_FIELD(shapeJitterY)),
    text(112, 3, {10, 204, 179, 224}, "Radius factor (%)"),
    real(27, 3, {180, 204, 240, 224}, -1000, 1000, SL_FIELD(radiusFactor)),
    drag(173, 3, {250, 204, 270, 224}, SL_FIELD(radiusFactor)),
    check(65, 3, {10, 226, 179, 246}, "[R] Angle (o)", SL_FIELD(randomShapeAngle)),
    real(28, 3, {180, 226, 240, 246}, 0, 360, SL_FIELD(shapeAngle)),
    drag(174, 3, {250, 226, 270, 246}, SL_FIELD(shapeAngle)),
    text(114, 3, {10, 248, 179, 268}, "Scale (%)"),
    real(29, 3, {180, 248, 240, 268}, 1, 700, SL_FIELD(shapeScale)),
    popup(44, 3, {10, 300, 170, 320}, SL_FIELD(shapeKind), P::GeneralWhenFilled),
    // Page 4, "Settings"
    check(69, 4, {10, 87, 300, 101}, "Opacity [R]", SL_FIELD(randomOpacity)),
    check(66, 4, {10, 104, 300, 118}, "Start [R] otherwise view center", SL_FIELD(startAtRandom)),
    check(67, 4, {10, 121, 300, 135}, "Lines fill visible", SL_FIELD(linesFillVisible)),
    check(68, 4, {10, 138, 300, 152}, "Delete (continuous) line", SL_FIELD(deleteContinuousLine)),
    // Always visible
    popup(83, kAll, {440, 242, 520, 262}, SL_FIELD(presetIndex), P::Presets),
    button(2, {440, 40, 520, 60}, "Cancel", P::None),
    button(80, {440, 70, 520, 90}, "Shuffle", P::General),
    button(81, {440, 100, 520, 120}, "Tumble", P::Tumble),
    check(3, kAll, {440, 130, 520, 144}, "Preview", SL_FIELD(preview)),
    pageButton(90, {10, 5, 60, 35}),
    pageButton(91, {80, 5, 130, 35}),
    pageButton(92, {150, 5, 200, 35}),
    pageButton(93, {220, 5, 270, 35}),
    text(95, kAll, {16, 40, 79, 55}, "Lines"),
    text(96, kAll, {83, 40, 149, 55}, "Apply"),
    text(97, kAll, {153, 40, 220, 55}, "Shapes"),
    text(98, kAll, {223, 40, 279, 55}, "Settings"),
}};

// A missing row would be zero-filled by the array; every real row has a non-zero number.
constexpr bool everyRowFilled() {
    for (const DialogItemRow& row : kTable) {
        if (row.id == 0) return false;
    }
    return true;
}
static_assert(everyRowFilled(), "the item table must hold 81 rows");

}  // namespace item_rows

// The 81 rows, in creation order.
inline constexpr const std::array<DialogItemRow, 81>& kDialogItems = item_rows::kTable;

}  // namespace stormlace
