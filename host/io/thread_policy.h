// How many threads (or worker processes) the host's parallel work runs on: the one policy of
// PNG export, the studio canvas and the tool's batches. Never more than the processors the
// process may use (its CPU affinity, usable_cpus.h: `taskset -c 0,1` gives two, whatever the
// machine has) nor than there are tasks; one for a picture too small to pay for threads.
#pragma once

#include <cstddef>

namespace sl::host::io {

// Workers for `tasks` independent tasks: one per usable processor, at most one per task, at
// least 1.
int workersFor(int tasks);

// Threads that paint `bands` bands of a `width` x `height` image of `objects` drawn objects.
// Below kParallelPaintWork (pixels plus objects weighed as pixels) one thread paints every band:
// starting threads and painting long paths again in each band cost more than they save there
// (bench/png_threads_bench.cpp measures where that changes). Above it, workersFor(bands).
int paintingThreads(int bands, int width, int height, size_t objects);

// The weight of one drawn object against one pixel in that estimate, and the estimate above
// which threads pay, both measured with bench/png_threads_bench.cpp.
inline constexpr double kObjectWeight = 400.0;
inline constexpr double kParallelPaintWork = 2.0e6;

}  // namespace sl::host::io
