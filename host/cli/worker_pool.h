// Runs tasks in worker processes forked from the tool as it is at the call, one worker per
// processor the pool is given, kept for the whole run and handed one task after another: the
// first task of a worker starts from the state forked (a plug-in started and its dialog read
// once); before each later one `restart` makes the same fresh start again in that worker, so
// a batch run of one seed is exactly the single run of that seed. (The host allows one session
// per process, so processes, not threads, are what lets runs go side by side.) A worker ends
// with the tool: when the tool's process goes, its workers go too. Where there is no fork
// (Windows) the tasks run one after another in this process, each after the first once
// `restart` has made a fresh start.
//
// What a task prints to standard output and error is captured and handed back with its exit
// status, in task order, as soon as the task and every one before it have ended. What a
// restart prints is the fresh start's, printed once already by the tool: it is dropped, unless
// the restart fails.
#pragma once

#include <functional>
#include <string>

namespace sl::cli {

struct TaskOutcome {
    int status = 0;   // the task's exit status; 2 when it did not exit normally
    std::string out;  // what it printed
    std::string err;
};

struct WorkerPool {
    int workers = 1;  // worker processes, at least 1
    // In the child: runs task `index` and answers its exit status. Exceptions it lets out are
    // the tool's: caught and reported as the tool's dispatcher does.
    std::function<int(int index)> task;
    // Before each task that does not run on the state as it was at the call: back to that
    // state (a new session prepared the same way). Throws as `task` does.
    std::function<void()> restart;
    // In the parent, in task order.
    std::function<void(int index, const TaskOutcome& outcome)> done;
    // In the parent, after each task ends, with the number ended so far (any order).
    std::function<void(int ended)> progress;

    // Runs tasks 0 .. count-1. Throws HostFailure when no worker process can be started.
    void run(int count) const;
};

}  // namespace sl::cli
