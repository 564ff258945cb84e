// A host session with the loader's test module loaded, for tests that send real messages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/document.h"
#include "core/filter_registry.h"
#include "core/memory.h"
#include "session/host.h"
#include "loader/plugin_registry.h"

namespace sl::host::testing {

inline std::string testModule(const std::string& name) {
    return std::string(STORMLACE_TEST_MODULE_DIR) + "/" + name;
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
        const Status loaded = host.loadPlugin(testModule("TestPlugin.so"));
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
