// The process's thread pool under runInParallel: every task runs once whatever the threads,
// jobs started from inside jobs and from several threads at once finish, and a failing task
// is reported without losing the pool.
#include "platform/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

#include "platform/parallel.h"
#include "support/web_skips.h"

namespace sl::host {
namespace {

// Counts how often each task ran.
struct Tally {
    explicit Tally(int count) : runs(static_cast<size_t>(count)) {}
    std::vector<std::atomic<int>> runs;
    bool eachOnce() const {
        for (const auto& r : runs)
            if (r.load() != 1) return false;
        return true;
    }
};

TEST(ThreadPool, EveryTaskRunsOnceWhateverTheThreads) {
    const struct {
        int count, threads;
    } cases[] = {{0, 4}, {1, 1}, {1, 8}, {5, 1}, {5, 64}, {100, 3}, {1000, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " tasks on " << c.threads << " threads");
        Tally tally(c.count);
        runInParallel(c.count, c.threads, [&](int i) { ++tally.runs[static_cast<size_t>(i)]; });
        EXPECT_TRUE(tally.eachOnce());
    }
}

TEST(ThreadPool, JobsStartedInsideJobsAndFromSeveralThreadsFinish) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("the test starts threads of its own, and there are none");
    // Every pool thread busy with an outer task that starts jobs of its own: the inner jobs
    // must not wait for threads that will never come.
    constexpr int kOuter = 32, kInner = 50;
    Tally tally(kOuter * kInner);
    runInParallel(kOuter, 16, [&](int outer) {
        runInParallel(kInner, 16, [&](int inner) {
            ++tally.runs[static_cast<size_t>(outer * kInner + inner)];
        });
    });
    EXPECT_TRUE(tally.eachOnce());

    constexpr int kCallers = 6, kTasks = 200;
    Tally shared(kCallers * kTasks);
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&shared, c] {
            runInParallel(kTasks, 8,
                          [&](int i) { ++shared.runs[static_cast<size_t>(c * kTasks + i)]; });
        });
    }
    for (std::thread& caller : callers) caller.join();
    EXPECT_TRUE(shared.eachOnce());
}

TEST(ThreadPool, AFailingTaskIsRethrownAndThePoolWorksOn) {
    std::atomic<int> ran{0};
    EXPECT_THROW(runInParallel(64, 8,
                               [&](int i) {
                                   ++ran;
                                   if (i == 3) throw std::bad_alloc();
                               }),
                 std::bad_alloc);
    EXPECT_GE(ran.load(), 1);
    Tally tally(64);
    runInParallel(64, 8, [&](int i) { ++tally.runs[static_cast<size_t>(i)]; });
    EXPECT_TRUE(tally.eachOnce());
}

}  // namespace
}  // namespace sl::host
