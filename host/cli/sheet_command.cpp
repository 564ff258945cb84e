// `stormlace sheet`: a contact sheet of small pictures, one run per seed (--seeds) or per
// preset (--presets), each with its seed or preset name under it, to PNG or PDF. The runs go
// side by side in worker processes forked from one prepared session, as a batch does, and
// each picture is exactly the art of that run alone. The sheet is drawn a row at a time as
// the pictures come back, in order.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>

#include "cli_error.h"
#include "commands.h"
#include "platform/atomic_file.h"
#include "render/contact_sheet.h"
#include "formats/json_document.h"
#include "platform/text_number.h"
#include "platform/thread_policy.h"
#include "output_file.h"
#include "prepared_run.h"
#include "progress_bar.h"
#include "run_options.h"
#include "seed_list.h"
#include "worker_pool.h"

namespace sl::cli {

namespace {

struct SheetArgs : RunOptions {
    std::string output = "sheet.png";
    std::string seeds, dpi, cellWidth;
    bool presets = false;
    std::string columns = "6";  // read here, so that its message is the tool's own
};

// One picture still to be drawn. For a built-in preset `preset` holds the menu entry's id as text,
// for one of the user's own it holds the name; the label goes under the picture and also names it
// in error messages.
struct Picture {
    uint32_t seed = 0;
    std::string preset;  // the preset chosen for it, or empty
    std::string label;
};

double numberOption(const std::string& option, const std::string& text, double low, double high,
                    const char* what) {
    const auto value = host::parseReal(text);
    if (!value || *value < low || *value > high)
        throw BadInput(option + ": expected " + what + ", got '" + text + "'");
    return *value;
}

void runSheet(const CLI::App& command, const SheetArgs& args) {
    const bool bySeed = command.count("--seeds") > 0;
    if (args.presets == bySeed)
        throw BadInput(
            "sheet: give either --seeds (one picture per seed) or --presets (one per "
            "preset)");
    if (bySeed && !args.seed.empty())
        throw BadInput("--seeds gives each picture its seed; it cannot be combined with --seed");
    host::SheetLayout layout;
    const auto columns = host::parseInt32(host::trimBlanks(args.columns));
    if (!columns || *columns < 1 || *columns > 100)
        throw BadInput("--columns: expected 1 to 100 pictures across, got '" + args.columns + "'");
    layout.columns = *columns;
    const std::vector<uint32_t> seeds =
        bySeed ? parseSeedList(args.seeds, "--seeds") : std::vector<uint32_t>{};
    const auto format = host::exportFormatOf(args.output);
    if (args.output == "-" || (format && format.value() != host::ExportFormat::Png &&
                               format.value() != host::ExportFormat::Pdf))
        throw BadInput("-o " + args.output + ": a contact sheet is a .png or .pdf file");
    const OutputTarget target = outputTarget(args.output, "");  // unknown or not in this build
    if (!args.cellWidth.empty())
        layout.cellWidth = numberOption("--cell-width", args.cellWidth, 16, 2000,
                                        "the width of one picture in points, 16 to 2000");
    if (!args.dpi.empty()) {
        if (target.format != host::ExportFormat::Png)
            throw BadInput("--dpi sets the resolution of PNG output; this sheet is PDF");
        layout.dotsPerInch = numberOption("--dpi", args.dpi, 1, 2400, "pixels an inch, 1 to 2400");
    }
    checkWritable(args.output, "-o");
    RunPlan plan = makeRunPlan(command, args);
    if (args.presets && !plan.showDialog)
        throw BadInput("--presets chooses each preset in the dialog; --no-dialog runs none");
    if (args.presets && plan.userPresets.path().empty()) plan.userPresets = orBadInput(UserPresets::load());
    std::optional<PreparedRun> prepared;
    prepared.emplace(plan);

    std::vector<Picture> pictures;
    for (const uint32_t seed : seeds)
        pictures.push_back({seed, {}, "seed " + std::to_string(seed)});
    if (args.presets) {
        for (const host::EntrySnapshot& entry : presetsMenu(prepared->dialog()).entries) {
            const std::string name(host::trimBlanks(entry.text));
            pictures.push_back({plan.seed, std::to_string(entry.id), name});
        }
        for (const UserPreset& own : plan.userPresets.presets())
            pictures.push_back({plan.seed, own.name, own.name});
    }
    const host::PageSize shape = prepared->session().document().page();
    const host::PageSize sheet = host::sheetPage(pictures.size(), shape, layout);
    if (target.format == host::ExportFormat::Png)
        if (const auto fits = host::checkPngResolution(sheet, layout.dotsPerInch); !fits)
            throw BadInput("sheet: " + fits.error());

    // Each worker draws one picture and prints its document (the JSON format); the pictures
    // are read back in order and drawn a row at a time, so that only one row of documents is
    // held, however long the sheet.
    const int count = static_cast<int>(pictures.size());
    std::unique_ptr<host::SheetDrawing> drawing;
    std::vector<std::unique_ptr<host::Document>> row;  // the row being filled
    size_t rowStart = 0;                               // the index of its first picture
    std::vector<std::string> failures;
    int worst = kExitSuccess;
    // Draws the row and lets its documents go; once a picture has failed, no sheet is made.
    const auto drawRow = [&] {
        if (failures.empty() && !row.empty()) {
            if (!drawing) {
                // All pictures take the first one's shape.
                const host::PageSize first = row.front()->page();
                auto started = target.format == host::ExportFormat::Png
                                   ? host::startSheetPng(pictures.size(), first, layout)
                                   : host::startSheetPdf(pictures.size(), first, layout);
                if (!started) throw HostFailure(args.output + ": " + started.error());
                drawing = std::move(started).value();
            }
            std::vector<host::SheetCell> cells;
            for (size_t i = 0; i < row.size(); ++i)
                cells.push_back({row[i].get(), pictures[rowStart + i].label});
            if (const auto drawn = drawing->addRow(cells); !drawn)
                throw HostFailure(args.output + ": " + drawn.error());
        }
        rowStart += row.size();
        row.clear();
    };
    ProgressBar bar(count, "pictures", stderrIsTerminal());
    WorkerPool pool;
    pool.workers = host::workersFor(count);
    pool.task = [&](int index) {
        const Picture& picture = pictures[static_cast<size_t>(index)];
        try {
            if (!picture.preset.empty())
                prepared->appendActions({{ActionRequest::Kind::Preset, picture.preset}});
            prepared->draw(picture.seed, picture.seed);
        } catch (const BadInput& e) {
            throw BadInput(picture.label + ": " + e.what());
        } catch (const HostFailure& e) {
            throw HostFailure(picture.label + ": " + e.what());
        }
        std::cout << host::formatDocumentJson(
            host::captureDocument(prepared->session().document()));
        return static_cast<int>(kExitSuccess);
    };
    pool.done = [&](int index, const TaskOutcome& outcome) {
        bar.clear();
        std::cerr << outcome.err << std::flush;
        const Picture& picture = pictures[static_cast<size_t>(index)];
        auto document = std::make_unique<host::Document>();
        if (outcome.status == kExitSuccess) {
            auto data = host::parseDocumentJson(outcome.out, picture.label);
            if (!data || !host::loadDocument(data.value(), *document))
                failures.push_back(picture.label + " (its art could not be read back)");
        } else {
            failures.push_back(picture.label);
            worst = std::max(worst, outcome.status);
        }
        row.push_back(std::move(document));
        if (row.size() == static_cast<size_t>(layout.columns) || index + 1 == count) drawRow();
        bar.redraw();
    };
    pool.restart = [&] {
        prepared.reset();  // one session per process: the old one goes first
        prepared.emplace(plan);
    };
    pool.progress = [&](int ended) { bar.update(ended); };
    pool.run(count);
    bar.finish();
    if (!failures.empty()) {
        std::string which;
        for (const std::string& failure : failures) which += (which.empty() ? "" : ", ") + failure;
        const std::string message = "no sheet written: " + which + " failed";
        if (worst == kExitBadInput) throw BadInput(message);
        throw HostFailure(message);
    }
    if (!drawing) throw HostFailure("no sheet written: it has no pictures");
    auto bytes = drawing->finish();
    if (!bytes) throw HostFailure(args.output + ": " + bytes.error());
    if (const auto status = host::writeFileAtomically(args.output, bytes.value()); !status)
        throw BadInput(status.error());
    std::cout << args.output << ": " << count << " pictures, " << std::min(count, layout.columns)
              << " across\n";
}

}  // namespace

// The options write into `args` when the command line is parsed, after this function has returned.
// The callback's shared pointer keeps it alive until then.
CLI::App* addSheetCommand(CLI::App& app) {
    auto args = std::make_shared<SheetArgs>();
    CLI::App* cmd = app.add_subcommand(
        "sheet", "Draw a contact sheet: small pictures of many seeds or of every preset");
    cmd->add_option("-o,--output", args->output, "The sheet: .png (default sheet.png) or .pdf")
        ->type_name("FILE");
    cmd->add_option("--seeds", args->seeds, "One picture per seed: FIRST..LAST or a list")
        ->type_name("SEEDS");
    cmd->add_flag("--presets", args->presets,
                  "One picture per preset, the built-in ones and your own");
    cmd->add_option("--columns", args->columns, "Pictures across (default 6)")->type_name("N");
    cmd->add_option("--cell-width", args->cellWidth, "Width of a picture in points (default 144)")
        ->type_name("PT");
    cmd->add_option("--dpi", args->dpi, "PNG resolution in pixels an inch (default 72)")
        ->type_name("N");
    addRunOptions(*cmd, *args);
    cmd->callback([cmd, args]() { runSheet(*cmd, *args); });
    return cmd;
}

}  // namespace sl::cli
