#include "platform/thread_pool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/thread_policy.h"

namespace sl::host {

namespace {

// One job: the work and how many more pool threads it wants and has.
struct Job {
    const std::function<void()>* work = nullptr;
    int wanted = 0;  // pool threads it may still take
    int active = 0;  // pool threads working on it now
};

}  // namespace

struct ThreadPool::State {
    std::mutex lock;
    std::condition_variable jobs;  // a job wants threads
    std::condition_variable done;  // a pool thread left a job
    std::deque<Job*> open;         // jobs that still want threads, oldest first

    void serve() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            jobs.wait(hold, [this] { return !open.empty(); });
            Job* job = open.front();
            if (--job->wanted == 0) open.pop_front();
            ++job->active;
            hold.unlock();
            (*job->work)();
            hold.lock();
            if (--job->active == 0) done.notify_all();
        }
    }
};

ThreadPool::ThreadPool(int threads) : state_(new State) {
    for (int i = 0; i < threads; ++i) {
        try {
            std::thread([state = state_] { state->serve(); }).detach();
        } catch (const std::system_error&) {
            break;  // fewer threads: the callers do more of the work themselves
        }
    }
}

ThreadPool& ThreadPool::shared() {
    static ThreadPool* pool = new ThreadPool(workersFor(1 << 20) - 1);
    return *pool;
}

void ThreadPool::run(int helpers, const std::function<void()>& work) {
    Job job;
    job.work = &work;
    if (helpers > 0) {
        const std::lock_guard<std::mutex> hold(state_->lock);
        job.wanted = helpers;
        state_->open.push_back(&job);
    }
    if (helpers > 1) {
        state_->jobs.notify_all();
    } else if (helpers == 1) {
        state_->jobs.notify_one();
    }
    work();
    // No thread joins the job after this; wait for those that did.
    std::unique_lock<std::mutex> hold(state_->lock);
    if (job.wanted > 0) {
        for (auto it = state_->open.begin(); it != state_->open.end(); ++it) {
            if (*it == &job) {
                state_->open.erase(it);
                break;
            }
        }
    }
    state_->done.wait(hold, [&job] { return job.active == 0; });
}

}  // namespace sl::host
