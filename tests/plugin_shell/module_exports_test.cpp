// The module's dynamic symbol table and its libraries: one export, only runtime imports.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace stormlace::test {
namespace {

// The output lines of a shell command; fails the test when it cannot run.
std::vector<std::string> commandLines(const std::string& command) {
    std::vector<std::string> lines;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return lines;
    }
    char buffer[1024];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    const int status = pclose(pipe.release());
    EXPECT_EQ(status, 0) << command;
    return lines;
}

TEST(ModuleExports, PluginMainIsTheOnlyDefinedDynamicSymbol) {
    const auto lines =
        commandLines(std::string("nm -D --defined-only '") + STORMLACE_PLUGIN_PATH + "'");
    // Each line: value, symbol type letter, name.
    std::set<std::string> names;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string value, type, name, extra;
        ASSERT_TRUE(fields >> value >> type >> name) << line;
        EXPECT_FALSE(fields >> extra) << line;
        names.insert(name);
    }
    EXPECT_EQ(names, std::set<std::string>{"PluginMain"});
}

TEST(ModuleExports, TheModuleNeedsOnlyTheLanguageRuntimes) {
    const auto lines = commandLines(std::string("readelf -d '") + STORMLACE_PLUGIN_PATH + "'");
    // C and C++ runtime, and the sanitizer runtimes of instrumented builds.
    const std::vector<std::string> runtimes = {"libc.so", "libm.so", "libstdc++.so",
                                               "libgcc_s.so", "ld-linux", "libasan.so",
                                               "libubsan.so"};
    int libraries = 0;
    for (const std::string& line : lines) {
        if (line.find("(NEEDED)") == std::string::npos) continue;
        const size_t open = line.find('[');
        const size_t close = line.rfind(']');
        ASSERT_TRUE(open != std::string::npos && close != std::string::npos && open < close)
            << line;
        const std::string library = line.substr(open + 1, close - open - 1);
        ++libraries;
        bool known = false;
        for (const std::string& runtime : runtimes) known = known || library.rfind(runtime, 0) == 0;
        EXPECT_TRUE(known) << library;
    }
    EXPECT_GT(libraries, 0);
}

}  // namespace
}  // namespace stormlace::test
