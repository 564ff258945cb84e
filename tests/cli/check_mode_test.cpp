// `stormlace --check`: the plug-in runs in a checking host, whose guard bytes take what a
// plug-in writes past its memory; the overwrite is reported naming the block, its size and the
// message, and the tool exits 2 without writing anything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

void setVariable(const char* name, const char* value) {
#if defined(_WIN32)
    ::_putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

void unsetVariable(const char* name) {
#if defined(_WIN32)
    ::_putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

// The test's own environment for the tool: checking only when the command line asks for it.
class CheckMode : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* was = std::getenv("STORMLACE_CHECK")) saved_ = was;
        unsetVariable("STORMLACE_CHECK");
    }
    void TearDown() override {
        unsetVariable("STORMLACE_TEST_OVERRUN");
        if (!saved_.empty()) setVariable("STORMLACE_CHECK", saved_.c_str());
    }

private:
    std::string saved_;
};

TEST_F(CheckMode, AnOverrunOfThePluginsMemoryIsNamedAndExitsTwo) {
    ScratchFolder folder;
    setVariable("STORMLACE_TEST_OVERRUN", "1");  // the test plug-in writes past its globals
    const ToolResult run =
        runTool(folder, {"--check", "info", "--plugin", STORMLACE_DIALOGLESS_PLUGIN});
    EXPECT_EQ(run.status, 2) << run.err;
    const std::string expected =
        "stormlace: ledger: SP Interface/Startup: block 'test globals' of ";
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" bytes: 4 bytes after its end overwritten\n"), std::string::npos)
        << run.err;
    ASSERT_FALSE(run.errLines().empty());
    EXPECT_EQ(run.errLines().back().rfind("stormlace: checking host: ", 0), 0u) << run.err;
}

// The Stormlace plug-in stays within what it is given: the checking host draws the same art.
TEST_F(CheckMode, TheStormlacePluginRunsCleanAndDrawsTheSameArt) {
    ScratchFolder folder;
    const std::vector<std::string> args{"generate", "--seed", "5", "--shuffle", "-o"};
    std::vector<std::string> plain = args, checked = args;
    plain.push_back("plain.svg");
    checked.insert(checked.begin(), "--check");
    checked.push_back("checked.svg");
    const ToolResult a = runTool(folder, plain);
    const ToolResult b = runTool(folder, checked);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(folder.read("plain.svg"), folder.read("checked.svg"));
}

}  // namespace
}  // namespace stormlace::cli_test
