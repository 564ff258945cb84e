// `stormlace --check`: the plug-in runs in a checking host, whose guard bytes take what a
// plug-in writes past its memory; the overwrite is reported naming the block, its size and the
// message, and the tool exits 2 without writing anything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/tool_process.h"
#include "support/web_skips.h"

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
        unsetVariable("STORMLACE_TEST_FAULT");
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

struct FaultCase {
    const char* fault;  // what the test plug-in does in its startup (STORMLACE_TEST_FAULT)
    std::vector<std::string> options;  // before the command
    std::string says;   // a line of the report
    bool lastLine;      // `says` is the whole last line rather than a line within
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.fault; }

class CheckedFault : public CheckMode, public ::testing::WithParamInterface<FaultCase> {};

// Each fault ends the command with status 2 and a line that names it: the memory faults in the
// ledger's report of the message, a crash or a run out of time in the tool's last line.
TEST_P(CheckedFault, IsReportedInOneLineAndExitsTwo) {
    const FaultCase& c = GetParam();
    if (std::string(c.fault) == "crash" || std::string(c.fault) == "hang")
        STORMLACE_SKIP_IN_WEBASSEMBLY("it takes no signals: a fault or a hang in the plug-in "
                                      "ends the run where no handler or timer can answer it");
    ScratchFolder folder;
    setVariable("STORMLACE_TEST_FAULT", c.fault);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--check", "info", "--plugin", STORMLACE_DIALOGLESS_PLUGIN});
    const ToolResult run = runTool(folder, args);
    EXPECT_EQ(run.status, 2) << "a crash shows as -1: " << run.err;
    ASSERT_FALSE(run.errLines().empty()) << "nothing said";
    if (c.lastLine)
        EXPECT_EQ(run.errLines().back(), c.says) << run.err;
    else
        EXPECT_NE(run.err.find(c.says + "\n"), std::string::npos) << run.err;
}

const char* const kStartup = "\"SP Interface\"/\"Startup\"";
#if defined(_WIN32)
const char* const kCrash = "access violation";
#else
const char* const kCrash = "segmentation fault, SIGSEGV";
#endif

INSTANTIATE_TEST_SUITE_P(
    Faults, CheckedFault,
    ::testing::Values(
        FaultCase{"overrun-40", {}, " bytes: 4 bytes after its end overwritten", false},
        FaultCase{"underrun-17", {}, " bytes: 1 bytes before its start overwritten", false},
        FaultCase{"write-after-free",
                  {},
                  "stormlace: ledger: SP Interface/Startup: block 'scratch' of 32 bytes: 4 bytes "
                  "written after it was freed",
                  false},
        FaultCase{"stale-handle",
                  {},
                  "stormlace: ledger: SP Interface/Startup: handle of 16 bytes: 4 bytes written "
                  "through a pointer from before it was resized",
                  false},
        FaultCase{"crash",
                  {},
                  std::string("stormlace: checking host: the plug-in crashed (") + kCrash +
                      ") while handling " + kStartup,
                  true},
        FaultCase{"hang",
                  {"--timeout", "0.5"},
                  std::string("stormlace: the run took longer than its limit of 0.5 s (the "
                              "plug-in was handling ") +
                      kStartup + ")",
                  true}),
    [](const auto& param) { return stormlace::test::caseNameFrom(param.param.fault); });

TEST_F(CheckMode, ATimeoutIsAPositiveNumberOfSeconds) {
    ScratchFolder folder;
    for (const char* bad : {"0", "-1", "soon", "1e9"}) {
        const ToolResult run = runTool(folder, {"--timeout", bad, "info"});
        EXPECT_EQ(run.status, 1) << bad;
        EXPECT_EQ(run.err, std::string("stormlace: --timeout: expected seconds above 0 (at most "
                                       "1000000), got '") +
                               bad + "'\n");
    }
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
