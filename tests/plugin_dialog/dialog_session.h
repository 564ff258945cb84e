// The plug-in session of the shared test support, with the filter's dialog run through the
// headless front end on a script of user actions. After the dialog opens and after every
// action the run records what a test needs to see: the dialog, the record the dialog edits,
// the document's art and the random draws and redraws made so far.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "session/host.h"
#include "sl_sdk.h"
#include "stormlace_params.h"
#include "support/plugin_session.h"
#include "support/records.h"

namespace stormlace::dialogtest {

using sl::host::ScriptAction;
using test::defaultRecord;
using test::PluginSession;
using test::RecordField;
using test::sameRecord;

// What the run saw once the dialog had opened (index 0) and after each action.
struct Step {
    sl::host::DialogSnapshot dialog;
    FilterParams record{};         // the record the dialog edits, as it was then
    std::vector<SLArtHandle> art;  // top-level art, bottom to top
    uint64_t draws = 0;            // random draws since the run began
    uint64_t redraws = 0;          // redraw requests since the run began
};

struct DialogRun {
    sl::host::FilterRunResult result;
    std::vector<Step> steps;          // steps[0]: the dialog as it opened
    sl::host::DialogSnapshot closed;  // the dialog as it closed
    int32_t modalResult = 0;
    FilterParams after{};               // the stored record after the operation
    std::vector<SLArtHandle> artAfter;  // top-level art after the operation
    uint64_t drawsAtGo = 0;             // draws made after the dialog closed
    std::string scriptError;            // a refused action, if any

    const Step& last() const { return steps.back(); }
    const sl::host::DialogSnapshot& opened() const { return steps.front().dialog; }
};

// Fixture: the shared plug-in fixture (a fresh session per test on a 600 x 800 page, ledger
// balanced at the end) that also checks no dialog reference is left.
class DialogTest : public test::PluginTest {
protected:
    void TearDown() override;

    // One filter operation with the dialog on the stored record and the random source as
    // scripted: Get Parameters runs `actions` (then accepts unless they end with accept or
    // cancel), and Go follows an accepted dialog.
    DialogRun run(std::vector<ScriptAction> actions);
};

// Item `id` of a snapshot; a test failure (and a dummy) when the dialog has none.
const sl::host::ItemSnapshot& itemOf(const sl::host::DialogSnapshot& dialog, int32_t id);

// Whether the same art handles are in both lists.
bool sameArt(const std::vector<SLArtHandle>& a, const std::vector<SLArtHandle>& b);
// Whether no handle of `a` is in `b`.
bool disjointArt(const std::vector<SLArtHandle>& a, const std::vector<SLArtHandle>& b);

}  // namespace stormlace::dialogtest
