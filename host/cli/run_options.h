// The options that describe one run of the filter, shared by `stormlace generate` and
// `stormlace sheet` (which draws many such runs): the document to start from, the record, the
// seed, and the dialog-shaping options, which act in command-line order. makeRunPlan checks
// every value and file before anything runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialog_actions.h"
#include "formats/param_json.h"
#include "session.h"
#include "session/user_presets.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace sl::cli {

// The options as given, still text.
struct RunOptions {
    std::string page, input, fill, stroke, strokeWidth, colourModel, swatches, params, seed;
    std::string randomValues, from, plugin, withhold;
    std::vector<std::string> sets, presets, scripts, selects;
    bool noDialog = false;
    bool ledger = false;
    int tumbles = 0, shuffles = 0, cancels = 0;

    // The options whose order matters, to read them back in command-line order.
    CLI::Option* setOption = nullptr;
    CLI::Option* presetOption = nullptr;
    CLI::Option* scriptOption = nullptr;
    CLI::Option* tumbleOption = nullptr;
    CLI::Option* shuffleOption = nullptr;
    CLI::Option* cancelOption = nullptr;
};

// Adds the options to `command`; `args` must outlive it.
void addRunOptions(CLI::App& command, RunOptions& args);

// One run, checked.
struct RunPlan {
    std::string pluginPath;
    DocumentSetup setup;
    std::optional<host::ParamValues> params;  // --params, or the record --from found
    std::string paramsSource;
    // The dialog-shaping options in command-line order; with the dialog, --set is one of them.
    std::vector<ActionRequest> actions;
    std::vector<std::string> sets;     // --no-dialog: the --set changes of the record before Go
    uint32_t seed = 0;                 // what the random source is seeded with
    std::optional<uint32_t> userSeed;  // the command's seed as the record and the summary say it
    std::vector<float> randomValues;
    // --from changed by other options but given no new seed: every run of the dialog starts
    // from the recorded run seed (core/random_source.h), so the picture is the recorded one
    // changed by the options alone.
    bool holdRunSeed = false;
    std::string seedNote;  // what the summary adds about the seed: "the recorded run seed kept"
    bool showDialog = true;
    bool ledger = false;
    std::optional<std::pair<std::string, int32_t>> withhold;  // a suite the run's host lacks
    UserPresets userPresets;

    // The page the run's document will have: --page, else the input's, else the default.
    host::PageSize page() const;
};

// Throws BadInput naming the option and what it accepts.
RunPlan makeRunPlan(const CLI::App& command, const RunOptions& args);

}  // namespace sl::cli
