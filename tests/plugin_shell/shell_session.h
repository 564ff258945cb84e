// A host session with the built Stormlace module loaded (not yet started), for tests of the
// plug-in's entry, suites, boxes, resources and filter messages through the real boundary.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "adm/headless_front_end.h"
#include "session/host.h"
#include "sl_sdk.h"
#include "stormlace_params.h"
#include "support/records.h"

namespace stormlace::test {

// The 32 suites in the order the plug-in acquires them, as "name version".
const std::vector<std::string>& suiteOrder();

// Fixture: loads the module (no Startup); at the end shuts a started plug-in down and fails
// the test if any message or the shut-down left the host unbalanced.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    sl::host::Host& host() { return *host_; }
    sl::host::HeadlessFrontEnd& frontEnd();
    const std::vector<sl::host::ShownEvent>& shown();
    // Dialogs (not alerts) shown so far.
    std::vector<const sl::host::ShownEvent*> dialogsShown();
    std::vector<std::string> alertsShown();
    // Startup that must succeed.
    void start();
    // The ledger's record of the last top-level message.
    const sl::host::MessageRecord& lastMessage();
    // Fails the test unless the one dialog shown so far is the error box (16051) with
    // `message` and `code` in its text items 2 and 3.
    void expectOnlyErrorBox(const std::string& message, const std::string& code);

private:
    std::unique_ptr<sl::host::Host> host_;
};

// The text of item `id` in a dialog snapshot, or "<no item N>".
std::string itemText(const sl::host::DialogSnapshot& dialog, int32_t id);

}  // namespace stormlace::test
