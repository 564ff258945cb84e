// Runs a fixed number of independent tasks on a few threads. The tasks are numbered
// 0..count-1 and taken in order from a shared counter, so a slow task does not hold up the
// ones after it. The number of tasks is the caller's choice (and may decide the result, e.g.
// the bands of an image); the number of threads (thread_policy.h) only decides how fast it
// comes.
#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>

#include "platform/thread_policy.h"
#include "platform/thread_pool.h"

namespace sl::host {

// Calls task(i) for every i in [0, count) on `threads` threads (at most one per task): the
// calling thread and idle threads of the process's pool (thread_pool.h). An exception from a task
// (std::bad_alloc above all) stops the tasks not yet started and is rethrown here once every thread
// has finished; it never escapes a worker thread.
template <class Task>
void runInParallel(int count, int threads, Task&& task) {
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const std::function<void()> work = [&] {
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
    threads = std::clamp(threads, 1, std::max(count, 1));
    if (threads == 1) {
        work();
    } else {
        ThreadPool::shared().run(threads - 1, work);
    }
    if (failure) std::rethrow_exception(failure);
}

// The same on workersFor(count) threads.
template <class Task>
void runInParallel(int count, Task&& task) {
    runInParallel(count, workersFor(count), std::forward<Task>(task));
}

}  // namespace sl::host
