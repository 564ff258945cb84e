#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/child_process.h"

namespace stormlace::cli_test {

int runChild(const std::vector<std::string>& argv, const std::string& folder,
             const std::string& outPath, const std::string& errPath, const ChildSetup& setup,
             std::string& error) {
    std::vector<std::string> args = argv;
    std::vector<char*> cargv;
    for (std::string& a : args) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(setup.inPath.empty() ? "/dev/null" : setup.inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        for (const auto& [name, value] : setup.environment) setenv(name.c_str(), value.c_str(), 1);
        execv(cargv[0], cargv.data());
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
