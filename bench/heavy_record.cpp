/*
 * Builds the heavy record by applying a fixed list of name=value changes, in order, to a copy of
 * the dialog's defaults.
 */
#include "heavy_record.h"

#include "session/record_edits.h"

namespace stormlace::bench {

namespace {

const char* const kHeavyChanges[] = {
    "lineSets=700",         "shapeKind=26",           "patternMode=1",     "lineColorMode=3",
    "shapeFillColorMode=4", "shapeStrokeColorMode=1", "randomOpacity=1",   "curvatureX=50",
    "curvatureY=-50",       "lineAngle=30",           "randomLineAngle=1", "shapeAngle=45",
    "randomShapeAngle=1",
};

}  // namespace

sl::host::SessionResult<FilterParams> heavyRecord(const sl::host::LiveDialog& dialog) {
    FilterParams record = dialog.defaults();
    for (const char* change : kHeavyChanges) {
        // The first change refused ends the loop with its error, so a partly changed record never
        // reaches the caller.
        if (auto applied = sl::host::applyAssignment(record, change, dialog); !applied)
            return applied.failure();
    }
    return record;
}

}  // namespace stormlace::bench
