// A batch's worker processes end with the tool: when only the tool's own process is killed,
// the seeds its workers were drawing are not finished and nothing more is written. Linux: the
// workers are found by their parent in /proc.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

using namespace std::chrono_literals;

// The processes whose parent is `parent`.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return children;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold blanks, so read from its last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent) children.push_back(pid);
    }
    closedir(proc);
    return children;
}

size_t artFiles(const ScratchFolder& folder) {
    size_t count = 0;
    for (const std::string& name : folder.entries())
        if (name.rfind("art-", 0) == 0) ++count;
    return count;
}

// This test process adopts the orphans while it lives, so the workers' end can be waited for.
class Subreaper {
public:
    Subreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~Subreaper() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
};

TEST(BatchWorkers, EndWithTheTool) {
    const Subreaper adopting;
    ScratchFolder folder;
    const pid_t tool = fork();
    ASSERT_GE(tool, 0);
    if (tool == 0) {
        // Two workers at most, whatever the machine.
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        CPU_SET(0, &cpus);
        CPU_SET(1, &cpus);
        sched_setaffinity(0, sizeof cpus, &cpus);
        if (chdir(folder.path().c_str()) != 0 || !freopen("/dev/null", "w", stdout)) _exit(127);
        execl(STORMLACE_TOOL_PATH, STORMLACE_TOOL_PATH, "generate", "--seeds", "1..5000",
              "--set", "lineSets=300", "-o", "art-{seed}.svg", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Once the workers are drawing, stop them, so that what is on disk stays as it is.
    std::vector<pid_t> workers;
    for (auto waited = 0ms; waited < 30s && artFiles(folder) == 0; waited += 10ms)
        std::this_thread::sleep_for(10ms);
    workers = childrenOf(tool);
    ASSERT_FALSE(workers.empty()) << "the batch started no workers";
    for (const pid_t worker : workers) kill(worker, SIGSTOP);
    const size_t written = artFiles(folder);
    ASSERT_LT(written, 5000u);

    kill(tool, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(tool, &status, 0), tool);
    // A worker goes on only when told to; it must then end before drawing anything more.
    for (const pid_t worker : workers) kill(worker, SIGCONT);
    for (const pid_t worker : workers) {
        pid_t ended = 0;
        for (auto waited = 0ms; waited < 30s && ended == 0; waited += 10ms) {
            ended = waitpid(worker, &status, WNOHANG);
            if (ended == 0) std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(ended, worker) << "worker " << worker << " went on without the tool";
        if (ended != worker) kill(worker, SIGKILL);
    }
    EXPECT_EQ(artFiles(folder), written) << "the workers drew on after the tool was killed";
}

}  // namespace
}  // namespace stormlace::cli_test
