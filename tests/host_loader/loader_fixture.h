// A host session with the loader's test module loaded, for tests that send real messages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/document.h"
#include "core/filter_registry.h"
#include "core/memory.h"
#include "loader/platform.h"
#include "loader/plugin_registry.h"
#include "session/host.h"

namespace sl::host::testing {

// The file name of test module `base` on this platform: "TestPlugin.so", "TestPlugin.dll".
inline std::string moduleFile(const std::string& base) {
    return base + std::string(platform::moduleSuffix());
}

// The path of test module `base`.
inline std::string testModule(const std::string& base) {
    return std::string(STORMLACE_TEST_MODULE_DIR) + "/" + moduleFile(base);
}

// Joined problems, for failure messages.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

class LoadedTestPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        host.memory().setChecking(true);  // the plug-in's overruns land in guard bytes
        const Status loaded = host.loadPlugin(testModule("TestPlugin"));
        ASSERT_TRUE(loaded) << loaded.error();
    }
    void start() { ASSERT_EQ(host.startup(), 0); }
    // "Test" messages: one host call each, answering what the host answered.
    SLErr test(const std::string& selector) { return host.send("Test", selector); }
    const MessageRecord& last() {
        const MessageRecord* m = host.ledger().last();
        if (m == nullptr) throw std::logic_error("no message sent");
        return *m;
    }

    Host host;
};

}  // namespace sl::host::testing
