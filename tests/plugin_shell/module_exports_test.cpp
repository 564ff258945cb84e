// The module's exports and the libraries it needs: one export, only runtime imports. ELF
// modules are read with nm and readelf, Windows DLLs from their PE tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/pe_image.h"
#include "support/web_skips.h"

namespace stormlace::test {
namespace {

#if defined(_WIN32)

// A gtest ASSERT cannot be used in a function that returns a value, so a failed read is recorded
// with EXPECT and an empty PeImage is returned. The caller's own checks then run on that empty
// image instead of dereferencing a missing one.
PeImage peImage(const std::string& path) {
    std::string error;
    const auto image = readPeFile(path, error);
    EXPECT_TRUE(image.has_value()) << path << ": " << error;
    return image.value_or(PeImage{});
}

TEST(ModuleExports, PluginMainIsTheOnlyExport) {
    const PeImage image = peImage(STORMLACE_PLUGIN_PATH);
    EXPECT_TRUE(image.isDll());
    EXPECT_EQ(image.machine, 0x14c);  // i386
    // Comparing the whole list rejects an extra export as well as a missing one.
    EXPECT_EQ(image.exports, std::vector<std::string>{"PluginMain"});
    EXPECT_GT(image.resourceSize, 0u);
}

TEST(ModuleExports, TheModuleImportsOnlyTheSystemAndItsCRuntime) {
    const PeImage image = peImage(STORMLACE_PLUGIN_PATH);
    const std::set<std::string> allowed = {"KERNEL32.dll", "msvcrt.dll"};
    for (const std::string& library : image.imports)
        EXPECT_EQ(allowed.count(library), 1u) << library;
    // With no imports the loop above checks nothing, so an empty list has to fail here.
    EXPECT_GT(image.imports.size(), 0u);
}

#else

// The output lines of a shell command; fails the test when it cannot run.
std::vector<std::string> commandLines(const std::string& command) {
    std::vector<std::string> lines;
    // The deleter closes the pipe on an early exit; unique_ptr does not call it for a null
    // pointer, so a failed popen is not closed.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return lines;
    }
    char buffer[1024];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        // fgets hands over at most 1023 characters at a time, so a longer output line arrives in
        // pieces and is joined here until its newline comes.
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            lines.push_back(line);
            line.clear();
        }
    }
    // Output that does not end in a newline still leaves a last line to keep.
    if (!line.empty()) lines.push_back(line);
    // release() gives up ownership first, so the pipe is closed once, here, where the command's
    // exit status can be read.
    const int status = pclose(pipe.release());
    EXPECT_EQ(status, 0) << command;
    return lines;
}

TEST(ModuleExports, PluginMainIsTheOnlyDefinedDynamicSymbol) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("binutils' nm, which this reads the module with, cannot run from it (wasm_sections_test.cpp)");
    const auto lines =
        commandLines(std::string("nm -D --defined-only '") + STORMLACE_PLUGIN_PATH + "'");
    // Each line: value, symbol type letter, name.
    std::set<std::string> names;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string value, type, name, extra;
        // A symbol without a value would give only two fields and stop the test here.
        ASSERT_TRUE(fields >> value >> type >> name) << line;
        EXPECT_FALSE(fields >> extra) << line;
        names.insert(name);
    }
    EXPECT_EQ(names, std::set<std::string>{"PluginMain"});
}

TEST(ModuleExports, TheModuleNeedsOnlyTheLanguageRuntimes) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("binutils' readelf, which this reads the module with, cannot run from it (wasm_sections_test.cpp)");
    const auto lines = commandLines(std::string("readelf -d '") + STORMLACE_PLUGIN_PATH + "'");
    // C and C++ runtime, and the sanitizer runtimes of instrumented builds.
    const std::vector<std::string> runtimes = {"libc.so",     "libm.so",  "libstdc++.so",
                                               "libgcc_s.so", "ld-linux", "libasan.so",
                                               "libubsan.so"};
    int libraries = 0;
    for (const std::string& line : lines) {
        if (line.find("(NEEDED)") == std::string::npos) continue;
        const size_t open = line.find('[');
        const size_t close = line.rfind(']');
        // Checked before the subtraction below, whose unsigned length would wrap if the brackets
        // were missing or reversed.
        ASSERT_TRUE(open != std::string::npos && close != std::string::npos && open < close)
            << line;
        // "[libc.so.6]" gives "libc.so.6".
        const std::string library = line.substr(open + 1, close - open - 1);
        ++libraries;
        bool known = false;
        // rfind with position 0 matches only at the start, so "libc.so.6" passes through "libc.so"
        // whatever version follows.
        for (const std::string& runtime : runtimes) known = known || library.rfind(runtime, 0) == 0;
        EXPECT_TRUE(known) << library;
    }
    // Guards against output without any NEEDED line, which would pass the loop unchecked.
    EXPECT_GT(libraries, 0);
}

#endif

}  // namespace
}  // namespace stormlace::test
