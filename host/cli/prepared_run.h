// One run of the filter made ready in its session: the plug-in started, the document set up,
// the dialog read, the starting record and the dialog script built and checked against it.
// Everything that needs the live plug-in to check is checked here, before anything is drawn;
// draw() then runs the filter once. A batch prepares once and draws its seeds in processes
// forked from the prepared one, each preparing again before its next seed (worker_pool.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "dialog_actions.h"
#include "formats/run_record.h"
#include "run_options.h"
#include "session.h"

namespace sl::cli {

// What a drawn run left.
struct RunOutcome {
    host::RunRecord record;  // to export with the document
    bool cancelled = false;      // the dialog was cancelled: the document is as it started
    size_t objects = 0;          // art objects the run added
    std::unordered_set<SLArtHandle> inputArt;  // the objects the run found in the document
};

class PreparedRun {
public:
    // Throws BadInput or HostFailure.
    explicit PreparedRun(const RunPlan& plan);

    Session& session() { return session_; }
    const host::LiveDialog& dialog() const { return dialog_; }
    const FilterParams& startRecord() const { return record_; }

    // Builds the dialog script again with `more` after the plan's own dialog actions (a
    // contact sheet's preset for one picture). Throws like the constructor.
    void appendActions(const std::vector<ActionRequest>& more);

    // Runs the filter with the random source seeded with `seed` (the user's seed `userSeed`
    // as the record says), shuts the plug-in down and reports the ledger's problems. Once.
    RunOutcome draw(uint32_t seed, std::optional<uint32_t> userSeed);

private:
    // A user's preset that the command chooses brings the swatches it was saved with, unless
    // the command gives the document its own (--swatches, --input): then the run warns when
    // the preset's swatch colour modes find other swatches. True when the swatches changed.
    bool keepPresetSwatches();
    // The refusal of the dialog script's action as one line, with the rule that disabled the
    // item when that was the reason.
    std::string refusalMessage(const host::ScriptError& refused);

    const RunPlan& plan_;
    Session session_;
    host::LiveDialog dialog_;
    FilterParams record_{};
    std::vector<ActionRequest> actions_;
    LabelledScript script_;
};

// "art.svg: 30 line sets, 90 objects, colours rgb, seed 3" (", run seed R" when the art came
// from another run seed than the user's), or "art.svg: dialog cancelled, the document
// unchanged, seed 3".
std::string summaryLine(const std::string& output, const RunOutcome& outcome,
                        const SLPathStyle& style);

}  // namespace sl::cli
