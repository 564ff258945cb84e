/*
 * Runs one scripted filter operation and copies what it showed into a DialogRun, since the dialog,
 * record and document go on changing as the script proceeds. The callback adds a step while the
 * dialog is open; the outcome, closing snapshot and stored record are read after runDialog
 * returns.
 */
#include "dialog_session.h"

#include <algorithm>

#include "adm/headless_front_end.h"

namespace stormlace::dialogtest {

using namespace sl::host;

void DialogTest::TearDown() {
    PluginTest::TearDown();
    // Without a ready session the handle count is not checked.
    if (!session().ready()) return;
    EXPECT_EQ(session().host().dialogs().liveHandles(), 0u);
}

DialogRun DialogTest::run(std::vector<ScriptAction> actions) {
    DialogRun out;
    PluginSession& s = session();
    s.host().dialogs().headless().setKeepTranscript(true);  // the closing snapshot comes from it
    const PluginSession::DialogOutcome outcome = s.runDialog(
        std::move(actions), [&](const Dialog& dialog, const PluginSession::DialogProgress& at) {
            Step step;
            step.dialog = const_cast<Dialog&>(dialog).snapshot();
            // A dialog without user data leaves the step's record value-initialised.
            if (const auto* record = static_cast<const FilterParams*>(dialog.userData()))
                step.record = *record;
            step.art = s.document().topLevel();
            step.draws = at.draws;
            step.redraws = at.redraws;
            out.steps.push_back(std::move(step));
        });
    out.result.getParameters = outcome.getParameters;
    out.result.go = outcome.go;
    out.result.wentOn = outcome.wentOn;
    out.drawsAtGo = outcome.drawsAtGo;
    out.scriptError = outcome.scriptError;

    // Later dialog events overwrite earlier ones, so the last one counts; with none, modalResult
    // stays 0.
    for (const ShownEvent& event : s.host().dialogs().headless().transcript()) {
        if (event.kind != ShownEvent::Kind::Dialog) continue;
        out.closed = event.closed;
        out.modalResult = event.result;
    }
    out.after = s.stored();
    out.artAfter = s.document().topLevel();
    return out;
}

const ItemSnapshot& itemOf(const DialogSnapshot& dialog, int32_t id) {
    // Static, so the returned reference outlives the call.
    static const ItemSnapshot missing{};
    const ItemSnapshot* item = dialog.item(id);
    if (item == nullptr) {
        ADD_FAILURE() << "the dialog has no item " << id;
        return missing;
    }
    return *item;
}

bool sameArt(const std::vector<SLArtHandle>& a, const std::vector<SLArtHandle>& b) {
    // Order counts too: the same handles stacked differently compare unequal.
    return a == b;
}

bool disjointArt(const std::vector<SLArtHandle>& a, const std::vector<SLArtHandle>& b) {
    return std::none_of(a.begin(), a.end(),
                        [&](SLArtHandle h) { return std::find(b.begin(), b.end(), h) != b.end(); });
}

}  // namespace stormlace::dialogtest
