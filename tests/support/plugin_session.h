// A host session with the built Stormlace module (STORMLACE_PLUGIN_PATH, or the build of it
// that STORMLACE_TEST_PLUGIN names) loaded and started, for tests that drive the plug-in
// through its real boundary: parameter record in, Get Parameters with the headless dialog and
// a script of user actions, Go with the host's scripted random source, document out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "adm/dialog_script.h"
#include "core/document.h"
#include "session/host.h"
#include "session/plugin_session.h"
#include "sl_sdk.h"
#include "stormlace_params.h"
#include "support/records.h"

namespace stormlace::test {

// One art object as the document holds it.
struct ArtInfo {
    SLArtHandle handle = nullptr;
    sl::host::ArtNode node;
    SLRealRect bounds{};

    SLRealPoint centre() const;
    float width() const { return bounds.right - bounds.left; }
    float height() const { return bounds.top - bounds.bottom; }
    size_t segmentCount() const { return node.segments.size(); }
    const SLRealPoint& anchor(size_t i) const { return node.segments.at(i).p; }
};

// One session (one Host) may exist per process at a time.
class PluginSession {
public:
    PluginSession();   // creates the host, loads the module and sends Startup
    ~PluginSession();  // sends Shutdown (sl::host::PluginSession)
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }  // why the session is not ready

    sl::host::Host& host() { return session_.host(); }
    const sl::host::Host& host() const { return session_.host(); }
    sl::host::Document& document() { return host().document(); }
    SLFilterHandle filter() const { return session_.filter(); }

    // Stores `record` as the filter's parameters (fails the test when the host refuses it).
    void store(const FilterParams& record);
    FilterParams stored() const;  // the filter's record now (zero when it has none)

    // The host's random source returns `values` in order, wrapping; empty = seeded source.
    void scriptRandoms(std::vector<float> values);

    // The filter repeated without its dialog: `record` becomes the stored parameter record,
    // the random source returns `randoms` (then is left unscripted), then Go is sent. Returns
    // Go's answer, or the host's when it refuses the record.
    SLErr go(const FilterParams& record, std::vector<float> randoms = {});
    uint64_t drawsOfLastGo() const { return draws_; }

    // What one filter operation with the dialog did.
    struct DialogOutcome {
        SLErr getParameters = 0;
        SLErr go = 0;               // 0 also when Go was not sent
        bool wentOn = false;        // Go was sent (the dialog was accepted)
        uint64_t drawsAtGo = 0;     // randoms drawn by Go
        uint64_t previewDraws = 0;  // randoms drawn while the dialog ran
        uint64_t redraws = 0;       // redraw requests during the operation
        std::string scriptError;    // an action the headless front end refused
    };
    // Where the operation stood when the dialog had opened (step 0) or after action `step`.
    struct DialogProgress {
        size_t step = 0;
        uint64_t draws = 0;    // randoms drawn since the operation began
        uint64_t redraws = 0;  // redraw requests since the operation began
    };
    using DialogObserver = std::function<void(const sl::host::Dialog&, const DialogProgress&)>;

    // One filter operation with the dialog on the stored record and the random source as it
    // is: the headless front end runs `actions` (accepting at the end unless they close the
    // dialog), Go follows an accepted dialog. `observer` sees every step.
    DialogOutcome runDialog(std::vector<sl::host::ScriptAction> actions,
                            DialogObserver observer = {});
    // The same with `record` stored and `randoms` scripted first (the random source is left
    // unscripted after it). `afterStep` gets the step number only.
    DialogOutcome runWithDialog(const FilterParams& record,
                                std::vector<sl::host::ScriptAction> actions,
                                std::vector<float> randoms = {},
                                std::function<void(size_t)> afterStep = {});

    // Adds a closed path through `anchors` at the top of the document, selected when asked.
    SLArtHandle addPath(const std::vector<SLRealPoint>& anchors, bool selected);

    // Top-level art, bottom to top, copied out of the document.
    std::vector<ArtInfo> art();
    static ArtInfo infoOf(sl::host::Document& document, SLArtHandle h);
    // Removes every object from the document outside any operation.
    void clearArt();

    // Problems the ledger found in any message so far (empty when balanced).
    std::vector<std::string> ledgerProblems() const { return host().ledger().problems(); }

private:
    sl::host::PluginSession session_;
    std::string error_;
    uint64_t draws_ = 0;
};

// Fixture: one session per test on a 600 x 800 page; fails the test when the session cannot
// start, and checks at the end that every message left the host balanced.
class PluginTest : public ::testing::Test {
protected:
    static constexpr float kPageWidth = 600.0f;
    static constexpr float kPageHeight = 800.0f;

    void SetUp() override;
    void TearDown() override;

    PluginSession& session() { return *session_; }
    // Go with `record` and `randoms` (expected to succeed), then the document's art.
    std::vector<ArtInfo> goAndCollect(const FilterParams& record, std::vector<float> randoms);

private:
    std::unique_ptr<PluginSession> session_;
};

// Asserts two points agree within `tolerance` in both coordinates.
::testing::AssertionResult pointNear(SLRealPoint actual, SLRealPoint expected,
                                     float tolerance = 1e-3f);

}  // namespace stormlace::test
