// Starts a program and waits for it: the one platform-specific step of running the tool in
// the tool's tests. child_process_posix.cpp forks and execs; child_process_win32.cpp uses
// CreateProcess; child_process_node.cpp asks node (the WebAssembly build's tests) to run it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace stormlace::cli_test {

// What a child gets besides its arguments: standard input from the file `inPath` (empty:
// nothing), and environment variables set for it on top of the caller's.
struct ChildSetup {
    std::string inPath;
    std::vector<std::pair<std::string, std::string>> environment;
    // Called with the child's process id once it has started, before waiting for it (to watch
    // it or send it a signal); the wait follows when it returns.
    std::function<void(long processId)> whileRunning;
};

// Runs argv[0] with the arguments argv[1...] in `folder`, its standard output and error
// written to the files `outPath` and `errPath`. Returns its exit status, -1 when it did not
// exit normally (a signal or a crash), or -2 with `error` when it could not be started.
int runChild(const std::vector<std::string>& argv, const std::string& folder,
             const std::string& outPath, const std::string& errPath, const ChildSetup& setup,
             std::string& error);

}  // namespace stormlace::cli_test
