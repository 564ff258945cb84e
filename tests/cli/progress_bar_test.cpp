// A batch draws a progress bar on standard error when it is a terminal (a pseudo-terminal
// here) and wipes it at the end; with standard error a file it prints nothing (batch_test).
#include <gtest/gtest.h>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

TEST(ProgressBar, ABatchOnATerminalShowsItsProgressAndWipesItAtTheEnd) {
    ScratchFolder folder;
    std::vector<std::string> args{STORMLACE_TOOL_PATH,          "generate", "--seeds", "1..3", "-o",
                                  folder.file("art-{seed}.svg")};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
    int status = 0;
    waitpid(pid, &status, 0);
    close(terminal);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << seen;
    EXPECT_NE(seen.find("\r[##########...................."), std::string::npos) << seen;
    EXPECT_NE(seen.find("] 3/3 seeds"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r\033[K"), std::string::npos) << "the bar is wiped";
    EXPECT_NE(seen.find("art-3.svg: 30 line sets, 90 objects, colours rgb, seed 3"),
              std::string::npos);
}

}  // namespace
}  // namespace stormlace::cli_test
#elif defined(__EMSCRIPTEN__)
TEST(ProgressBar, ABatchOnATerminalShowsItsProgressAndWipesItAtTheEnd) {
    GTEST_SKIP() << "node gives a WebAssembly program no pseudo-terminal to run the tool on";
}
#endif
