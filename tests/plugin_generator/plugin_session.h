// A host session with the built Stormlace plug-in loaded and started, for tests that drive the
// plug-in through its real boundary: parameter record in, Go message, document out.
//
// Other components' tests may use it too (include this header, add plugin_session.cpp to the
// test's sources and link `host`).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adm/dialog_script.h"
#include "core/document.h"
#include "loader/host.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace::test {

// The record a first Get Parameters creates (every word of it, "not set" words as 0).
FilterParams defaultRecord();

// One art object as the document holds it after a run.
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

class PluginSession {
public:
    PluginSession();   // creates the host, loads STORMLACE_PLUGIN_PATH and sends Startup
    ~PluginSession();  // sends Shutdown
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; } // why the session is not ready

    sl::host::Host& host() { return *host_; }
    sl::host::Document& document();
    SLFilterHandle filter() const;

    // The filter repeated without its dialog: `record` becomes the stored parameter record,
    // the host's random source returns `randoms` in order (wrapping; an empty list leaves the
    // seeded generator), then Go is sent. Returns Go's answer.
    SLErr go(const FilterParams& record, std::vector<float> randoms = {});
    uint64_t drawsOfLastGo() const { return draws_; }

    // What one filter operation with the dialog did.
    struct DialogOutcome {
        SLErr getParameters = 0;
        SLErr go = 0;               // 0 also when Go was not sent
        uint64_t drawsAtGo = 0;     // randoms drawn by Go
        uint64_t previewDraws = 0;  // randoms drawn while the dialog ran
        uint64_t redraws = 0;       // redraw requests during the operation
        std::string scriptError;    // an action the headless front end refused
    };
    // One filter operation with the dialog: `record` stored, the headless front end runs
    // `actions` (accepting at the end unless they close the dialog), Go follows an accepted
    // dialog. `afterStep` runs right after the dialog opens (0) and after each action (1..).
    DialogOutcome runWithDialog(const FilterParams& record,
                                std::vector<sl::host::ScriptAction> actions,
                                std::vector<float> randoms = {},
                                std::function<void(size_t)> afterStep = {});

    // Adds a closed path through `anchors` at the top of the document, selected when asked.
    SLArtHandle addPath(const std::vector<SLRealPoint>& anchors, bool selected);

    // The record as the host stores it now.
    FilterParams storedRecord() const;

    // Top-level art, bottom to top, copied out of the document.
    std::vector<ArtInfo> art();
    static ArtInfo infoOf(sl::host::Document& document, SLArtHandle h);
    // Removes every object from the document outside any operation.
    void clearArt();

    // Problems the ledger found in any message so far (empty when balanced).
    std::vector<std::string> ledgerProblems() const;

private:
    std::unique_ptr<sl::host::Host> host_;
    std::string error_;
    bool started_ = false;
    uint64_t draws_ = 0;
};

// One session (one Host) may exist per process at a time.
//
// Fixture: one session per test on a 600 x 800 page; fails the test when the session cannot
// start, and checks at the end that every message left the host balanced.
class GeneratorTest : public ::testing::Test {
protected:
    static constexpr float kPageWidth = 600.0f;
    static constexpr float kPageHeight = 800.0f;

    void SetUp() override;
    void TearDown() override;

    PluginSession& session() { return *session_; }
    std::vector<ArtInfo> goAndCollect(const FilterParams& record, std::vector<float> randoms);

private:
    std::unique_ptr<PluginSession> session_;
};

// Asserts two points agree within `tolerance` in both coordinates.
::testing::AssertionResult pointNear(SLRealPoint actual, SLRealPoint expected,
                                     float tolerance = 1e-3f);

}  // namespace stormlace::test
