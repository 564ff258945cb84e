// The sixteen drag-adjust buttons: the pointer's place over the document sets the value of
// the field beside the button.
#pragma once

#include <cstdint>
#include <span>

#include "sl_sdk.h"

namespace stormlace {

struct DragAdjustRow {
    enum class Rule : int32_t {
        Horizontal, // value = interpolation of a and b by the pointer's x fraction
        Vertical,   // the same by the y fraction
        Angle,      // direction of the pointer seen from the view centre, degrees
    };
    int32_t button;
    int32_t valueItem;
    int32_t field;     // offset in FilterParams
    bool integer;      // the value is cut toward zero and set as an integer
    Rule rule;
    SLReal a;          // value at fraction 0
    SLReal b;          // value at fraction 1
};

// The rows in the order a button is matched against them.
std::span<const DragAdjustRow> dragAdjustRows();

// Track procedure of the drag-adjust buttons; acts only while bit 0x20 of the current
// event's modifiers is set, then refreshes the dialog. Always answers true.
SLBool SLAPI dragAdjustProc(SLItemRef item, SLTrackerRef tracker);

}  // namespace stormlace
