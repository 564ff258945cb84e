/*
 * Copies a settings record into the dialog through one table that pairs item numbers with record
 * fields. writeAllItems walks the table from top to bottom and hands each row to
 * writeRecordIntoItem, while writtenItems lets other code read the same rows. A setting therefore
 * joins both by gaining a row here.
 */
#include "presets/write_all_items.h"

#include <array>

namespace stormlace {

namespace {

using V = ValueKind;

// Each row holds the item number, the kind of value and the record field. Row order is the write
// order and does not follow item numbers: item 6 comes after item 8. The size must grow with the
// rows: too many rows fail to compile, while too few leave zero-filled entries at the end.
constexpr std::array<ItemField, 46> kWritten{{
    {3, V::Boolean, SL_FIELD(preview)},
    {5, V::Integer, SL_FIELD(lineSets)},
    {7, V::Real, SL_FIELD(widthMin)},
    {8, V::Real, SL_FIELD(widthMax)},
    {6, V::Real, SL_FIELD(lineAngle)},
    {9, V::Real, SL_FIELD(stepX)},
    {10, V::Real, SL_FIELD(stepY)},
    {11, V::Real, SL_FIELD(distanceFactorX)},
    {12, V::Real, SL_FIELD(distanceFactorY)},
    {13, V::Real, SL_FIELD(curvatureX)},
    {14, V::Real, SL_FIELD(curvatureY)},
    {17, V::Real, SL_FIELD(shapeSizeMin)},
    {18, V::Real, SL_FIELD(shapeSizeMax)},
    {25, V::Real, SL_FIELD(shapeJitterX)},
    {26, V::Real, SL_FIELD(shapeJitterY)},
    {28, V::Real, SL_FIELD(shapeAngle)},
    {29, V::Real, SL_FIELD(shapeScale)},
    {27, V::Real, SL_FIELD(radiusFactor)},
    {30, V::Real, SL_FIELD(rotateCenterX)},
    {31, V::Real, SL_FIELD(rotateCenterY)},
    {60, V::Boolean, SL_FIELD(randomLineAngle)},
    {69, V::Boolean, SL_FIELD(randomOpacity)},
    {61, V::Boolean, SL_FIELD(linkStep)},
    {64, V::Boolean, SL_FIELD(linkShapeSize)},
    {62, V::Boolean, SL_FIELD(linkWidth)},
    {63, V::Boolean, SL_FIELD(linkStroke)},
    {67, V::Boolean, SL_FIELD(linesFillVisible)},
    {68, V::Boolean, SL_FIELD(deleteContinuousLine)},
    {65, V::Boolean, SL_FIELD(randomShapeAngle)},
    {66, V::Boolean, SL_FIELD(startAtRandom)},
    {41, V::Popup, SL_FIELD(lineColorMode)},
    {15, V::Integer, SL_FIELD(lineSwatchIndex)},
    {16, V::Integer, SL_FIELD(lineColorSpan)},
    {40, V::Popup, SL_FIELD(shapeStrokeColorMode)},
    {19, V::Integer, SL_FIELD(shapeStrokeSwatchIndex)},
    {20, V::Integer, SL_FIELD(shapeStrokeColorSpan)},
    {45, V::Popup, SL_FIELD(shapeFillColorMode)},
    {21, V::Integer, SL_FIELD(shapeFillSwatchIndex)},
    {22, V::Integer, SL_FIELD(shapeFillColorSpan)},
    {23, V::Real, SL_FIELD(strokeMin)},
    {24, V::Real, SL_FIELD(strokeMax)},
    {46, V::Popup, SL_FIELD(stepMode)},
    {47, V::Popup, SL_FIELD(patternMode)},
    {44, V::Popup, SL_FIELD(shapeKind)},
    {42, V::Popup, SL_FIELD(layoutMode)},
    {43, V::Popup, SL_FIELD(rotateMode)},
}};
static_assert(everyItemNamed(kWritten));

}  // namespace

// The span views the constant table itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const ItemField> writtenItems() { return kWritten; }

// Writes every row whether or not its value changed; a record with lineSets 200 puts 200 into item
// 5.
void writeAllItems(SLDialogRef dialog, const FilterParams& record) {
    for (const ItemField& field : kWritten) writeRecordIntoItem(dialog, record, field);
}

}  // namespace stormlace
