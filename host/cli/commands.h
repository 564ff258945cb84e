// The tool's commands. Each adds its subcommand to the app; the subcommand's callback does the
// work and throws BadInput or HostFailure (cli_error.h) when it cannot.
#pragma once

namespace CLI {
class App;
}

namespace sl::cli {

// `stormlace generate [options]`: runs the filter once and writes the result.
CLI::App* addGenerateCommand(CLI::App& app);
// `stormlace about`: the plug-in's about box as text.
CLI::App* addAboutCommand(CLI::App& app);
// `stormlace info`: property list, registered filter and menu item, suites of the last message.
CLI::App* addInfoCommand(CLI::App& app);
// `stormlace fields`: every dialog field with its item, page and range or list, then the
// push buttons.
CLI::App* addFieldsCommand(CLI::App& app);
// `stormlace presets`: the built-in presets and the user's own.
CLI::App* addPresetsCommand(CLI::App& app);
// `stormlace sheet`: a contact sheet of many small runs, by seed or by preset.
CLI::App* addSheetCommand(CLI::App& app);
// `stormlace help [TOPIC]`, and the tool's --help-all.
CLI::App* addHelpCommand(CLI::App& app);
// `stormlace inkscape-inx` and `stormlace inkscape-install`: the Inkscape extension's
// description made from the dialog, and the extension installed for the user.
CLI::App* addInkscapeCommands(CLI::App& app);
// `stormlace completion bash`: the shell completion script.
CLI::App* addCompletionCommand(CLI::App& app);

// Parses and runs; answers the exit status (cli_error.h).
int runTool(int argc, char** argv);

}  // namespace sl::cli
