#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "support/child_process.h"

extern char** environ;

namespace stormlace::cli_test {

int runChild(const std::vector<std::string>& argv, const std::string& folder,
             const std::string& outPath, const std::string& errPath, const ChildSetup& setup,
             std::string& error) {
    std::vector<std::string> args = argv;
    std::vector<char*> cargv;
    for (std::string& a : args) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    // The child's environment is built here, before fork: between fork and exec the child of a
    // process with threads (a test's pipe writer) may only make async-signal-safe calls, and
    // setenv allocates, which may wait forever on a lock another thread held at the fork.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        bool replaced = false;
        for (const auto& [name, value] : setup.environment)
            replaced = replaced || (text.starts_with(name) && text.size() > name.size() &&
                                    text[name.size()] == '=');
        if (!replaced) environment.emplace_back(text);
    }
    for (const auto& [name, value] : setup.environment) environment.push_back(name + "=" + value);
    std::vector<char*> cenv;
    for (std::string& e : environment) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    const char* inPath = setup.inPath.empty() ? "/dev/null" : setup.inPath.c_str();

    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(inPath, O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(cargv[0], cargv.data(), cenv.data());
        _exit(127);
    }
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return -2;
    }
    if (setup.whileRunning) setup.whileRunning(static_cast<long>(pid));
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace stormlace::cli_test

#endif
