#include "dialog/write_all_items.h"

#include "dialog/item_fields.h"

namespace stormlace {

namespace {

// Every item that shows a setting, in the order it is written. The view zoom field and the
// presets popup are not among them.
constexpr auto kWritten = itemFields({
    3,  5,  7,  8,  6,  9,  10, 11, 12, 13, 14, 17, 18,  // preview, line values, shape sizes
    25, 26, 28, 29, 27, 30, 31,              // jitter, shape angle and scale, radius, centre
    60, 69, 61, 64, 62, 63, 67, 68, 65, 66,  // check boxes
    41, 15, 16, 40, 19, 20, 45, 21, 22,      // colour modes, each with its swatch and amount
    23, 24,                                  // stroke
    46, 47, 44, 42, 43,                      // step, pattern, shape, layout, rotation modes
});

}  // namespace

void writeAllItems(SLDialogRef dialog, const FilterParams& record) {
    for (const ItemField& field : kWritten) writeRecordIntoItem(dialog, record, field);
}

}  // namespace stormlace
