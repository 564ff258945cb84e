// How many threads (or worker processes) the host's parallel work runs on: the one policy of
// PNG export, the studio canvas and the tool's batches. Never more than the processors the
// process may use (its CPU affinity, usable_cpus.h: `taskset -c 0,1` gives two, whatever the
// machine has) nor than there are tasks; one for a picture too small to pay for threads.
#pragma once

#include <cstddef>

namespace sl::host {

// Workers for `tasks` independent tasks: one per usable processor, at most one per task, at
// least 1.
int workersFor(int tasks);

// Threads that paint `bands` bands of a `width` x `height` image of `objects` objects. Below
// kParallelPaintWork (pixels plus objects weighed as pixels) one thread paints every band:
// there the threads would save a few milliseconds, less than the tool takes to start, for
// several times the processor time (each band paints again every long path that crosses it).
// Above it, workersFor(bands).
int paintingThreads(int bands, int width, int height, size_t objects);

// Measured with bench/png_threads_bench.cpp on one thread: an object of the heavy record costs
// about 46 us to paint, a pixel about 15 ns (PNG compression included), so an object weighs
// as 3,000 pixels; threads start to pay above about 15 ms of one thread's work (the default
// record's 90 objects at 612 x 792 take 10 ms on one thread and 6 ms on 15; at 1224 x 1584,
// 32 ms on one and 12 ms on 15).
inline constexpr double kObjectWeight = 3000.0;
inline constexpr double kParallelPaintWork = 1.0e6;

}  // namespace sl::host
