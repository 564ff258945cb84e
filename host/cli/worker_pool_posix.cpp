// The worker processes of a WorkerPool (worker_pool.h) where there is fork. Each worker is
// forked once from the tool and talks to it over a socket of its own: the tool sends a task's
// index, the worker runs it with its standard output and error going to two unnamed files the
// tool made for it and answers with a report (the index, the exit status and how much it
// printed); the tool reads the printed text from the files and sends the next index. A socket
// closed by the tool tells the worker to end; a socket closed by the worker, with a task of
// it unreported, tells the tool that the task's process ended abnormally.
#include "worker_pool.h"

#if !defined(_WIN32)

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "cli_error.h"

namespace sl::cli {

namespace {

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// What a worker answers after each task.
struct Report {
    int32_t index = -1;
    int32_t status = 0;
    int32_t leaving = 0;  // 1: the worker ends after this (its restart failed)
    int32_t unused = 0;
    uint64_t outStart = 0, outLength = 0;  // where in the capture files the task's text lies
    uint64_t errStart = 0, errLength = 0;
};

bool sendAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);  // a gone peer is no signal
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// False at the end of the stream (the other side closed) or on an error.
bool receiveAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::recv(fd, bytes, size, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// An unnamed file that a worker's output goes to, one task's text after another's (emptied
// when it has grown large); the tool reads a task's part without moving the offset they share.
class CaptureFile {
public:
    CaptureFile() : file_(std::tmpfile()) {
        if (file_ == nullptr)
            throw HostFailure(systemError("cannot make a file for a task's output"));
    }
    ~CaptureFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    int fd() const { return fileno(file_); }
    static constexpr uint64_t kNeverEmpty = UINT64_MAX;
    // Where the next text goes; the file starts again empty once past `limit` bytes.
    uint64_t end(uint64_t limit = kRestartAt) const {
        const off_t at = ::lseek(fd(), 0, SEEK_CUR);
        if (at < 0) return 0;
        if (static_cast<uint64_t>(at) <= limit) return static_cast<uint64_t>(at);
        if (::ftruncate(fd(), 0) != 0) {
        }  // an unnamed temporary file: a file not emptied only grows
        ::lseek(fd(), 0, SEEK_SET);
        return 0;
    }
    uint64_t size() const {
        struct stat status {};
        return ::fstat(fd(), &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
    }
    std::string read(uint64_t start, uint64_t length) const {
        std::string text(static_cast<size_t>(length), '\0');
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::pread(fd(), text.data() + got, text.size() - got,
                                      static_cast<off_t>(start + got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        text.resize(got);
        return text;
    }

    // What was written from `start` on (from the beginning when the file was emptied since).
    std::string readFrom(uint64_t start) const {
        const uint64_t size = this->size();
        if (start > size) start = 0;
        return read(start, size - start);
    }

private:
    static constexpr uint64_t kRestartAt = 1 << 20;
    std::FILE* file_;
};

void flushAll() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

// A worker as the tool sees it.
struct Worker {
    pid_t pid = -1;
    int socket = -1;   // the tool's end
    int task = -1;     // the task it was sent and has not reported, or -1
    uint64_t taskOut = 0, taskErr = 0;  // where the text of a task not reported may start
    bool leaving = false;
    CaptureFile out, err;
};

// A worker ends with the tool: on Linux the kernel sends it SIGTERM when the tool's thread that
// forked it ends; everywhere, the end of its socket ends it once its task is done. A tool that
// ended before the worker got this far is caught by its parent having changed.
void endWithTool(pid_t tool) {
#if defined(__linux__)
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    if (::getppid() != tool) ::_exit(kExitHostFailure);
}

[[noreturn]] void workerMain(const WorkerPool& pool, Worker& self, pid_t tool) {
    endWithTool(tool);
    ::dup2(self.out.fd(), STDOUT_FILENO);
    ::dup2(self.err.fd(), STDERR_FILENO);
    bool asForked = true;  // the state is still the tool's as it was at the fork
    int32_t index = -1;
    while (receiveAll(self.socket, &index, sizeof index)) {
        Report report;
        report.index = index;
        report.outStart = self.out.end();
        report.errStart = self.err.end();
        if (!asForked && pool.restart) {
            report.status = exitStatusOf([&] {
                pool.restart();
                return static_cast<int>(kExitSuccess);
            });
            flushAll();
            if (report.status == kExitSuccess) {
                // The fresh start's own messages, printed once by the tool, are left behind.
                report.outStart = self.out.end(CaptureFile::kNeverEmpty);
                report.errStart = self.err.end(CaptureFile::kNeverEmpty);
            } else {
                report.leaving = 1;
            }
        }
        asForked = false;
        if (!report.leaving) {
            report.status = exitStatusOf([&] { return pool.task(index); });
            flushAll();
        }
        report.outLength = self.out.end(CaptureFile::kNeverEmpty) - report.outStart;
        report.errLength = self.err.end(CaptureFile::kNeverEmpty) - report.errStart;
        if (!sendAll(self.socket, &report, sizeof report) || report.leaving)
            ::_exit(report.status);
    }
    ::_exit(kExitSuccess);  // no destructors of the tool's state, no atexit work
}

// The workers of one run; ends any still there when it goes (an exception in the tool):
// those busy with a task are stopped, the idle ones see their socket close.
class Workers {
public:
    explicit Workers(const WorkerPool& pool) : pool_(pool) {}
    ~Workers() {
        for (auto& worker : workers_) {
            if (worker->task >= 0) ::kill(worker->pid, SIGTERM);
            ::close(worker->socket);
        }
        for (auto& worker : workers_) ::waitpid(worker->pid, nullptr, 0);
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    std::vector<std::unique_ptr<Worker>>& all() { return workers_; }

    // Forks one more worker; false when the system will not (errno says why).
    bool start() {
        auto worker = std::make_unique<Worker>();
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
        flushAll();  // nothing buffered here may be printed twice by the worker
        const pid_t tool = ::getpid();
        const pid_t pid = ::fork();
        if (pid < 0) {
            const int error = errno;
            ::close(ends[0]);
            ::close(ends[1]);
            errno = error;
            return false;
        }
        if (pid == 0) {
            for (auto& other : workers_) ::close(other->socket);  // their end is the tool's
            ::close(ends[0]);
            worker->socket = ends[1];
            workerMain(pool_, *worker, tool);
        }
        ::close(ends[1]);
        worker->pid = pid;
        worker->socket = ends[0];
        workers_.push_back(std::move(worker));
        return true;
    }

    // Ends worker `at` (its socket closed: an idle one ends) and waits for it; its exit status.
    int stop(size_t at) {
        Worker& worker = *workers_[at];
        ::close(worker.socket);
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(at));
        return status;
    }

private:
    const WorkerPool& pool_;
    std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace

void WorkerPool::run(int count) const {
    if (count <= 0) return;
    const size_t wanted = static_cast<size_t>(std::max(1, std::min(workers, count)));
    std::vector<std::optional<TaskOutcome>> outcomes(static_cast<size_t>(count));
    std::deque<int> waiting;  // tasks not yet sent to a worker, in order
    for (int index = 0; index < count; ++index) waiting.push_back(index);
    int reported = 0, ended = 0;

    const auto finish = [&](int index, TaskOutcome outcome) {
        outcomes[static_cast<size_t>(index)] = std::move(outcome);
        if (progress) progress(++ended);
        for (; reported < count && outcomes[static_cast<size_t>(reported)]; ++reported) {
            auto& handed = outcomes[static_cast<size_t>(reported)];
            if (done) done(reported, *handed);
            std::string().swap(handed->out);  // handed over: the text is not kept
            std::string().swap(handed->err);
        }
    };
    // Sends the next waiting task; a worker that cannot take it leaves it waiting.
    const auto handOut = [&](Worker& worker) {
        if (waiting.empty() || worker.leaving) return;
        const int32_t index = waiting.front();
        if (!sendAll(worker.socket, &index, sizeof index)) return;
        waiting.pop_front();
        worker.task = index;
    };

    Workers pool(*this);
    while (reported < count) {
        // Workers up to the number wanted while tasks wait for them (again after one ended).
        while (pool.all().size() < wanted && pool.all().size() < waiting.size()) {
            if (!pool.start()) {
                if (pool.all().empty())
                    throw HostFailure(systemError("cannot start a worker process"));
                break;  // go on with fewer
            }
            handOut(*pool.all().back());
        }
        // Idle workers with nothing left to do end.
        for (size_t at = pool.all().size(); at-- > 0;)
            if (pool.all()[at]->task < 0 && waiting.empty()) pool.stop(at);

        std::vector<pollfd> ready;
        for (const auto& worker : pool.all()) ready.push_back({worker->socket, POLLIN, 0});
        if (ready.empty()) throw HostFailure("lost the worker processes");
        if (::poll(ready.data(), ready.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw HostFailure(systemError("lost the worker processes"));
        }
        for (size_t at = ready.size(); at-- > 0;) {
            if (ready[at].revents == 0) continue;
            Worker& worker = *pool.all()[at];
            Report report;
            if (receiveAll(worker.socket, &report, sizeof report)) {
                TaskOutcome outcome;
                outcome.status = report.status;
                outcome.out = worker.out.read(report.outStart, report.outLength);
                outcome.err = worker.err.read(report.errStart, report.errLength);
                worker.task = -1;
                worker.taskOut = report.outStart + report.outLength;
                worker.taskErr = report.errStart + report.errLength;
                worker.leaving = report.leaving != 0;
                finish(report.index, std::move(outcome));
                handOut(worker);
                continue;
            }
            // The worker is gone: with the task it was running, if any.
            const int lost = worker.task;
            TaskOutcome outcome;
            if (lost >= 0) {
                outcome.out = worker.out.readFrom(worker.taskOut);
                outcome.err = worker.err.readFrom(worker.taskErr);
            }
            const int status = pool.stop(at);
            if (lost < 0) continue;
            outcome.status = WIFEXITED(status) && WEXITSTATUS(status) != kExitSuccess
                                 ? WEXITSTATUS(status)
                                 : kExitHostFailure;
            if (WIFSIGNALED(status))
                outcome.err += "stormlace: the worker process ended by signal " +
                               std::to_string(WTERMSIG(status)) + "\n";
            finish(lost, std::move(outcome));
        }
    }
}

}  // namespace sl::cli

#endif
