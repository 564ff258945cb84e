// Runs tasks each in a child process of its own, forked from the tool as it is at the call:
// every task starts from the same state (a plug-in started and its dialog read once), so a
// batch run of one seed is exactly the single run of that seed, and tasks run on as many
// processors as the pool is given. (The host allows one session per process, so processes,
// not threads, are what lets runs go side by side.) Where there is no fork (Windows) the tasks
// run one after another in this process, each after `restart` has made a fresh start.
//
// What a task prints to standard output and error is captured and handed back with its exit
// status, in task order, as soon as the task and every one before it have ended.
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
    int workers = 1;  // processes at a time, at least 1
    // In the child: runs task `index` and answers its exit status. Exceptions it lets out are
    // the tool's: caught and reported as the tool's dispatcher does.
    std::function<int(int index)> task;
    // Without fork, before each task after the first: back to the state the first started
    // from (a new session prepared the same way).
    std::function<void()> restart;
    // In the parent, in task order.
    std::function<void(int index, const TaskOutcome& outcome)> done;
    // In the parent, after each task ends, with the number ended so far (any order).
    std::function<void(int ended)> progress;

    // Runs tasks 0 .. count-1. Throws HostFailure when no child process can be started.
    void run(int count) const;
};

}  // namespace sl::cli
