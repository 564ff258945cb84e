// `stormlace generate`: checks every option and file, starts one session, learns the dialog's
// ranges and lists from the live dialog, then runs the filter once and writes the result; with
// --seeds, once per seed, in worker processes forked from that session (worker_pool.h).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli_error.h"
#include "commands.h"
#include "core/colour_model.h"
#include "core/colour_spec.h"
#include "render/export_file.h"
#include "formats/param_json.h"
#include "platform/text_number.h"
#include "platform/thread_policy.h"
#include "option_values.h"
#include "output_file.h"
#include "plot_options.h"
#include "prepared_run.h"
#include "progress_bar.h"
#include "run_options.h"
#include "seed_list.h"
#include "worker_pool.h"

namespace sl::cli {

namespace {

// Turns the text options of the generate command into files of art. Data moves from GenerateArgs,
// which CLI11 fills in, to a GeneratePlan of checked values, which stays constant once made, and
// then to a PreparedRun that holds the session and its dialog. makePlan has to come first, so that
// a bad option is refused before a session is started. drawAndWrite serves both ways of running:
// called once directly, or as the worker pool's task for a seed of a batch. Refusals travel as
// BadInput, other failures of a run as HostFailure.
struct GenerateArgs : RunOptions {
    std::string output = "stormlace.svg";
    // Kept as the raw text of the command line, so that a refusal in makePlan can quote what was
    // typed. For dpi and width, empty means the option was not given; for seeds, background and
    // savePreset makePlan asks CLI11's count instead, so that an empty value is still looked at.
    std::string format, saveParams, savePreset, seeds, dpi, width, background;
    bool quiet = false;
    bool force = false;  // --save-preset may replace a preset of that name
    bool clipToPage = false;
    bool newArtOnly = false;
    PlotOptions plot;
};

// The checked form of GenerateArgs, shared by all seeds of a batch. Nothing that depends on a
// single drawing is kept here; drawAndWrite adds that to copies of its own.
struct GeneratePlan {
    RunPlan run;
    // An empty pattern only until makePlan puts the one from -o in its place.
    OutputPattern output{""};
    OutputTarget target;  // the format and whether it is standard output
    // The export settings common to all seeds. The pointers to one run's record, input art and
    // plot statistics are set in drawAndWrite, on a copy.
    host::ExportOptions exports;
    std::string saveParams, savePreset;
    bool force = false;
    bool quiet = false;  // no summary lines and no progress bar; warnings and refusals stay
    std::vector<uint32_t> seeds;  // --seeds; empty for a single run
    bool newArtOnly = false;
    std::optional<host::PlotSettings> plot;  // pen-plotter output
};

double parseDpi(const std::string& text) {
    const auto dpi = host::parseReal(text);
    // Text that is no number and a number out of range get the same refusal. Both ends are
    // allowed, and so are fractions such as 72.5.
    if (!dpi || *dpi < 1.0 || *dpi > 10000.0)
        throw BadInput("--dpi: expected pixels an inch from 1 to 10000, got '" + text + "'");
    return *dpi;
}

// Refuses a resolution that would pass the raster limit, saying the most the page allows.
void checkResolution(const host::PageSize& page, double dpi, const std::string& option) {
    // The result serves twice: as the test here, and for its error text in the refusal below.
    const auto fits = host::checkPngResolution(page, dpi);
    if (fits) return;
    // A bisection that takes a resolution to fit if a higher one does. The bound 10000 itself is
    // never tried, so the most it can report is 9999. With a true limit of 300 the upper bound
    // falls to 5000, 2500, 1250, 625 and 312, then the two bounds close in until low is 300 and
    // high is 301.
    int low = 0, high = 10000;  // the most whole dots an inch that fit: in [low, high)
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (host::checkPngResolution(page, middle) ? low : high) = middle;
    }
    // When low is still 0, not even 1 dot an inch fits, so the hint about the most allowed is left
    // out.
    throw BadInput(option + ": " + fits.error() +
                   (low > 0 ? " (this page allows at most " + std::to_string(low) + " dpi)" : ""));
}

// --background: "none" leaves the PNG transparent; a colour in the options' syntax paints the
// page with it. Other colour kinds than RGB are shown as RGB, as the rest of the art is.
void applyBackground(const std::string& text, host::ExportOptions& exports) {
    // The parsed value tells two things apart: whether anything is painted at all, and with which
    // colour. The word none comes back as a valid value that is not painted, not as an error.
    const auto spec = host::parseColourSpec(text);
    if (!spec)
        throw BadInput("--background: expected none or a colour (#rrggbb, rgb:R,G,B, gray:G or "
                       "process:C,M,Y,K), got '" +
                       text + "'");
    // The return leaves backgroundRgb as it was, since a transparent page has no colour to
    // convert.
    if (!spec.value().painted) {
        exports.transparentBackground = true;
        return;
    }
    const SLColour rgb = host::toModel(spec.value().colour, host::ColourModel::Rgb);
    for (int i = 0; i < 3; ++i) exports.backgroundRgb[i] = rgb.values[i];
}

// "--save-preset 'NAME': ", or "--save-preset: " for a blank name, before a refusal.
std::string savePresetLabel(const std::string& name) {
    // The name is folded before the test, so a name that folds to nothing is treated like an empty
    // one, and the message does not show a pair of quotes with nothing to read in them.
    if (host::foldForMatch(name).empty()) return "--save-preset: ";
    return "--save-preset '" + name + "': ";
}

// Refuses the options that make sense for a single run only. The list's order decides which
// refusal is shown when several of them are given: with --seed and --save-params both present, the
// one about --seed wins.
void refuseInBatch(const CLI::App& command) {
    // CLI11's count throws for an option the command does not have, so each name here must stay
    // registered on the generate command.
    for (const char* name : {"--seed", "--random-values", "--save-params", "--save-preset"}) {
        if (command.count(name) == 0) continue;
        const std::string option = name;
        if (option == "--seed")
            throw BadInput("--seeds gives each run its seed; it cannot be combined with --seed");
        if (option == "--random-values")
            throw BadInput(
                "--seeds draws one run per seed, but --random-values gives every run "
                "the same numbers");
        // Reached by --save-params and --save-preset only, as the two names before them have
        // thrown by now. A new name added to the list gets this wording too unless it has a branch
        // of its own.
        throw BadInput("--seeds writes many runs; " + option +
                       " keeps one (each SVG keeps its own record in its metadata)");
    }
}

// The files a run writes, each with the option that names it.
std::vector<std::pair<std::string, std::string>> runFiles(const GeneratePlan& plan,
                                                          const std::string& output) {
    // The output always comes first; the others are listed only when they are asked for. The pairs
    // go to checkDistinctOutputs, which uses the option names in its refusal.
    std::vector<std::pair<std::string, std::string>> files{{"-o", output}};
    if (!plan.saveParams.empty()) files.emplace_back("--save-params", plan.saveParams);
    // The presets file is one the user did not name on the command line, yet the run writes it, so
    // it has to be compared with the other paths as well.
    if (!plan.savePreset.empty())
        files.emplace_back("--save-preset", plan.run.userPresets.path());
    return files;
}

// Checks the options against each other and builds the plan, throwing BadInput at the first one
// that does not fit. The order matters: the output's format is settled before the options tied to
// a format, and the run plan before whatever needs the page's size.
GeneratePlan makePlan(const CLI::App& command, const GenerateArgs& args) {
    GeneratePlan plan;
    plan.output = OutputPattern(args.output);
    // Comes before the seeds, as the batch checks below need to know whether the art goes to
    // standard output.
    plan.target = outputTarget(args.output, args.format);
    // Asks whether the option was given, not whether its text is empty, so an empty --seeds goes
    // to parseSeedList instead of quietly becoming a single run.
    if (command.count("--seeds") > 0) {
        refuseInBatch(command);
        plan.seeds = parseSeedList(args.seeds, "--seeds");
        if (plan.target.standardOutput)
            throw BadInput("-o -: a batch of --seeds writes files, not standard output");
        // A list of one seed may do without {seed}, since there is no second file to overwrite the
        // first. From two seeds on, each needs a name of its own.
        if (plan.seeds.size() > 1 && !plan.output.hasSeed())
            throw BadInput("-o " + args.output +
                           ": the output pattern needs {seed} to name the "
                           "files of several seeds, e.g. -o art-{seed}.svg");
    }
    // The page is known only from here on; the plot settings, --width and --dpi all read it from
    // the run plan.
    plan.run = makeRunPlan(command, args);
    plan.plot = plotSettingsFor(command, args.plot, plan.target.format, plan.run.page());
    // Placed before the format checks below, so that a plot gets the message about plots and not
    // the general one about its format. When both flags are given, --clip-to-page is the one
    // named.
    if (plan.plot && (args.clipToPage || args.newArtOnly))
        throw BadInput(std::string(args.clipToPage ? "--clip-to-page" : "--new-art-only") +
                       " shapes the SVG picture; a plot is always cut to the page and draws "
                       "the whole document");
    plan.exports.clipToPage = args.clipToPage;
    if (args.clipToPage && plan.target.format != host::ExportFormat::Svg &&
        plan.target.format != host::ExportFormat::Pdf)
        throw BadInput("--clip-to-page clips SVG and PDF output; this output is " +
                       formatName(plan.target.format));
    plan.newArtOnly = args.newArtOnly;
    if (args.newArtOnly && plan.target.format != host::ExportFormat::Svg)
        throw BadInput(
            "--new-art-only leaves the input's objects out of SVG output; this output "
            "is " +
            formatName(plan.target.format));
    if (!args.width.empty()) {
        if (plan.target.format != host::ExportFormat::Png)
            throw BadInput("--width sets the width of PNG output in pixels; this output is " +
                           formatName(plan.target.format));
        // With this refusal at most one of the two blocks sets dotsPerInch. With neither option
        // the exporter's default stays.
        if (!args.dpi.empty())
            throw BadInput("--width and --dpi both set a PNG's size; give one of them");
        // Blanks around the number are dropped for parsing, but the refusal quotes the text as it
        // was typed.
        const auto pixels = host::parseInt32(host::trimBlanks(args.width));
        if (!pixels || *pixels < 1 || *pixels > 1000000)
            throw BadInput("--width: expected a width in pixels from 1 to 1000000, got '" +
                           args.width + "'");
        // The resolution that makes the page that wide; the height follows from the page.
        const host::PageSize page = plan.run.page();
        // The page's width is in points, 72 to an inch. A page 600 points wide asked for at 1200
        // pixels gives 1200 * 72 / 600 = 144 dots an inch. The result may be a fraction, and the
        // range of --dpi is not applied to it; checkResolution sets the limit.
        plan.exports.dotsPerInch = *pixels * 72.0 / static_cast<double>(page.width);
        checkResolution(page, plan.exports.dotsPerInch, "--width " + args.width);
    }
    if (!args.dpi.empty()) {
        if (plan.target.format != host::ExportFormat::Png)
            throw BadInput("--dpi sets the resolution of PNG output; this output is " +
                           formatName(plan.target.format));
        plan.exports.dotsPerInch = parseDpi(args.dpi);
        checkResolution(plan.run.page(), plan.exports.dotsPerInch, "--dpi " + args.dpi);
    }
    if (command.count("--background") > 0) {
        if (plan.target.format != host::ExportFormat::Png)
            throw BadInput("--background sets what PNG output's art is painted over; this output "
                           "is " +
                           formatName(plan.target.format));
        applyBackground(args.background, plan.exports);
    }
    // Tries the output folders before anything is drawn, so that a long batch does not find out at
    // its end that it cannot write.
    if (!plan.target.standardOutput) {
        std::set<std::string> checked;
        const std::vector<uint32_t> names =
            plan.seeds.empty() ? std::vector<uint32_t>{plan.run.seed} : plan.seeds;
        for (const uint32_t seed : names) {
            // The real preset name can only be read from the dialog, which is not running yet, so
            // the word "preset" takes its place in the path.
            const std::string path = plan.output.expand(seed, "preset");
            // insert reports whether the folder is new, so a hundred seeds written to one folder
            // cost a single check.
            if (checked.insert(folderOf(path)).second) checkWritable(path, "-o");
        }
    }
    plan.quiet = args.quiet;
    plan.saveParams = args.saveParams;
    if (!plan.saveParams.empty()) checkWritable(plan.saveParams, "--save-params");
    plan.savePreset = args.savePreset;
    // An empty name given on the command line must reach checkPresetName, so the option's count
    // decides here and not the text.
    if (command.count("--save-preset") > 0) {
        orBadInput(host::checkPresetName(plan.savePreset), savePresetLabel(plan.savePreset));
        // An empty path is taken to mean that the user's presets have not been loaded yet. The
        // loaded set stays in the plan, where runFiles reads its path.
        if (plan.run.userPresets.path().empty())
            plan.run.userPresets = orBadInput(UserPresets::load());
        plan.force = args.force;
        // An early answer, before the drawing is made. drawAndWrite passes the same choice on as
        // Allow or Refuse when it saves, because the file may have changed in between.
        if (const UserPreset* taken = plan.run.userPresets.find(plan.savePreset);
            taken != nullptr && !args.force)
            throw BadInput(savePresetLabel(plan.savePreset) + "you have a preset named '" +
                           taken->name + "' already; --force replaces it");
    }
    // A single run whose name does not hang on {preset} has its final paths already, so a clash is
    // refused before the session starts. For the other cases drawAndWrite makes the same check
    // once it knows the path.
    if (plan.seeds.empty() && !plan.output.hasPreset())
        checkDistinctOutputs(runFiles(plan, plan.output.expand(plan.run.seed, "")));
    return plan;
}

// The name {preset} stands for: the last preset the command line chose, else the entry of
// the record the run starts from.
std::string presetName(const GeneratePlan& plan, const PreparedRun& prepared) {
    // Goes backwards because the last choice wins: after --preset Wavy --preset Confetti the name
    // is Confetti. Actions of other kinds are passed over.
    for (auto it = plan.run.actions.rbegin(); it != plan.run.actions.rend(); ++it) {
        if (it->kind != ActionRequest::Kind::Preset) continue;
        // Built-in presets are looked up before the user's own, the same precedence runGenerate
        // relies on when it refuses to save under a built-in name.
        if (const host::EntrySnapshot* entry = builtInPreset(prepared.dialog(), it->value))
            return std::string(host::trimBlanks(entry->text));
        if (const UserPreset* own = plan.run.userPresets.find(it->value)) return own->name;
    }
    // No preset action gave a name, so the start record's presetIndex is matched against the entry
    // ids of the menu, not their positions. An index of 7 that no entry has gives "preset-7".
    const host::ItemSnapshot& menu = presetsMenu(prepared.dialog());
    for (const host::EntrySnapshot& entry : menu.entries)
        if (entry.id == prepared.startRecord().presetIndex)
            return std::string(host::trimBlanks(entry.text));
    return "preset-" + std::to_string(prepared.startRecord().presetIndex);
}

// Draws one seed and writes its files, all of them or none; the summary line goes to stdout
// (stderr when the art itself goes to stdout).
void drawAndWrite(const GeneratePlan& plan, PreparedRun& prepared, uint32_t seed,
                  std::optional<uint32_t> userSeed) {
    // The name is looked up only if the pattern uses it.
    const std::string preset = plan.output.hasPreset() ? presetName(plan, prepared) : "";
    const std::string path =
        plan.target.standardOutput && plan.output.text() == "-"
            ? "-"
            : plan.output.expand(userSeed.value_or(seed), preset);
    // Comes before the drawing, so a clash costs no work. For a pattern with {preset} this is the
    // first time the real path is known.
    checkDistinctOutputs(runFiles(plan, path));
    const RunOutcome outcome = prepared.draw(seed, userSeed);
    // A copy, since the plan is constant and shared. The pointers set below refer to locals of
    // this function and to the plan, which both outlive the call that stages the output.
    host::ExportOptions exports = plan.exports;
    exports.run = &outcome.record;
    host::PlotStats plotted;
    if (plan.plot) {
        exports.plot = &*plan.plot;
        // Filled in while the plot is exported; plotSummary reads it further down, so the summary
        // has to come after the staging.
        exports.plotStats = &plotted;
    }
    if (plan.newArtOnly) exports.omit = &outcome.inputArt;
    RunOutputs outputs;
    // From here to commit the files are only staged. An exception on the way leaves the function
    // before commit, so none of them is put in place.
    stageOutput(outputs, path, plan.target, prepared.session().document(), exports);
    if (!plan.saveParams.empty())
        outputs.stage(plan.saveParams,
                      host::paramsFileBytes(plan.saveParams, outcome.record.params));
    // The presets file is read again under its lock, which is held until the run's files
    // are all in place, so a save made at the same time by another run is kept.
    std::optional<host::UserPresetsChange> presets;
    // The saved record is the one after the run, so this cannot come before draw. The swatches
    // come from the session's document for the same reason.
    if (!plan.savePreset.empty()) {
        const std::string label = "--save-preset: ";
        presets.emplace(orBadInput(host::UserPresetsChange::begin(), label));
        orBadInput(presets->save(plan.savePreset, outcome.record.params,
                                 plan.force ? host::PresetReplace::Allow
                                            : host::PresetReplace::Refuse,
                                 prepared.session().document().swatches()),
                   label);
        // The refusal from stage speaks of a path the user never typed, so the option's name is
        // put in front of it.
        try {
            outputs.stage(presets->path(), presets->text());
        } catch (const BadInput& e) {
            throw BadInput(label + e.what());
        }
    }
    // The one point where the staged files take their places. The presets change is declared after
    // the outputs and outside the block above, and so is still alive here.
    outputs.commit();
    std::string line = summaryLine(plan.target.standardOutput ? "standard output" : path,
                                   outcome, prepared.session().document().currentStyle());
    if (!plan.run.seedNote.empty()) line += " (" + plan.run.seedNote + ")";
    if (plan.plot) line += "; " + plotSummary(plotted);
    // With the art on standard output the line goes to stderr, as it would otherwise end up inside
    // the art.
    if (!plan.quiet) (plan.target.standardOutput ? std::cerr : std::cout) << line << '\n';
}

// Runs the seeds through the worker pool and sums up the failures. The session is passed as a
// reference to the optional because restart has to end it and build another in the same place.
void runBatch(const GeneratePlan& plan, std::optional<PreparedRun>& prepared) {
    const int count = static_cast<int>(plan.seeds.size());
    ProgressBar bar(count, "seeds", stderrIsTerminal() && !plan.quiet);
    std::vector<uint32_t> failed;
    int worst = kExitSuccess;
    WorkerPool pool;
    pool.workers = host::workersFor(count);
    // Runs in a worker process, so what it changes in memory does not reach the parent. That is
    // why failures are counted in done and not here.
    pool.task = [&](int index) {
        const uint32_t seed = plan.seeds[static_cast<size_t>(index)];
        try {
            // The seed is passed as the user's seed too, as --seeds names it explicitly; it is
            // also what {seed} expands to.
            drawAndWrite(plan, *prepared, seed, seed);
        } catch (const BadInput& e) {
            // The type of the exception is kept while the seed is added, because the type tells
            // bad input from a host failure.
            throw BadInput("seed " + std::to_string(seed) + ": " + e.what());
        } catch (const HostFailure& e) {
            throw HostFailure("seed " + std::to_string(seed) + ": " + e.what());
        }
        return static_cast<int>(kExitSuccess);
    };
    // Handles the end of one seed. The bar is cleared before the worker's text is printed and
    // drawn again after it, so the two do not run into each other on a terminal.
    pool.done = [&](int index, const TaskOutcome& outcome) {
        bar.clear();
        std::cout << outcome.out << std::flush;
        std::cerr << outcome.err << std::flush;
        if (outcome.status != kExitSuccess) {
            failed.push_back(plan.seeds[static_cast<size_t>(index)]);
            // Keeps the highest status seen, which picks the type of the exception at the end.
            worst = std::max(worst, outcome.status);
        }
        bar.redraw();
    };
    pool.restart = [&] {
        prepared.reset();  // one session per process: the old one goes first
        prepared.emplace(plan.run);
    };
    pool.progress = [&](int ended) { bar.update(ended); };
    pool.run(count);
    bar.finish();
    if (failed.empty()) return;
    std::string seeds;
    // Seeds are listed in the order their ends were reported. Seeds 7 and 12 failing out of 100
    // read "2 of 100 seeds failed (7, 12)".
    for (const uint32_t seed : failed) seeds += (seeds.empty() ? "" : ", ") + std::to_string(seed);
    const std::string message = std::to_string(failed.size()) + " of " + std::to_string(count) +
                                " seeds failed (" + seeds +
                                "); the files of the others are complete";
    // Thrown as bad input only if no seed ended with a higher status; otherwise the batch counts
    // as a host failure.
    if (worst == kExitBadInput) throw BadInput(message);
    throw HostFailure(message);
}

// The plan must be complete before the session starts, and the session must outlast the drawing,
// so both live in this function.
void runGenerate(const CLI::App& command, const GenerateArgs& args) {
    const GeneratePlan plan = makePlan(command, args);
    std::optional<PreparedRun> prepared;
    prepared.emplace(plan.run);
    // This check cannot be part of makePlan, as the built-in names are known only from the running
    // dialog. It still comes before any drawing.
    if (!plan.savePreset.empty() && builtInPreset(prepared->dialog(), plan.savePreset) != nullptr)
        throw BadInput("--save-preset '" + plan.savePreset +
                       "': a built-in preset has that name (--preset would find the built-in one)");
    if (plan.seeds.empty())
        drawAndWrite(plan, *prepared, plan.run.seed, plan.run.userSeed);
    else
        runBatch(plan, prepared);
}

}  // namespace

