/*
 * Sizes parallel work by processors, tasks and estimated painting cost.
 */
#include "platform/thread_policy.h"

#include <algorithm>

#include "platform/usable_cpus.h"

namespace sl::host {

int workersFor(int tasks) { return std::clamp(usableCpus(), 1, std::max(tasks, 1)); }

int paintingThreads(int bands, int width, int height, size_t objects) {
    const double work = static_cast<double>(width) * static_cast<double>(height) +
                        kObjectWeight * static_cast<double>(objects);
    // 612 x 792 pixels with 90 objects weigh 484,704 + 270,000 = 754,704, so one thread paints.
    if (work < kParallelPaintWork) return 1;
    return workersFor(bands);
}

}  // namespace sl::host
