// `stormlace fields`: every record field a dialog item edits, read from the live dialog: name,
// item number, page, and the item's range, list entries or check box.
#include <CLI/CLI.hpp>

#include <iomanip>
#include <iostream>
#include <memory>

#include "cli_error.h"
#include "commands.h"
#include "option_values.h"
#include "session.h"
#include "session/live_dialog.h"

namespace sl::cli {

namespace {

using host::LiveDialog;

std::string pageText(const LiveDialog& dialog, int32_t item) {
    const int page = dialog.pageOf(item);
    if (page == LiveDialog::kAllPages) return "all pages";
    if (page == LiveDialog::kNoPage) return "no page";
    std::string text = "page " + std::to_string(page);
    const auto& pages = dialog.pages();
    if (page >= 1 && static_cast<size_t>(page) <= pages.size() &&
        !pages[static_cast<size_t>(page) - 1].caption.empty())
        text += " " + pages[static_cast<size_t>(page) - 1].caption;
    return text;
}

std::string whatItHolds(const host::ItemSnapshot& item, const host::io::ParamField& field) {
    switch (item.kind) {
        case host::ItemKind::PopupList:
            return "list: " + LiveDialog::entryList(item);
        case host::ItemKind::TextCheckBox:
            return "check box \"" + item.text + "\"";
        case host::ItemKind::SpinEdit: {
            const bool integer = field.type != host::io::FieldType::Real;
            return std::string(integer ? "integer " : "real ") +
                   LiveDialog::rangeText(item, integer);
        }
        default:
            return host::itemTypeName(item.kind);
    }
}

void runFields(const std::string& pluginOption, const std::string& swatches,
               const std::string& input) {
    DocumentSetup setup;
    if (!input.empty()) setup.input = readInputDocument(input);
    if (!swatches.empty()) setup.palette = readPalette(swatches);
    Session session(resolvePluginPath(pluginOption));
    setup.applyTo(session.document());
    const LiveDialog dialog = session.readDialog();
    session.shutdown();
    for (const host::ItemSnapshot& item : dialog.snapshot().items) {
        const host::io::ParamField* field = item.managerOwned ? nullptr : dialog.fieldOf(item.id);
        if (field == nullptr) continue;
        std::cout << std::left << std::setw(24) << field->name << " item " << std::setw(4)
                  << item.id << ' ' << std::setw(16) << pageText(dialog, item.id)
                  << whatItHolds(item, *field) << '\n';
    }
    if (!dialog.pages().empty()) {
        std::cout << std::left << std::setw(24) << "dialogPage"
                  << " page buttons";
        for (size_t k = 0; k < dialog.pages().size(); ++k)
            std::cout << ' ' << dialog.pages()[k].button;
        std::cout << ", integer 1 .. " << dialog.pages().size() << '\n';
    }
}

}  // namespace

CLI::App* addFieldsCommand(CLI::App& app) {
    struct Args {
        std::string plugin, swatches, input;
    };
    auto args = std::make_shared<Args>();
    CLI::App* cmd = app.add_subcommand(
        "fields", "List every dialog field: name, item number, page, range or list entries");
    cmd->add_option("--plugin", args->plugin, "The plug-in file (default: the built one)");
    cmd->add_option("--swatches", args->swatches,
                    "Swatches from a GIMP palette (the swatch fields' range follows them)");
    cmd->add_option("--input", args->input,
                    "A document (SVG or the JSON format) to open the dialog on");
    cmd->callback([args]() { runFields(args->plugin, args->swatches, args->input); });
    return cmd;
}

}  // namespace sl::cli