// Registers the command and ties its options to one GenerateArgs. CLI11 writes the values while it
// parses and then runs the callback.
CLI::App* addGenerateCommand(CLI::App& app) {
    // Shared ownership, because the options keep references into this object and parsing happens
    // after this function has returned. The copy held by the callback keeps it alive.
    auto args = std::make_shared<GenerateArgs>();
    CLI::App* cmd = app.add_subcommand("generate", "Run the filter once and write the art");
    cmd->add_option("-o,--output", args->output,
                    "Output file: .svg, .json, .png, .pdf, .hpgl or .gcode (default "
                    "stormlace.svg); - writes "
                    "to standard output; {seed} and {preset} are replaced")
        ->type_name("FILE");
    cmd->add_option("--format", args->format,
                    "The output format whatever the name says: svg, json, png, pdf, hpgl or gcode")
        ->type_name("FORMAT");
    cmd->add_option("--seeds", args->seeds,
                    "A batch: one run per seed, FIRST..LAST or a list (e.g. 1..100), on all "
                    "processors; -o needs {seed}")
        ->type_name("SEEDS");
    cmd->add_option("--dpi", args->dpi,
                    "PNG resolution in pixels an inch (default 72: one a point)")
        ->type_name("N");
    cmd->add_option("--width", args->width,
                    "PNG width in pixels (the height follows from the page; instead of --dpi)")
        ->type_name("PX");
    cmd->add_option("--background", args->background,
                    "PNG: none for a transparent image (with an alpha channel), or the page's "
                    "colour, e.g. #f0e8d8 (default white)")
        ->type_name("COLOUR");
    cmd->add_flag("-q,--quiet", args->quiet,
                  "Print no summary line and no progress bar (warnings and errors still)");
    cmd->add_flag("--clip-to-page", args->clipToPage,
                  "SVG and PDF: clip the art to the page, so editors see the page's size");
    cmd->add_flag("--new-art-only", args->newArtOnly,
                  "SVG: only the art the run drew, without the objects of the document it "
                  "started from (to insert the art into that document)");
    // Binds the options of the RunOptions base inside the same object, so makeRunPlan can be given
    // the args directly.
    addRunOptions(*cmd, *args);
    addPlotOptions(*cmd, args->plot);
    cmd->add_option("--save-params", args->saveParams,
                    "Write the record as it is after the run (FILE.json: the readable form)")
        ->type_name("FILE");
    cmd->add_option("--save-preset", args->savePreset,
                    "Keep the record after the run, with the document's swatches, as your own "
                    "preset NAME (for --preset)")
        ->type_name("NAME");
    cmd->add_flag("--force", args->force,
                  "--save-preset may replace a preset of yours of that name");
    cmd->footer(
        "For example:\n"
        "  stormlace generate --seed 3 -o default.svg\n"
        "      the default record, drawn from seed 3\n"
        "  stormlace generate --seed 7 --preset Wavy --set lineSets=40 --page A4-landscape -o "
        "wavy.svg\n"
        "      a preset, changed in the dialog, on a landscape A4 page\n"
        "  stormlace generate --seed 13 --tumble --save-preset \"Tumbled 13\" -o tumble.svg\n"
        "      random settings, kept as a preset of your own\n"
        "  stormlace generate --preset Confetti --seeds 1..100 -q -o confetti-{seed:03}.svg\n"
        "      a hundred seeds of one preset, quietly\n"
        "  stormlace generate --from confetti-042.svg --color-model cmyk -o confetti-042.pdf\n"
        "      the one you chose again in CMYK: the same picture\n"
        "  stormlace generate --input drawing.svg --select star --set shapeKind=Selected -o "
        "art.svg\n"
        "      shapes copied from an object of your drawing\n");
    // cmd is captured as a plain pointer: the app owns its subcommands. It is needed in the
    // callback so that makePlan can ask which options were given.
    cmd->callback([cmd, args]() { runGenerate(*cmd, *args); });
    return cmd;
}

}  // namespace sl::cli
