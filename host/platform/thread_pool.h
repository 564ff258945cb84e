// The process's painting and compression threads, started once and kept: starting a dozen
// threads for every frame or export costs about a millisecond before the last one works, and
// a canvas frame would start two sets of them. `run` lends idle threads to a job; the calling
// thread always works on its own job too and never waits for a thread that has not taken part,
// so a job finishes even when every pool thread is busy elsewhere (a job started from inside
// another job) or the pool has none (a process forked from one that had them).
#pragma once

#include <functional>

namespace sl::host {

class ThreadPool {
public:
    // The process's pool: one thread fewer than the processors the process may use
    // (thread_policy.h), the caller being the last. Never destroyed: its threads wait until
    // the process ends.
    static ThreadPool& shared();

    // Calls work() on the calling thread and on up to `helpers` idle pool threads at once, and
    // returns when every call has returned. work() takes its tasks from a counter of its own,
    // so it does whatever the others leave; it must not throw.
    void run(int helpers, const std::function<void()>& work);

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

private:
    explicit ThreadPool(int threads);
    ~ThreadPool() = default;
    struct State;
    State* state_;  // shared with the threads for the process's lifetime
};

}  // namespace sl::host
