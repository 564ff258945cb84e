#include "render/paint_plan.h"

#include <algorithm>

namespace sl::host {

PaintPlan PaintPlan::forImage(int width, int height, size_t objects, size_t items) {
    PaintPlan plan;
    height = std::max(height, 1);
    const int mostBands = std::max(height / kMinBandRows, 1);
    const int alone = std::min(mostBands, kMaxBands);  // the bands of one group
    const size_t byObjects = std::min(objects / kObjectsPerGroup, items);
    const size_t imageBytes =
        static_cast<size_t>(std::max(width, 1)) * static_cast<size_t>(height) * 4;
    const int grouped = static_cast<int>(std::min<size_t>(
        std::max<size_t>((imageBytes + kLayerBytes - 1) / kLayerBytes, kGroupedBands),
        static_cast<size_t>(mostBands)));
    // Groups pay for their layers by sparing bands: with no more than half as many, each path
    // is stroked half as often or less.
    if (byObjects >= 2 && 2 * grouped <= alone) {
        plan.groups = static_cast<int>(std::min<size_t>(byObjects, kMaxGroups));
        plan.bands = grouped;
    } else {
        plan.bands = alone;
    }
    plan.rowsPerBand = (height + plan.bands - 1) / plan.bands;
    return plan;
}

}  // namespace sl::host
