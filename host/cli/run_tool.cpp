// The dispatcher: parses the command line, runs the chosen command and turns its failures
// into one line on stderr and the exit status.
// CLI11's string splitting, inlined here, trips GCC 12's -Wnull-dereference with a false
// positive inside std::string's move; the warning stays on for everything else.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#pragma GCC diagnostic pop

#include <iostream>
#include <new>

#include "cli_error.h"
#include "commands.h"

namespace sl::cli {

int runTool(int argc, char** argv) {
    CLI::App app{"stormlace: draws Stormlace art through the Stormlace plug-in", "stormlace"};
    app.require_subcommand(1);
    addGenerateCommand(app);
    addAboutCommand(app);
    addInfoCommand(app);
    addFieldsCommand(app);
    try {
        // Without any argument the tool does its main job with every default.
        if (argc <= 1)
            app.parse(std::vector<std::string>{"generate"});
        else
            app.parse(argc, argv);
        return kExitSuccess;
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);
        std::cerr << "stormlace: " << e.what() << '\n';
        return kExitBadInput;
    } catch (const BadInput& e) {
        std::cerr << "stormlace: " << e.what() << '\n';
        return kExitBadInput;
    } catch (const HostFailure& e) {
        std::cerr << "stormlace: " << e.what() << '\n';
        return kExitHostFailure;
    } catch (const std::bad_alloc&) {
        std::cerr << "stormlace: out of memory\n";
        return kExitHostFailure;
    } catch (const std::exception& e) {
        std::cerr << "stormlace: " << e.what() << '\n';
        return kExitHostFailure;
    }
}

}  // namespace sl::cli
