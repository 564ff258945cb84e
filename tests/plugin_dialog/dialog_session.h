// A host session with the built Stormlace module loaded and started, running the filter's
// dialog through the headless front end with a script of user actions. After the dialog opens
// and after every action it records what a test needs to see: the dialog, the record the
// dialog edits, the document's art and the random draws and redraws made so far.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "core/document.h"
#include "loader/host.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace::dialogtest {

using sl::host::ScriptAction;

// What the session saw once the dialog had opened (index 0) and after each action.
struct Step {
    sl::host::DialogSnapshot dialog;
    FilterParams record{};              // the record the dialog edits, as it was then
    std::vector<SLArtHandle> art;       // top-level art, bottom to top
    uint64_t draws = 0;                 // random draws since the run began
    uint64_t redraws = 0;               // redraw requests since the run began
};

struct DialogRun {
    sl::host::FilterRunResult result;
    std::vector<Step> steps;                // steps[0]: the dialog as it opened
    sl::host::DialogSnapshot closed;        // the dialog as it closed
    int32_t modalResult = 0;
    FilterParams after{};                   // the stored record after the operation
    std::vector<SLArtHandle> artAfter;      // top-level art after the operation
    uint64_t drawsAtGo = 0;                 // draws made after the dialog closed
    std::string scriptError;                // a refused action, if any

    const Step& last() const { return steps.back(); }
    const sl::host::DialogSnapshot& opened() const { return steps.front().dialog; }
};

// The record a first Get Parameters creates ("not set" words as 0).
FilterParams defaultRecord();

class DialogSession {
public:
    DialogSession();   // loads STORMLACE_PLUGIN_PATH, sends Startup, page 600 x 800
    ~DialogSession();  // sends Shutdown
    DialogSession(const DialogSession&) = delete;
    DialogSession& operator=(const DialogSession&) = delete;

    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    sl::host::Host& host() { return *host_; }
    sl::host::Document& document() { return host_->document(); }
    SLFilterHandle filter() const { return host_->filter(0); }

    // Stores `record` as the filter's parameters (the dialog then opens on it).
    void store(const FilterParams& record);
    FilterParams stored() const;  // the filter's record now (zero when it has none)

    // The host's random source returns `values` in order, wrapping; empty = seeded source.
    void scriptRandoms(std::vector<float> values);

    // One filter operation with the dialog: Get Parameters runs `actions` (then accepts
    // unless they end with accept or cancel), and Go follows an accepted dialog.
    DialogRun run(std::vector<ScriptAction> actions);

    std::vector<std::string> ledgerProblems() const { return host_->ledger().problems(); }

private:
    std::unique_ptr<sl::host::Host> host_;
    std::string error_;
    bool started_ = false;
};

// Fixture: a fresh session per test; fails when it cannot start and checks at the end that the
// ledger is balanced and no dialog reference is left.
class DialogTest : public ::testing::Test {
protected:
    static constexpr float kPageWidth = 600.0f;
    static constexpr float kPageHeight = 800.0f;

    void SetUp() override;
    void TearDown() override;

    DialogSession& session() { return *session_; }
    DialogRun run(std::vector<ScriptAction> actions) { return session_->run(std::move(actions)); }

private:
    std::unique_ptr<DialogSession> session_;
};

// Item `id` of a snapshot; a test failure (and a dummy) when the dialog has none.
const sl::host::ItemSnapshot& itemOf(const sl::host::DialogSnapshot& dialog, int32_t id);

// Whether the same art handles are in both lists.
bool sameArt(const std::vector<SLArtHandle>& a, const std::vector<SLArtHandle>& b);
// Whether no handle of `a` is in `b`.
bool disjointArt(const std::vector<SLArtHandle>& a, const std::vector<SLArtHandle>& b);

// Byte-for-byte comparison of two records, naming the first differing word.
::testing::AssertionResult sameRecord(const FilterParams& actual, const FilterParams& expected);

}  // namespace stormlace::dialogtest
