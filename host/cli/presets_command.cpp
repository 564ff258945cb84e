// `stormlace presets`: the built-in presets as the live dialog's presets menu lists them, then
// the user's own (session/user_presets.h). With --names, one name a line, for completion scripts.
#include <CLI/CLI.hpp>

#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli_error.h"
#include "commands.h"
#include "dialog_actions.h"
#include "platform/closest_names.h"
#include "platform/text_number.h"
#include "session.h"
#include "session/user_presets.h"

namespace sl::cli {

namespace {

// "you have no preset named 'Mien'; did you mean 'Mine'?" when the name is near one of them.
std::string withHint(const std::string& message, const std::string& name) {
    // Only an error whose text contains "no preset named" gets a hint; others pass through
    // unchanged. The test depends on that wording in the messages of deleteUserPreset and
    // renameUserPreset: if it changes there, the hints vanish without an error.
    if (message.find("no preset named") == std::string::npos) return message;
    const auto own = UserPresets::load();
    // A failed load here costs just the hint, so the user still sees the error that mattered
    // first.
    if (!own) return message;
    std::vector<std::string> names;
    for (const UserPreset& preset : own.value().presets()) names.push_back(preset.name);
    const std::string hint = host::didYouMean(name, names);
    return hint.empty() ? message : message + "; " + hint;
}

void deletePreset(const std::string& name) {
    if (const auto status = host::deleteUserPreset(name); !status)
        throw BadInput("--delete '" + name + "': " + withHint(status.error(), name));
    std::cout << "deleted your preset '" << name << "'\n";
}

// The hint is looked up for `from`, the name that has to exist already. Like deletePreset, this
// starts no plug-in session.
void renamePreset(const std::string& from, const std::string& to) {
    if (const auto status = host::renameUserPreset(from, to); !status)
        throw BadInput("--rename '" + from + "' '" + to + "': " + withHint(status.error(), from));
    std::cout << "renamed your preset '" << from << "' to '" << to << "'\n";
}

void runPresets(const std::string& pluginOption, bool namesOnly) {
    // The user's presets are loaded before the session starts, so an unreadable store ends the
    // command before the plug-in is involved.
    const UserPresets own = orBadInput(UserPresets::load());
    Session session(resolvePluginPath(pluginOption));
    const host::LiveDialog dialog = session.readDialog();
    // Everything printed below comes from the `dialog` snapshot, so the plug-in can be shut down
    // first. Keep `dialog` in scope as long as `menu` is used.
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
        std::string remove;
        std::vector<std::string> rename;
    };
    // The callback runs during parsing, after this function has returned, and the options write
    // into these members. The shared pointer captured by the callback keeps them alive until then.
    auto args = std::make_shared<Args>();
    CLI::App* cmd = app.add_subcommand("presets", "List the built-in presets and your own");
    cmd->add_option("--plugin", args->plugin,
                    "The plug-in file (default: the one beside the tool)");
    cmd->add_flag("--names", args->names, "Only the names, one a line");
    CLI::Option* remove =
        cmd->add_option("--delete", args->remove, "Delete your preset NAME")->type_name("NAME");
    cmd->add_option("--rename", args->rename, "Give your preset OLD the name NEW")
        ->type_name("OLD NEW")
        ->expected(2)
        ->excludes(remove);
    cmd->callback([args]() {
        // Deleting comes first, then renaming, and listing is what remains. The first two return
        // before runPresets, so --plugin and --names have no effect on them.
        if (!args->remove.empty()) return deletePreset(args->remove);
        if (args->rename.size() == 2) return renamePreset(args->rename[0], args->rename[1]);
        runPresets(args->plugin, args->names);
    });
    return cmd;
}

}  // namespace sl::cli
