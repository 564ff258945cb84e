// `stormlace generate`: checks every option and file, starts one session, learns the dialog's
// ranges and lists from the live dialog, then runs the filter once and writes the result.
#include <CLI/CLI.hpp>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli_error.h"
#include "commands.h"
#include "core/random_source.h"
#include "dialog_actions.h"
#include "io/document_data.h"
#include "io/param_file.h"
#include "io/run_record.h"
#include "io/text_number.h"
#include "loader/ledger.h"
#include "option_values.h"
#include "output_file.h"
#include "session.h"
#include "session/live_dialog.h"
#include "session/record_edits.h"

namespace sl::cli {

namespace {

struct GenerateArgs {
    std::string output = "stormlace.svg";
    std::string page, input, fill, stroke, strokeWidth, swatches, params, saveParams, seed;
    std::string randomValues, from, plugin, withhold;
    std::vector<std::string> sets, presets, scripts, selects;
    bool noDialog = false;
    bool ledger = false;
    int tumbles = 0, shuffles = 0, cancels = 0;

    // The options whose order matters, to read the dialog actions back in command-line order.
    CLI::Option* presetOption = nullptr;
    CLI::Option* scriptOption = nullptr;
    CLI::Option* tumbleOption = nullptr;
    CLI::Option* shuffleOption = nullptr;
    CLI::Option* cancelOption = nullptr;
};

// Everything the run needs, checked.
struct GeneratePlan {
    std::string output;
    std::string saveParams;
    std::string pluginPath;
    DocumentSetup setup;
    std::optional<FilterParams> params;  // --params, or the record --from found
    std::string paramsSource;
    std::vector<std::string> sets;
    uint32_t seed = 0;
    std::vector<float> randomValues;
    bool showDialog = true;
    std::vector<ActionRequest> actions;
    bool ledger = false;
    std::optional<std::pair<std::string, int32_t>> withhold;  // a suite the run's host lacks
};

std::vector<ActionRequest> actionsInOrder(const CLI::App& command, const GenerateArgs& args) {
    std::vector<ActionRequest> actions;
    size_t preset = 0, script = 0;
    for (const CLI::Option* option : command.parse_order()) {
        if (option == args.presetOption && preset < args.presets.size())
            actions.push_back({ActionRequest::Kind::Preset, args.presets[preset++]});
        else if (option == args.scriptOption && script < args.scripts.size())
            actions.push_back({ActionRequest::Kind::Script, args.scripts[script++]});
        else if (option == args.tumbleOption)
            actions.push_back({ActionRequest::Kind::Tumble, {}});
        else if (option == args.shuffleOption)
            actions.push_back({ActionRequest::Kind::Shuffle, {}});
        else if (option == args.cancelOption)
            actions.push_back({ActionRequest::Kind::Cancel, {}});
    }
    return actions;
}

// --from takes the document, record and seed from the file; what would change them is refused.
void refuseWithFrom(const CLI::App& command) {
    static constexpr const char* kConflicts[] = {
        "--page",         "--input",         "--fill",          "--stroke",
        "--stroke-width", "--swatches",      "--params",        "--set",
        "--seed",         "--random-values", "--no-dialog",     "--preset",
        "--tumble",       "--shuffle",       "--dialog-script", "--cancel",
        "--select"};
    for (const char* name : kConflicts)
        if (command.count(name) > 0)
            throw BadInput(std::string("--from redraws the recorded run; it cannot be combined "
                                       "with ") +
                           name);
}

GeneratePlan makePlan(const CLI::App& command, const GenerateArgs& args) {
    GeneratePlan plan;
    plan.output = args.output;
    plan.saveParams = args.saveParams;
    plan.pluginPath = resolvePluginPath(args.plugin);
    plan.ledger = args.ledger;
    checkOutputFormat(plan.output);
    if (!args.withhold.empty()) plan.withhold = parseSuiteSpec(args.withhold);

    if (!args.from.empty()) {
        refuseWithFrom(command);
        auto run = host::io::readSvgRunRecord(args.from);
        if (!run) throw BadInput(run.error());
        plan.setup.input = std::move(run.value().input);
        FilterParams record = run.value().params;
        record.previewArtPresent = 0;  // no preview art in the fresh document: Go draws
        plan.params = record;
        plan.paramsSource = "--from " + args.from;
        plan.seed = run.value().seed;
        plan.randomValues = std::move(run.value().randomValues);
        // The recorded run is replayed the way it ended: a Go alone, or through the dialog
        // (which captures the selection before the run) accepted or cancelled at once.
        plan.showDialog = run.value().dialog != host::io::RunDialog::None;
        if (run.value().dialog == host::io::RunDialog::Cancelled)
            plan.actions.push_back({ActionRequest::Kind::Cancel, {}});
    } else {
        if (!args.selects.empty() && args.input.empty())
            throw BadInput("--select picks objects of the --input SVG file; there is no --input");
        if (!args.input.empty()) plan.setup.input = readInputDocument(args.input, args.selects);
        if (!args.page.empty()) plan.setup.page = parsePageSize(args.page);
        if (!args.swatches.empty()) plan.setup.palette = readPalette(args.swatches);
        if (!args.fill.empty()) plan.setup.fill = parsePaint("--fill", args.fill);
        if (!args.stroke.empty()) plan.setup.stroke = parsePaint("--stroke", args.stroke);
        if (!args.strokeWidth.empty()) plan.setup.strokeWidth = parseStrokeWidth(args.strokeWidth);
        if (!args.params.empty()) {
            plan.params = readParams(args.params);
            // The run starts on a fresh document, which holds no preview art whatever the
            // stored flag says; left on, it would make Go keep nothing and draw nothing.
            plan.params->previewArtPresent = 0;
            plan.paramsSource = args.params;
        }
        plan.sets = args.sets;
        plan.seed = args.seed.empty() ? freshSeed() : parseSeed(args.seed);
        if (!args.randomValues.empty()) plan.randomValues = readRandomValues(args.randomValues);
        plan.showDialog = !args.noDialog;
        plan.actions = actionsInOrder(command, args);
        if (!plan.showDialog && !plan.actions.empty())
            throw BadInput(
                "--no-dialog runs no dialog; the dialog actions (--preset, --tumble, "
                "--shuffle, --dialog-script, --cancel) need it");
    }
    checkWritable(plan.output, "-o");
    if (!plan.saveParams.empty()) checkWritable(plan.saveParams, "--save-params");
    return plan;
}

std::vector<uint8_t> recordBytes(const FilterParams& record) {
    const std::string bytes = host::io::encodeParams(record);
    return {bytes.begin(), bytes.end()};
}

// The record of the run that just ended, for the SVG to carry.
host::io::RunRecord recordOfRun(Session& session, host::io::DocumentData input,
                                host::io::RunDialog dialog) {
    const auto bytes = session.host().parameters(session.filter());
    if (!bytes || bytes->size() != sizeof(FilterParams))
        throw HostFailure("the filter has no parameter record after the run");
    auto run = host::io::recordRun(std::move(input), *bytes, dialog, session.host().random());
    if (!run) throw HostFailure(run.error());
    return std::move(run).value();
}

void runGenerate(const CLI::App& command, const GenerateArgs& args) {
    const GeneratePlan plan = makePlan(command, args);

    Session session(plan.pluginPath);
    host::Host& host = session.host();
    plan.setup.applyTo(session.document());

    // The dialog's ranges and lists, and the plug-in's default record, from the live dialog.
    const host::LiveDialog dialog = session.readDialog();
    FilterParams record = plan.params.value_or(dialog.defaults());
    if (plan.params) orThrow(host::checkRecord(record, dialog, plan.paramsSource));
    for (const std::string& assignment : plan.sets)
        orThrow(host::applyAssignment(record, assignment, dialog));
    host::DialogScript script;
    if (plan.showDialog) script = buildDialogScript(plan.actions, dialog);

    // The run itself.
    host::io::DocumentData input = host::io::captureDocument(session.document());
    const size_t objectsBefore = session.document().artCount();
    if (const SLErr err = host.setParameters(session.filter(), recordBytes(record)); err != 0)
        throw HostFailure("the host refused the parameter record: " + codeText(err));
    host.random().seed(plan.seed);
    if (!plan.randomValues.empty()) host.random().setScript(plan.randomValues);
    if (plan.showDialog) session.headless().setScript(std::move(script));
    if (plan.withhold) host.withholdSuite(plan.withhold->first, plan.withhold->second);

    const host::FilterRunResult result = host.runFilter(session.filter(), plan.showDialog);
    session.printShown(std::cerr);
    if (const auto& refused = session.headless().scriptError())
        throw BadInput("the dialog refused action " + std::to_string(refused->index() + 1) + ": " +
                       refused->message());
    const SLErr outcome = result.result();
    const bool cancelled = outcome == SL_ERR_CANCELLED;
    if (outcome != 0 && !cancelled) {
        std::string message = "the plug-in failed with " + codeText(outcome);
        if (!session.lastShownText().empty()) message += ": " + session.lastShownText();
        throw HostFailure(message);
    }

    host::io::RunRecord run = recordOfRun(session, std::move(input),
                                          !plan.showDialog ? host::io::RunDialog::None
                                          : cancelled      ? host::io::RunDialog::Cancelled
                                                           : host::io::RunDialog::Accepted);
    if (cancelled) {
        // No run's art remains: the command's own seed and numbers make the same file again.
        run.seed = plan.seed;
        run.randomValues = plan.randomValues;
    }
    const size_t objectsAfter = session.document().artCount();
    const size_t objects = objectsAfter > objectsBefore ? objectsAfter - objectsBefore : 0;
    session.shutdown();

    const auto problems = host.ledger().closingProblems();
    for (const std::string& problem : problems)
        std::cerr << "stormlace: ledger: " << problem << '\n';
    if (plan.ledger) std::cerr << host.ledger().report();

    writeOutput(plan.output, session.document(), run);
    if (!plan.saveParams.empty()) {
        if (const auto status = host::io::writeParamFile(plan.saveParams, run.params); !status)
            throw BadInput(status.error());
    }
    const int32_t lineSets = cancelled || objects == 0 ? 0 : run.params.lineSets;
    std::cout << plan.output << ": " << lineSets << " line sets, " << objects << " objects, seed "
              << plan.seed << (cancelled ? " (dialog cancelled)" : "") << '\n';
}

}  // namespace

CLI::App* addGenerateCommand(CLI::App& app) {
    auto args = std::make_shared<GenerateArgs>();
    CLI::App* cmd = app.add_subcommand("generate", "Run the filter once and write the art");
    cmd->add_option("-o,--output", args->output,
                    "Output file: .svg, .json, .png or .pdf (default stormlace.svg)")
        ->type_name("FILE");
    cmd->add_option("--page", args->page, "Page size in points, WxH (default 612x792)")
        ->type_name("WxH");
    cmd->add_option("--input", args->input,
                    "Start from a document: an SVG file (.svg) or the JSON format")
        ->type_name("FILE");
    cmd->add_option("--select", args->selects,
                    "Select the object of the SVG input with this id (repeatable)")
        ->type_name("ID")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cmd->add_option("--fill", args->fill,
                    "Current fill: none, gray:G, process:C,M,Y,K, rgb:R,G,B or #rrggbb")
        ->type_name("C");
    cmd->add_option("--stroke", args->stroke, "Current stroke colour (as --fill)")->type_name("C");
    cmd->add_option("--stroke-width", args->strokeWidth, "Current stroke width in points")
        ->type_name("W");
    cmd->add_option("--swatches", args->swatches, "Swatches from a GIMP palette (.gpl)")
        ->type_name("FILE");
    cmd->add_option("--params", args->params, "Start from a stored parameter record")
        ->type_name("FILE");
    cmd->add_option("--set", args->sets, "Change a record field: FIELD=VALUE (repeatable)")
        ->type_name("FIELD=VALUE")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cmd->add_option("--save-params", args->saveParams, "Write the record as it is after the run")
        ->type_name("FILE");
    cmd->add_option("--seed", args->seed, "Seed of the host's random source")->type_name("N");
    cmd->add_option("--random-values", args->randomValues,
                    "The random source returns these numbers in order")
        ->type_name("FILE");
    // Flags take no value: "--tumble=3" would otherwise tumble once and say nothing.
    cmd->add_flag("--no-dialog", args->noDialog, "Only the Go message, with the stored record")
        ->disable_flag_override();
    args->presetOption =
        cmd->add_option("--preset", args->presets, "Choose a preset in the dialog (name or id)")
            ->type_name("P")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    args->tumbleOption = cmd->add_flag("--tumble", args->tumbles, "Press \"Tumble\" in the dialog")
                              ->disable_flag_override();
    args->shuffleOption =
        cmd->add_flag("--shuffle", args->shuffles, "Press \"Shuffle\" in the dialog")
            ->disable_flag_override();
    args->scriptOption =
        cmd->add_option("--dialog-script", args->scripts, "Perform a JSON list of dialog actions")
            ->type_name("FILE")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    args->cancelOption =
        cmd->add_flag("--cancel", args->cancels, "Cancel the dialog")->disable_flag_override();
    cmd->add_option("--from", args->from, "Draw again the run an exported SVG records")
        ->type_name("FILE.svg");
    cmd->add_option("--plugin", args->plugin, "The plug-in file (default: the built one)")
        ->type_name("PATH");
    cmd->add_flag("--ledger", args->ledger, "Print the host's ledger to stderr");
    cmd->add_option("--withhold-suite", args->withhold,
                    "Run on a host that lacks this suite, NAME:VERSION (to see how the plug-in "
                    "copes)")
        ->type_name("NAME:VERSION");
    cmd->callback([cmd, args]() { runGenerate(*cmd, *args); });
    return cmd;
}

}  // namespace sl::cli
