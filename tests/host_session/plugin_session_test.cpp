// The session every front end opens: the plug-in path it picks, its refusals, and the
// messages it sends from loading to shutting down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/document.h"
#include "loader/platform.h"
#include "session/plugin_session.h"

namespace sl::host {
namespace {

// The process's environment variable `name` set to `value`, or removed (POSIX setenv and
// unsetenv; the C runtime's _putenv_s on Windows, where an empty value removes it).
void setVariable(const char* name, const char* value) {
#if defined(_WIN32)
    _putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

void unsetVariable(const char* name) {
#if defined(_WIN32)
    _putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

// The messages the session's host sent so far: "caller/selector".
std::vector<std::string> sent(const Host& host) {
    std::vector<std::string> messages;
    for (const MessageRecord& m : host.ledger().messages())
        messages.push_back(m.caller + "/" + m.selector);
    return messages;
}

TEST(PluginPath, TheOptionThenTheEnvironmentThenTheStormlaceModuleOfTheFolder) {
    unsetVariable("STORMLACE_PLUGIN");
    const std::string module = "/built/Stormlace" + std::string(platform::moduleSuffix());
    EXPECT_EQ(resolvePluginPath("", "/built"), module);
    EXPECT_EQ(resolvePluginPath("mine.so", "/built"), "mine.so");
    setVariable("STORMLACE_PLUGIN", "/elsewhere/Other.so");
    EXPECT_EQ(resolvePluginPath("", "/built"), "/elsewhere/Other.so");
    EXPECT_EQ(resolvePluginPath("mine.so", "/built"), "mine.so");
    setVariable("STORMLACE_PLUGIN", "");  // set but empty counts as not set
    EXPECT_EQ(resolvePluginPath("", "/built"), module);
    unsetVariable("STORMLACE_PLUGIN");
}

TEST(PluginSession, RefusalsNameTheFileAndSendNothing) {
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {STORMLACE_KIND_MISMATCH_PLUGIN,
         "cannot load the plug-in " STORMLACE_KIND_MISMATCH_PLUGIN ": KindMismatch" +
             std::string(platform::moduleSuffix()) + ": plug-in kind is 'SPEX', not 'SPEA'"},
        {"/no/such/Plugin.so",
         "cannot load the plug-in /no/such/Plugin.so: Plugin.so: no such file: "
         "/no/such/Plugin.so"},
    };
    for (const Case& c : cases) {
        PluginSession session;
        const Status opened = session.open(c.path);
        ASSERT_FALSE(opened) << c.path;
        EXPECT_EQ(opened.error(), c.error);
        EXPECT_FALSE(session.started());
        EXPECT_EQ(session.filter(), nullptr);
        EXPECT_TRUE(sent(session.host()).empty());
        EXPECT_TRUE(session.shutdown()) << "nothing to shut down";
    }
}

TEST(PluginSession, StartsRunsTheFilterAndShutsDownOnce) {
    PluginSession session;
    const Status opened = session.open(STORMLACE_PLUGIN_PATH);
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_TRUE(session.started());
    ASSERT_NE(session.filter(), nullptr);
    EXPECT_EQ(session.host().filter(0), session.filter());

    const FilterRunResult run = session.runFilter(false);
    EXPECT_EQ(run.result(), 0);
    EXPECT_TRUE(run.wentOn);
    EXPECT_GT(session.host().document().artCount(), 0u);

    EXPECT_TRUE(session.shutdown());
    EXPECT_FALSE(session.started());
    EXPECT_TRUE(session.shutdown());  // a second time sends nothing
    EXPECT_EQ(sent(session.host()),
              (std::vector<std::string>{"SP Interface/Startup", "AI Filter/AI Go",
                                        "SP Interface/Shutdown"}));
    EXPECT_TRUE(session.host().ledger().closingProblems().empty());
}

TEST(PluginSession, AStartupThatFailsLeavesItUnstarted) {
    PluginSession session;
    ASSERT_TRUE(session.load(STORMLACE_PLUGIN_PATH));
    session.host().injectAllocationFailure(0);  // the plug-in's globals cannot be allocated
    const Status started = session.start();
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error(), "the plug-in's Startup answered '!MEM'");
    EXPECT_FALSE(session.started());
    EXPECT_TRUE(session.shutdown());
    EXPECT_EQ(sent(session.host()), std::vector<std::string>{"SP Interface/Startup"});
}

}  // namespace
}  // namespace sl::host
