// Runs a fixed number of independent tasks on a few threads. The tasks are numbered
// 0..count-1 and taken in order from a shared counter, so a slow task does not hold up the
// ones after it. The number of tasks is the caller's choice (and may decide the result, e.g.
// the bands of an image); the number of threads (thread_policy.h) only decides how fast it
// comes.
#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "io/thread_policy.h"

namespace sl::host::io {

// Calls task(i) for every i in [0, count) on `threads` threads (at most one per task), the
// calling thread taking part. An exception from a task (std::bad_alloc above all) stops the
// tasks not yet started and is rethrown here once every thread has finished; it never escapes
// a worker thread.
template <class Task>
void runInParallel(int count, int threads, Task&& task) {
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                task(i);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure) failure = std::current_exception();
                next = count;
            }
        }
    };
    std::vector<std::thread> workers;
    threads = std::clamp(threads, 1, std::max(count, 1));
    try {
        workers.reserve(static_cast<size_t>(threads));
        for (int i = 1; i < threads; ++i) workers.emplace_back(work);
    } catch (const std::exception&) {
        // Fewer helpers (no threads or no memory for them): the tasks still all run.
    }
    work();
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);
}

// The same on workersFor(count) threads.
template <class Task>
void runInParallel(int count, Task&& task) {
    runInParallel(count, workersFor(count), std::forward<Task>(task));
}

}  // namespace sl::host::io
