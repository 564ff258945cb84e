/*
 * Runs numbered tasks, captures what each prints and hands the results back in task order. With
 * fork, the parent keeps up to `workers` children going, waits for whichever ends first, and
 * stores its outcome until all earlier ones have been reported. Without fork, the tasks take turns
 * in this process with the streams redirected. In both, exitStatusOf turns what a task throws into
 * a status.
 */
#include "worker_pool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "cli_error.h"

namespace sl::cli {

#if defined(_WIN32)

// One task after another, what each prints caught from the tool's streams.
void WorkerPool::run(int count) const {
    for (int index = 0; index < count; ++index) {
        if (index > 0 && restart) restart();
        std::ostringstream out, err;
        // The local buffers take over for the task alone. The old ones must be back before `out`
        // and `err` go out of scope, or the global streams would point at dead buffers.
        std::streambuf* const coutWas = std::cout.rdbuf(out.rdbuf());
        std::streambuf* const cerrWas = std::cerr.rdbuf(err.rdbuf());
        TaskOutcome outcome;
        outcome.status = exitStatusOf([&] { return task(index); });
        std::cout.rdbuf(coutWas);
        std::cerr.rdbuf(cerrWas);
        outcome.out = out.str();
        outcome.err = err.str();
        if (progress) progress(index + 1);
        if (done) done(index, outcome);
    }
}

#else

namespace {

// An unnamed file that the child's output goes to; read back once the child has ended.
class CaptureFile {
public:
    // A file, unlike a pipe, does not fill up: a child that prints a lot is not blocked while the
    // parent sits in waitpid. The system removes the file when it is closed.
    CaptureFile() : file_(std::tmpfile()) {
        if (file_ == nullptr)
            throw HostFailure(std::string("cannot make a file for a task's output: ") +
                              std::strerror(errno));
    }
    ~CaptureFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;
    // The source gives up its file, so it is closed once; Running needs this move to enter the
    // map.
    CaptureFile(CaptureFile&& other) noexcept : file_(other.file_) { other.file_ = nullptr; }

    int fd() const { return fileno(file_); }
    std::string contents() const {
        std::string text;
        // The child wrote through a descriptor that shares its file offset with this one, so
        // reading has to go back to the start first.
        std::rewind(file_);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            text.append(buffer, n);
        return text;
    }

private:
    std::FILE* file_;
};

struct Running {
    int index;
    CaptureFile out, err;
};

void flushAll() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

}  // namespace

void WorkerPool::run(int count) const {
    const size_t limit = static_cast<size_t>(workers < 1 ? 1 : workers);
    std::vector<std::optional<TaskOutcome> > outcomes(static_cast<size_t>(count));
    std::map<pid_t, Running> running;
    // reported <= ended and reported <= next hold throughout; the loop ends when every task has
    // been reported, not merely started.
    int next = 0, reported = 0, ended = 0;
    while (reported < count) {
        while (next < count && running.size() < limit) {
            Running child{next, CaptureFile(), CaptureFile()};
            flushAll();  // nothing buffered here may be printed twice by the child
            const pid_t pid = ::fork();
            if (pid < 0) {
                // With children still running, a failed fork only means fewer at a time. With
                // none, there would be nothing to wait for, so the run gives up.
                if (running.empty())
                    throw HostFailure(std::string("cannot start a worker process: ") +
                                      std::strerror(errno));
                break;  // try again once one has ended
            }
            if (pid == 0) {
                ::dup2(child.out.fd(), STDOUT_FILENO);
                ::dup2(child.err.fd(), STDERR_FILENO);
                const int index = next;
                const int status = exitStatusOf([&] { return task(index); });
                flushAll();
                ::_exit(status);  // no destructors of the parent's state, no atexit work
            }
            running.emplace(pid, std::move(child));
            ++next;
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            // A signal interrupted the wait and no child was collected, so the loop simply waits
            // again.
            if (errno == EINTR) continue;
            throw HostFailure(std::string("lost the worker processes: ") + std::strerror(errno));
        }
        const auto it = running.find(pid);
        // Some other child of this process, not one of the pool's.
        if (it == running.end()) continue;
        TaskOutcome outcome;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : kExitHostFailure;
        outcome.out = it->second.out.contents();
        outcome.err = it->second.err.contents();
        if (WIFSIGNALED(status))
            outcome.err += "stormlace: the worker process ended by signal " +
                           std::to_string(WTERMSIG(status)) + "\n";
        outcomes[static_cast<size_t>(it->second.index)] = std::move(outcome);
        running.erase(it);
        if (progress) progress(++ended);
        // Hands over the unbroken stretch of finished tasks. If 1 and 2 end before 0, nothing is
        // reported until 0 ends, and then 0, 1 and 2 follow at once.
        for (; reported < count && outcomes[static_cast<size_t>(reported)]; ++reported)
            if (done) done(reported, *outcomes[static_cast<size_t>(reported)]);
    }
}

#endif

}  // namespace sl::cli
