// The parameter dialog's 81 items as data: one row per item in creation order. The table is
// visible to the compiler wherever it is included, so the tables that pair items with record
// words (read-back, write-back, drag-adjust, popups) are derived from it at compile time
// instead of repeating each item's kind and field. A row that shows a record field is made
// from the field (record/record_fields.h): its item number and word kind come from the
// record's field list, so the table cannot tie a field to another item or kind than the list.
#pragma once

#include <array>

#include "dialog/dialog_items.h"
#include "record/line_set_count.h"
#include "record/record_fields.h"

namespace stormlace {

// The row makers and the table itself; everything else reads the table as kDialogItems.
namespace item_rows {

namespace f = fields;
using K = ItemKind;
using P = ItemProc;

constexpr int32_t kAll = kAllPages;
constexpr int32_t kNone = kNoField;

// The item number of a field the list ties to an item with a word of `kind`. Evaluated at
// compile time only: any other field stops the build.
constexpr int32_t itemShowing(const RecordField& field, SLParamKind kind) {
    if (field.item == kNoItem) throw "the record's field list gives this field no item";
    if (field.kind != kind) throw "the item cannot show the field's kind of word";
    return field.item;
}

// Rows for each kind, so the table below reads like the dialog's layout.
constexpr DialogItemRow check(const RecordField& field, int32_t page, SLRect r,
                              const char* caption) {
    return {itemShowing(field, SL_PARAM_FLAG),
            page,
            K::CheckBox,
            r,
            caption,
            0.0,
            1.0,
            false,
            field.offset,
            P::General};
}
constexpr DialogItemRow real(const RecordField& field, int32_t page, SLRect r, double lo, double hi,
                             P proc = P::General) {
    return {itemShowing(field, SL_PARAM_REAL),
            page,
            K::RealField,
            r,
            nullptr,
            lo,
            hi,
            false,
            field.offset,
            proc};
}
constexpr DialogItemRow integer(const RecordField& field, int32_t page, SLRect r, double lo,
                                double hi) {
    return {itemShowing(field, SL_PARAM_INT),
            page,
            K::IntegerField,
            r,
            nullptr,
            lo,
            hi,
            false,
            field.offset,
            P::General};
}
constexpr DialogItemRow swatchIndex(const RecordField& field, int32_t page, SLRect r) {
    return {itemShowing(field, SL_PARAM_INT),
            page,
            K::IntegerField,
            r,
            nullptr,
            0.0,
            0.0,
            true,
            field.offset,
            P::General};
}
constexpr DialogItemRow popup(const RecordField& field, int32_t page, SLRect r,
                              P proc = P::General) {
    return {itemShowing(field, SL_PARAM_INT),
            page,
            K::Popup,
            r,
            nullptr,
            0.0,
            0.0,
            false,
            field.offset,
            proc};
}
// A drag-adjust button names the field it adjusts; its own number is the dialog's.
constexpr DialogItemRow drag(int32_t id, int32_t page, SLRect r, const RecordField& field) {
    return {id, page, K::DragAdjustButton, r, nullptr, 0.0, 0.0, false, field.offset, P::Drag};
}
constexpr DialogItemRow pageButton(int32_t id, SLRect r) {
    return {id, kAll, K::PageButton, r, nullptr, 0.0, 0.0, false, kNone, P::Page};
}
constexpr DialogItemRow text(int32_t id, int32_t page, SLRect r, const char* caption) {
    return {id, page, K::StaticText, r, caption, 0.0, 0.0, false, kNone, P::None};
}
constexpr DialogItemRow button(int32_t id, SLRect r, const char* caption, P proc) {
    return {id, kAll, K::PushButton, r, caption, 0.0, 0.0, false, kNone, proc};
}

// clang-format off
inline constexpr std::array<DialogItemRow, 81> kTable{{
    // Page 1, "Lines"
    check(f::linkStep, 1, {10, 92, 179, 112}, "[L] Step distance (xy)"),
    real(f::stepX, 1, {180, 92, 240, 112}, -1000, 1000),
    drag(162, 1, {250, 92, 270, 112}, f::stepX),
    real(f::stepY, 1, {280, 92, 340, 112}, -1000, 1000),
    drag(163, 1, {350, 92, 370, 112}, f::stepY),
    check(f::linkWidth, 1, {10, 114, 179, 134}, "[L] Width (min/max)"),
    real(f::widthMin, 1, {180, 114, 240, 134}, 0, 100),
    drag(164, 1, {250, 114, 270, 134}, f::widthMin),
    real(f::widthMax, 1, {280, 114, 340, 134}, 0, 100),
    drag(165, 1, {350, 114, 370, 134}, f::widthMax),
    text(104, 1, {10, 146, 179, 166}, "Line sets"),
    integer(f::lineSets, 1, {180, 146, 240, 166}, 1, kMaxLineSets),
    drag(160, 1, {250, 146, 270, 166}, f::lineSets),
    check(f::randomLineAngle, 1, {10, 180, 179, 200}, "[R] Angle"),
    real(f::lineAngle, 1, {180, 180, 240, 200}, 0, 360),
    drag(166, 1, {250, 180, 270, 200}, f::lineAngle),
    text(107, 1, {10, 202, 179, 222}, "Distance factor (xy%)"),
    real(f::distanceFactorX, 1, {180, 202, 240, 222}, 0, 300),
    drag(167, 1, {250, 202, 270, 222}, f::distanceFactorX),
    real(f::distanceFactorY, 1, {280, 202, 340, 222}, 0, 300),
    drag(168, 1, {350, 202, 370, 222}, f::distanceFactorY),
    text(108, 1, {10, 224, 179, 244}, "Curvature"),
    real(f::curvatureX, 1, {180, 224, 240, 244}, -350, 350),
    real(f::curvatureY, 1, {280, 224, 340, 244}, -350, 350),
    popup(f::stepMode, 1, {10, 280, 179, 300}, P::GeneralWhenFilled),
    real(f::viewZoom, kAll, {450, 295, 510, 315}, 1, 500, P::Zoom),
    // Page 2, "Apply"
    popup(f::lineColorMode, 2, {10, 100, 170, 120}),
    swatchIndex(f::lineSwatchIndex, 2, {180, 100, 240, 120}),
    integer(f::lineColorSpan, 2, {280, 100, 340, 120}, 0, 1000),
    popup(f::patternMode, 2, {10, 130, 170, 150}),
    popup(f::layoutMode, 2, {10, 160, 170, 180}),
    popup(f::rotateMode, 2, {10, 190, 170, 210}),
    real(f::rotateCenterX, 2, {180, 190, 240, 210}, -500, 2000),
    drag(175, 2, {250, 190, 270, 210}, f::rotateCenterX),
    real(f::rotateCenterY, 2, {280, 190, 340, 210}, -500, 2000),
    drag(176, 2, {350, 190, 370, 210}, f::rotateCenterY),
    // Page 3, "Shapes"
    check(f::linkShapeSize, 3, {10, 70, 179, 90}, "[L] Shape (minmax)"),
    real(f::shapeSizeMin, 3, {180, 70, 240, 90}, 0, 1000),
    drag(169, 3, {250, 70, 270, 90}, f::shapeSizeMin),
    real(f::shapeSizeMax, 3, {280, 70, 340, 90}, 0, 1000),
    drag(170, 3, {350, 70, 370, 90}, f::shapeSizeMax),
    swatchIndex(f::shapeFillSwatchIndex, 3, {180, 100, 240, 120}),
    integer(f::shapeFillColorSpan, 3, {280, 100, 340, 120}, 0, 1000),
    popup(f::shapeFillColorMode, 3, {10, 100, 170, 120}),
    swatchIndex(f::shapeStrokeSwatchIndex, 3, {180, 130, 240, 150}),
    integer(f::shapeStrokeColorSpan, 3, {280, 130, 340, 150}, 0, 1000),
    popup(f::shapeStrokeColorMode, 3, {10, 130, 170, 150}),
    check(f::linkStroke, 3, {10, 160, 179, 180}, "[L] Stroke (minmax)"),
    real(f::strokeMin, 3, {180, 160, 240, 180}, 0, 100),
    drag(171, 3, {250, 160, 270, 180}, f::strokeMin),
    real(f::strokeMax, 3, {280, 160, 340, 180}, 0, 100),
    drag(172, 3, {350, 160, 370, 180}, f::strokeMax),
    text(111, 3, {10, 182, 179, 202}, "Shape position jitter (xy)"),
    real(f::shapeJitterX, 3, {180, 182, 240, 202}, -100, 100),
    real(f::shapeJitterY, 3, {280, 182, 340, 202}, -100, 100),
    text(112, 3, {10, 204, 179, 224}, "Radius factor (%)"),
    real(f::radiusFactor, 3, {180, 204, 240, 224}, -1000, 1000),
    drag(173, 3, {250, 204, 270, 224}, f::radiusFactor),
    check(f::randomShapeAngle, 3, {10, 226, 179, 246}, "[R] Angle (o)"),
    real(f::shapeAngle, 3, {180, 226, 240, 246}, 0, 360),
    drag(174, 3, {250, 226, 270, 246}, f::shapeAngle),
    text(114, 3, {10, 248, 179, 268}, "Scale (%)"),
    real(f::shapeScale, 3, {180, 248, 240, 268}, 1, 700),
    popup(f::shapeKind, 3, {10, 300, 170, 320}, P::GeneralWhenFilled),
    // Page 4, "Settings"
    check(f::randomOpacity, 4, {10, 87, 300, 101}, "Opacity [R]"),
    check(f::startAtRandom, 4, {10, 104, 300, 118}, "Start [R] otherwise view center"),
    check(f::linesFillVisible, 4, {10, 121, 300, 135}, "Lines fill visible"),
    check(f::deleteContinuousLine, 4, {10, 138, 300, 152}, "Delete (continuous) line"),
    // Always visible
    popup(f::presetIndex, kAll, {440, 242, 520, 262}, P::Presets),
    button(2, {440, 40, 520, 60}, "Cancel", P::None),
    button(80, {440, 70, 520, 90}, "Shuffle", P::General),
    button(81, {440, 100, 520, 120}, "Tumble", P::Tumble),
    check(f::preview, kAll, {440, 130, 520, 144}, "Preview"),
    pageButton(90, {10, 5, 60, 35}),
    pageButton(91, {80, 5, 130, 35}),
    pageButton(92, {150, 5, 200, 35}),
    pageButton(93, {220, 5, 270, 35}),
    text(95, kAll, {16, 40, 79, 55}, "Lines"),
    text(96, kAll, {83, 40, 149, 55}, "Apply"),
    text(97, kAll, {153, 40, 220, 55}, "Shapes"),
    text(98, kAll, {223, 40, 279, 55}, "Settings"),
}};
// clang-format on

// A missing row would be zero-filled by the array; every real row has a non-zero number.
constexpr bool everyRowFilled() {
    for (const DialogItemRow& row : kTable) {
        if (row.id == 0) return false;
    }
    return true;
}
static_assert(everyRowFilled(), "the item table must hold 81 rows");

// The dialog shows every field the list ties to an item, each in exactly one row of its own
// item, and no two rows share a number.
constexpr bool everyListedFieldShownOnce() {
    for (const RecordField& field : kRecordFields) {
        if (field.item == kNoItem) continue;
        int32_t shown = 0;
        for (const DialogItemRow& row : kTable) {
            if (row.id == field.item && row.field == field.offset) ++shown;
        }
        if (shown != 1) return false;
    }
    for (size_t i = 0; i < kTable.size(); ++i) {
        for (size_t j = i + 1; j < kTable.size(); ++j) {
            if (kTable[i].id == kTable[j].id) return false;
        }
    }
    return true;
}
static_assert(everyListedFieldShownOnce(), "the item table must show each listed field once");

}  // namespace item_rows

// The 81 rows, in creation order.
inline constexpr const std::array<DialogItemRow, 81>& kDialogItems = item_rows::kTable;

}  // namespace stormlace
