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
// `stormlace fields`: every dialog field with its item, page and range or list.
CLI::App* addFieldsCommand(CLI::App& app);

// Parses and runs; answers the exit status (cli_error.h).
int runTool(int argc, char** argv);

}  // namespace sl::cli
