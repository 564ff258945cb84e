/*
 * Turns the command line of one run into a checked RunPlan. addRunOptions binds the options to the
 * fields of a RunOptions; after parsing, makeRunPlan reads the same object together with the
 * parsed command, which still knows the order the options came in. The plan is then built either
 * from the separate options or, with --from, by planFromRecord out of a recorded run. Both ways go
 * through applyDocumentOptions and applyRecordOptions, except a recorded run that nothing changes,
 * which returns before them. plan.showDialog has to be settled before applyRecordOptions, because
 * it decides where a --set goes.
 */
#include "run_options.h"

#include <CLI/CLI.hpp>

#include "cli_error.h"
#include "formats/run_record_files.h"
#include "option_values.h"

namespace sl::cli {

namespace {

// parse_order() lists an option again for each value it took, while the values sit in one vector
// per option. A cursor per vector joins the two: "--set a=1 --preset P --set b=2" gives Set a=1,
// Preset P, Set b=2, with `set` going from 0 to 2. Options are matched by the pointers
// addRunOptions stored, so `args` must be the object it filled.
std::vector<ActionRequest> actionsInOrder(const CLI::App& command, const RunOptions& args) {
    std::vector<ActionRequest> actions;
    size_t set = 0, preset = 0, script = 0;
    for (const CLI::Option* option : command.parse_order()) {
        if (option == args.setOption && set < args.sets.size())
            actions.push_back({ActionRequest::Kind::Set, args.sets[set++]});
        else if (option == args.presetOption && preset < args.presets.size())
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

// CLI11 throws when asked to count an option the command does not have, so each name in the lists
// below must be registered by addRunOptions under exactly that spelling.
bool given(const CLI::App& command, const char* name) { return command.count(name) > 0; }

// What --from takes from the file cannot also come from these.
void refuseWithFrom(const CLI::App& command) {
    for (const char* name : {"--input", "--params", "--select"})
        if (given(command, name))
            throw BadInput(std::string("--from starts from the recorded document and record; it "
                                       "cannot be combined with ") +
                           name);
}

// Options that change a recorded run: with any of them --from is a starting point, without
// them it draws the recorded art again exactly.
bool changesRecordedRun(const CLI::App& command) {
    // An option that shapes the run but is missing from this list would be ignored beside --from,
    // because planFromRecord returns before it applies the options. --plugin, --ledger and
    // --withhold-suite can stay out: makeRunPlan has put them in the plan by then.
    for (const char* name : {"--page", "--fill", "--stroke", "--stroke-width", "--color-model",
                             "--swatches", "--set", "--seed", "--random-values", "--no-dialog",
                             "--preset", "--tumble", "--shuffle", "--dialog-script", "--cancel"})
        if (given(command, name)) return true;
    return false;
}

// Empty text means the option was not given, and its field in `setup` stays as it was. Values are
// parsed here, so a malformed one is refused while the plan is being made.
void applyDocumentOptions(const RunOptions& args, DocumentSetup& setup) {
    if (!args.page.empty()) setup.page = parsePageSize(args.page);
    if (!args.swatches.empty()) setup.palette = readPalette(args.swatches);
    if (!args.colourModel.empty()) setup.colourModel = parseColourModelOption(args.colourModel);
    if (!args.fill.empty()) setup.fill = parsePaint("--fill", args.fill);
    if (!args.stroke.empty()) setup.stroke = parsePaint("--stroke", args.stroke);
    if (!args.strokeWidth.empty()) setup.strokeWidth = parseStrokeWidth(args.strokeWidth);
}

// The dialog-shaping options and, without the dialog, the --set changes of the record.
void applyRecordOptions(const CLI::App& command, const RunOptions& args, RunPlan& plan) {
    // Reads plan.showDialog, so the caller must have set it. With the dialog, a --set keeps its
    // place among the other actions: a --set after a --preset is entered after it. Without the
    // dialog there is nothing to interleave with, and the changes go to plan.sets in their own
    // order.
    const std::vector<ActionRequest> requests = actionsInOrder(command, args);
    for (const ActionRequest& request : requests) {
        if (request.kind != ActionRequest::Kind::Set) {
            if (!plan.showDialog)
                throw BadInput(
                    "--no-dialog runs no dialog; the dialog actions (--preset, --tumble, "
                    "--shuffle, --dialog-script, --cancel) need it");
            plan.actions.push_back(request);
        } else if (plan.showDialog) {
            plan.actions.push_back(request);
        } else {
            plan.sets.push_back(request.value);
        }
    }
    // A --preset name may be one of the user's own, so their presets travel with the plan. Without
    // --preset they are not loaded, and a broken store cannot stop the run.
    if (!args.presets.empty()) plan.userPresets = orBadInput(UserPresets::load());
}

// The run recorded in an SVG, drawn again exactly or changed by the other options.
void planFromRecord(const CLI::App& command, const RunOptions& args, RunPlan& plan) {
    refuseWithFrom(command);
    auto recorded = host::readRunRecord(args.from);
    if (!recorded) {
        // Every refusal of --from is about the file as a whole: it names the option.
        const std::string& message = recorded.error();
        // rfind with position 0 tests for a prefix. A message that already starts with the path,
        // such as "art.svg: ...", becomes "--from art.svg: ..." instead of naming the file twice.
        // refuseFile must not return, since the code below takes the value of `recorded`.
        if (message.rfind(args.from + ": ", 0) == 0) throw BadInput("--from " + message);
        refuseFile("--from", args.from, message);
    }
    host::RunRecord& run = recorded.value();
    // Moved out, as are the random values further down: read the document from plan.setup.input
    // after this, not from `run`.
    plan.setup.input = std::move(run.input);
    run.params.previewArtPresent = 0;  // no preview art in the fresh document: Go draws
    plan.params = host::ParamValues::wholeRecord(run.params);
    plan.paramsSource = "--from " + args.from;
    // True for a cancelled dialog as well as an accepted one.
    const bool hadDialog = run.dialog != host::RunDialog::None;
    if (!changesRecordedRun(command)) {
        // Drawn again the way it ended: a Go alone, or through the dialog (which captures the
        // selection before the run) accepted or cancelled at once, from the run seed.
        plan.seed = run.runSeed;
        // The two seeds can differ. If the user gave 3 and the art came from run seed 77, the
        // random source starts from 77 while the record and the summary still say 3.
        plan.userSeed = run.userSeed;
        plan.randomValues = std::move(run.randomValues);
        plan.showDialog = hadDialog;
        if (run.dialog == host::RunDialog::Cancelled)
            plan.actions.push_back({ActionRequest::Kind::Cancel, {}});
        return;
    }
    // "This one, but ...": the recorded picture with the other options applied. Unless a new
    // seed or new numbers are given, it keeps the recorded random numbers: every run the
    // dialog draws starts from the recorded run seed, so a colour, page or field change of a
    // chosen picture is that picture. A shuffle asks for new numbers, so it moves on from
    // there as the dialog does.
    if (!args.seed.empty()) {
        // holdRunSeed keeps its default, false, so the dialog's runs are not tied to one seed.
        plan.seed = parseSeed(args.seed);
        plan.userSeed = plan.seed;
        plan.seedNote = "a new seed, not the recorded one";
    } else {
        plan.seed = run.runSeed;
        plan.userSeed = run.userSeed;
        // The script files are not opened here, so any script counts as one that may shuffle. With
        // --set alone the run seed is held; adding --shuffle or --dialog-script releases it, and
        // the note changes to match.
        const bool shuffles = args.shuffles > 0 || !args.scripts.empty();
        plan.holdRunSeed = args.randomValues.empty() && !shuffles;
        plan.seedNote = plan.holdRunSeed ? "the recorded random numbers kept"
                                         : "starting from the recorded run seed";
    }
    plan.randomValues = !args.randomValues.empty() ? readRandomValues(args.randomValues)
                                                   : std::move(run.randomValues);
    const bool dialogActions = !args.presets.empty() || !args.scripts.empty() || args.tumbles > 0 ||
                               args.shuffles > 0 || args.cancels > 0;
    // --no-dialog wins over the rest. Otherwise a run recorded without a dialog gets one when a
    // dialog action asks for it; --set is not among those, so alone it changes the record
    // directly. A recorded cancel is not carried over: a cancelled run with a new --fill shows the
    // dialog without the Cancel action, unless --cancel is given again.
    plan.showDialog = !args.noDialog && (hadDialog || dialogActions);
    applyDocumentOptions(args, plan.setup);
    applyRecordOptions(command, args, plan);
}

}  // namespace

host::PageSize RunPlan::page() const {
    if (setup.page) return *setup.page;
    // With --from, the recorded document is the input, so its page counts here too.
    if (setup.input) return setup.input->page;
    return host::PageSize{};
}

// The values are bound as text, so makeRunPlan can tell "not given" from a value and can refuse a
// bad one in its own words. CLI11 writes into `args` while parsing, which is why it must outlive
// the command.
void addRunOptions(CLI::App& cmd, RunOptions& args) {
    cmd.add_option("--page", args.page,
                   "Page size: A0..A6, letter, legal, tabloid or WxH[pt|mm|cm|in], with "
                   "'-landscape' to turn it (default 612x792 points)")
        ->type_name("SIZE");
    cmd.add_option("--input", args.input,
                   "Start from a document: an SVG file (.svg) or the JSON format; - reads "
                   "standard input")
        ->type_name("FILE");
    cmd.add_option("--select", args.selects,
                   "Select the object of the SVG input with this id (repeatable)")
        ->type_name("ID")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cmd.add_option("--fill", args.fill,
                   "Current fill: none, gray:G, process:C,M,Y,K, rgb:R,G,B or #rrggbb")
        ->type_name("C");
    cmd.add_option("--stroke", args.stroke, "Current stroke colour (as --fill)")->type_name("C");
    cmd.add_option("--stroke-width", args.strokeWidth, "Current stroke width in points")
        ->type_name("W");
    cmd.add_option("--color-model", args.colourModel,
                   "The document's colour model: rgb (default), cmyk or gray; the current "
                   "style's colours in it (--fill and --stroke still win)")
        ->type_name("MODEL");
    cmd.add_option("--swatches", args.swatches, "Swatches from a GIMP palette (.gpl)")
        ->type_name("FILE");
    cmd.add_option("--params", args.params,
                   "Start from a stored record: 228 bytes, or the JSON form (--save-params "
                   "FILE.json)")
        ->type_name("FILE");
    // This pointer and the ones kept below are what actionsInOrder compares with the parse order.
    // An action option whose pointer is not stored would never become an action.
    args.setOption =
        cmd.add_option("--set", args.sets,
                       "Enter FIELD=VALUE in the dialog as a user would (without the dialog: "
                       "change the record); repeatable, in order with the dialog actions")
            ->type_name("FIELD=VALUE")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cmd.add_option("--seed", args.seed, "Seed of the host's random source")->type_name("N");
    cmd.add_option("--random-values", args.randomValues,
                   "The random source returns these numbers in order")
        ->type_name("FILE");
    // Flags take no value: "--tumble=3" would otherwise tumble once and say nothing.
    cmd.add_flag("--no-dialog", args.noDialog, "Only the Go message, with the stored record")
        ->disable_flag_override();
    args.presetOption =
        cmd.add_option("--preset", args.presets,
                       "Choose a preset in the dialog: a built-in one (name or id) or your own")
            ->type_name("P")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // An int bound to a flag counts its uses: "--tumble --tumble" leaves 2 here and two entries in
    // the parse order. The actions come from the order; planFromRecord uses the count just to see
    // whether there were any.
    args.tumbleOption = cmd.add_flag("--tumble", args.tumbles, "Press \"Tumble\" in the dialog")
                            ->disable_flag_override();
    args.shuffleOption = cmd.add_flag("--shuffle", args.shuffles, "Press \"Shuffle\" in the dialog")
                             ->disable_flag_override();
    args.scriptOption =
        cmd.add_option("--dialog-script", args.scripts,
                       "Perform a JSON list of dialog actions (stormlace help dialog-script)")
            ->type_name("FILE")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    args.cancelOption =
        cmd.add_flag("--cancel", args.cancels, "Cancel the dialog")->disable_flag_override();
    cmd.add_option("--from", args.from,
                   "Draw again the run an exported SVG, PNG or PDF records; with other options, "
                   "start from it and change it")
        ->type_name("FILE");
    cmd.add_option("--plugin", args.plugin, "The plug-in file (default: the one beside the tool)")
        ->type_name("PATH");
    cmd.add_flag("--ledger", args.ledger, "Print the host's ledger to stderr");
    cmd.add_option("--withhold-suite", args.withhold,
                   "Run on a host that lacks this suite, NAME:VERSION (to see how the plug-in "
                   "copes)")
        ->type_name("NAME:VERSION");
}

namespace {

// "-" names standard input for --input alone; anywhere else it would be taken for a file of
// that name and reported missing.
void refuseStandardInput(const RunOptions& args) {
    // A new option that reads a file belongs in this list. Options that were not given are empty
    // and pass the check.
    std::vector<std::pair<const char*, std::string>> files{{"--params", args.params},
                                                           {"--swatches", args.swatches},
                                                           {"--random-values", args.randomValues},
                                                           {"--from", args.from}};
    for (const std::string& script : args.scripts) files.emplace_back("--dialog-script", script);
    for (const auto& [option, value] : files)
        if (value == "-")
            throw BadInput(std::string(option) +
                           " -: only --input reads standard input; give a file");
}

}  // namespace

RunPlan makeRunPlan(const CLI::App& command, const RunOptions& args) {
    // Comes before the --from branch and before any file is read, so that "--from -" is caught as
    // well.
    refuseStandardInput(args);
    RunPlan plan;
    plan.pluginPath = resolvePluginPath(args.plugin);
    plan.ledger = args.ledger;
    if (!args.withhold.empty()) plan.withhold = parseSuiteSpec(args.withhold);
    // Nothing below applies to a recorded run: planFromRecord does its own seed, document and
    // record steps, and refuses --input, --params and --select.
    if (!args.from.empty()) {
        planFromRecord(command, args, plan);
        return plan;
    }
    if (!args.selects.empty() && args.input.empty())
        throw BadInput("--select picks objects of the --input SVG file; there is no --input");
    if (!args.input.empty()) plan.setup.input = readInputDocument(args.input, args.selects);
    applyDocumentOptions(args, plan.setup);
    if (!args.params.empty()) {
        plan.params = readParams(args.params);
        plan.paramsSource = args.params;
    }
    // A fresh seed is stored as the user's seed too, so the record and the summary can name it and
    // the picture can be asked for again with --seed.
    plan.seed = args.seed.empty() ? freshSeed() : parseSeed(args.seed);
    plan.userSeed = plan.seed;
    if (!args.randomValues.empty()) plan.randomValues = readRandomValues(args.randomValues);
    // Must come before applyRecordOptions, which otherwise would see the default, true, and queue
    // the --set changes for a dialog that --no-dialog leaves out.
    plan.showDialog = !args.noDialog;
    applyRecordOptions(command, args, plan);
    return plan;
}

}  // namespace sl::cli
