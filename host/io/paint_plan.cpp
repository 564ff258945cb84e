/*
 * Splits an image into horizontal bands and its items into groups, using only the image size and
 * the two counts.
 */
#include "io/paint_plan.h"

#include <algorithm>

namespace sl::host::io {

PaintPlan PaintPlan::forImage(int width, int height, size_t objects, size_t items) {
    PaintPlan plan;
    height = std::max(height, 1);
    const int mostBands = std::max(height / kMinBandRows, 1);
    // Never more groups than items, and the clamp below gives at least one.
    const size_t byObjects = std::min(objects / kObjectsPerGroup, items);
    plan.groups = static_cast<int>(std::clamp<size_t>(byObjects, 1, kMaxGroups));
    if (plan.groups == 1) {
        plan.bands = std::min(mostBands, kMaxBands);
    } else {
        const size_t imageBytes =
            static_cast<size_t>(std::max(width, 1)) * static_cast<size_t>(height) * 4;
        const size_t bySize = (imageBytes + kLayerBytes - 1) / kLayerBytes;
        plan.bands = static_cast<int>(std::min<size_t>(std::max<size_t>(bySize, kGroupedBands),
                                                       static_cast<size_t>(mostBands)));
    }
    // Rounds up so the bands cover every row: 100 rows in 3 bands gives 34, 34 and 32.
    plan.rowsPerBand = (height + plan.bands - 1) / plan.bands;
    return plan;
}

}  // namespace sl::host::io
