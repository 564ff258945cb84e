// `stormlace presets`: the built-in presets as the live dialog's presets menu lists them, then
// the user's own (session/user_presets.h). With --names, one name a line, for completion scripts.
#include <CLI/CLI.hpp>

#include <iomanip>
#include <iostream>
#include <memory>

#include "cli_error.h"
#include "commands.h"
#include "dialog_actions.h"
#include "platform/text_number.h"
#include "session.h"
#include "session/user_presets.h"

namespace sl::cli {

namespace {

void runPresets(const std::string& pluginOption, bool namesOnly) {
    const UserPresets own = orBadInput(UserPresets::load());
    Session session(resolvePluginPath(pluginOption));
    const host::LiveDialog dialog = session.readDialog();
    session.shutdown();
    const host::ItemSnapshot& menu = presetsMenu(dialog);
    if (namesOnly) {
        for (const host::EntrySnapshot& entry : menu.entries)
            std::cout << host::trimBlanks(entry.text) << '\n';
        for (const UserPreset& preset : own.presets()) std::cout << preset.name << '\n';
        return;
    }
    std::cout << "built-in presets (--preset NAME or ID):\n";
    for (const host::EntrySnapshot& entry : menu.entries)
        std::cout << std::right << std::setw(4) << entry.id << "  "
                  << host::trimBlanks(entry.text) << '\n';
    std::cout << "your presets (--save-preset NAME), in " << own.path() << ":\n";
    if (own.presets().empty()) std::cout << "      none yet\n";
    for (const UserPreset& preset : own.presets())
        std::cout << "      " << preset.name << " (" << preset.values.values.size()
                  << " settings)\n";
}

}  // namespace

CLI::App* addPresetsCommand(CLI::App& app) {
    struct Args {
        std::string plugin;
        bool names = false;
    };
    auto args = std::make_shared<Args>();
    CLI::App* cmd = app.add_subcommand("presets", "List the built-in presets and your own");
    cmd->add_option("--plugin", args->plugin,
                    "The plug-in file (default: the one beside the tool)");
    cmd->add_flag("--names", args->names, "Only the names, one a line");
    cmd->callback([args]() { runPresets(args->plugin, args->names); });
    return cmd;
}

}  // namespace sl::cli
