// `stormlace inkscape-inx`: the Inkscape extension's description, made from the live dialog.
// `stormlace inkscape-install`: the extension (description, script, and the path of this tool
// for the script to run) put where Inkscape finds a user's extensions.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "cli_error.h"
#include "commands.h"
#include "dialog_actions.h"
#include "inkscape_inx.h"
#include "session/dialog_probe.h"
#include "inkscape_script.h"
#include "platform/atomic_file.h"
#include "loader/program_location.h"
#include "session.h"
#include "session/user_folders.h"
#include "session/user_presets.h"

namespace sl::cli {

namespace {

namespace fs = std::filesystem;

// With `ownPresets`, the user's own presets are listed after the built-in ones (the user's
// install and the extension's refresh after saving one; the build's description has none).
std::string inxText(const std::string& pluginOption, bool ownPresets) {
    // The description is read from a running dialog, so a session is needed even though nothing is
    // drawn.
    Session session(resolvePluginPath(pluginOption));
    const host::LiveDialog dialog = session.readDialog();
    std::vector<std::string> own;
    if (ownPresets) {
        // Presets that cannot be loaded stop the command with BadInput; they are not silently left
        // out of the list.
        const UserPresets saved = orBadInput(UserPresets::load());
        for (const UserPreset& preset : saved.presets()) own.push_back(preset.name);
    }
    // The enabling rule of each field's item, as trying the dialog tells.
    std::map<int32_t, std::string> rules;
    for (const host::ItemSnapshot& item : dialog.snapshot().items) {
        // Only items that edit a field can have a rule in the description, so items the dialog
        // manager owns and items without a field are passed over.
        if (item.managerOwned || dialog.fieldOf(item.id) == nullptr) continue;
        // Works on the live host and filter, so this loop has to be done before the session is
        // shut down.
        const auto rule = host::enablingRuleOf(session.host(), session.filter(), item.id);
        // A rule that could not be found out and an empty one are treated alike: the item gets no
        // entry in the map.
        if (rule && !rule.value().empty()) rules.emplace(item.id, rule.value());
    }
    // Built before the shutdown, while the dialog it reads is still backed by a running session.
    std::string inx = formatInx(dialog, presetsMenu(dialog), own, rules);
    session.shutdown();
    return inx;
}

// Writes through writeFileAtomically, so a reader does not meet a half-written file, and turns a
// failed status into BadInput.
void writeFile(const fs::path& path, std::string_view bytes) {
    if (const auto status = host::writeFileAtomically(path.string(), bytes); !status)
        throw BadInput(status.error());
}

// Inkscape's folder of a user's extensions: $XDG_CONFIG_HOME/inkscape/extensions, else
// ~/.config/... (on Windows %APPDATA%\inkscape\extensions).
fs::path userExtensionFolder() {
#if defined(_WIN32)
    // Without APPDATA, Windows goes on to the lookup below, like the other systems.
    if (const auto appData = host::folderFrom("APPDATA")) return *appData / "inkscape" / "extensions";
#endif
    const std::optional<fs::path> config = host::xdgConfigFolder();
    if (!config)
        throw BadInput(
            "inkscape-install: no folder for user extensions: set HOME or "
            "XDG_CONFIG_HOME, or give --dir");
    return *config / "inkscape" / "extensions";
}

// The path of the tool, made from the folder the program is in and the fixed file name of the
// platform. A copy under another name is therefore not what the path points to.
fs::path thisTool() {
#if defined(_WIN32)
    const char* const name = "stormlace.exe";
#else
    const char* const name = "stormlace";
#endif
    const std::string folder = host::programFolder();
    // An empty folder would make a relative path, which depends on where the extension's script is
    // started, so it is refused.
    if (folder.empty())
        throw HostFailure("inkscape-install: the system cannot say where this tool is");
    return fs::path(folder) / name;
}

// Puts the three files of the extension in one folder: the description, the script, and the path
// the script uses to find this tool.
void runInstall(const std::string& pluginOption, const std::string& dirOption) {
    // Made first, so that a plug-in that cannot be read stops the command before any folder or
    // file is made.
    const std::string inx = inxText(pluginOption, true);
    const fs::path folder = dirOption.empty() ? userExtensionFolder() : fs::path(dirOption);
    std::error_code ec;
    // A folder that exists already is no error here. The error code form is used so that the
    // refusal can name the command and the folder.
    fs::create_directories(folder, ec);
    if (ec)
        throw BadInput("inkscape-install: cannot make " + folder.string() + ": " + ec.message());
    writeFile(folder / kInxFileName, inx);
    writeFile(folder / kInkscapeScriptName, kInkscapeScript);
    // The path is written at install time, so moving the tool afterwards calls for another
    // install.
    writeFile(folder / kToolPathFileName, thisTool().string() + "\n");
    std::cout << "installed the Inkscape extension in " << folder.string()
              << " (Extensions > Render > Stormlace after Inkscape starts again)\n";
}

}  // namespace

// Registers both commands and returns the first of them, inkscape-inx.
CLI::App* addInkscapeCommands(CLI::App& app) {
    // One set of values for both commands: each has its own --plugin option, but both write to the
    // same field. A dash as the output means standard output.
    struct Args {
        std::string plugin, output = "-", dir;
        bool ownPresets = false;
    };
    // The options refer to fields of this object and both callbacks hold a copy of the pointer, so
    // it lives as long as either command.
    auto args = std::make_shared<Args>();
    CLI::App* inx = app.add_subcommand(
        "inkscape-inx", "Write the Inkscape extension's description (.inx) from the dialog");
    inx->add_option("-o,--output", args->output, "The file (default: standard output)")
        ->type_name("FILE");
    inx->add_option("--plugin", args->plugin, "The plug-in file (default: the one beside the tool)")
        ->type_name("PATH");
    inx->add_flag("--own-presets", args->ownPresets,
                  "Also list your own presets (--save-preset) after the built-in ones");
    inx->callback([args]() {
        const std::string text = inxText(args->plugin, args->ownPresets);
        // The text is made completely before this point, so a failure leaves neither part of it on
        // standard output nor a changed file.
        if (args->output == "-")
            std::cout << text;
        else
            writeFile(args->output, text);
    });

    CLI::App* install = app.add_subcommand(
        "inkscape-install",
        "Install the Inkscape extension (Extensions > Render > Stormlace) for this user");
    install
        ->add_option("--dir", args->dir,
                     "The extensions folder (default: $XDG_CONFIG_HOME/inkscape/extensions "
                     "or ~/.config/inkscape/extensions)")
        ->type_name("DIR");
    install
        ->add_option("--plugin", args->plugin,
                     "The plug-in file (default: the one beside the tool)")
        ->type_name("PATH");
    // Takes no flag for the user's own presets, as runInstall always lists them.
    install->callback([args]() { runInstall(args->plugin, args->dir); });
    return inx;
}

}  // namespace sl::cli
