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
#include <string>
#include <string_view>
#include <vector>

#include "cli_error.h"
#include "commands.h"
#include "parse_errors.h"
#include "platform/fatal_signals.h"
#include "platform/text_number.h"
#include "session/host.h"

namespace sl::cli {

namespace {

// A failure is one line on stderr, also when it quotes what the user gave (a file name or a
// --set text with a line break in it): control characters are shown as escapes.
std::string oneLine(std::string_view message) {
    std::string line;
    line.reserve(message.size());
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            static constexpr char hex[] = "0123456789abcdef";
            line += "\\x";
            line += hex[byte >> 4];
            line += hex[byte & 15];
        } else {
            line += c;
        }
    }
    return line;
}

int fail(int status, std::string_view message) {
    std::cerr << "stormlace: " << oneLine(message) << '\n';
    return status;
}

}  // namespace

int exitStatusOf(const std::function<int()>& body) {
    try {
        return body();
    } catch (const BadInput& e) {
        return fail(kExitBadInput, e.what());
    } catch (const HostFailure& e) {
        return fail(kExitHostFailure, e.what());
    } catch (const std::bad_alloc&) {
        return fail(kExitHostFailure, "out of memory");
    } catch (const std::exception& e) {
        return fail(kExitHostFailure, e.what());
    }
}

int runTool(int argc, char** argv) {
    // The version alone is answered before the command line's hundreds of options are built,
    // as CLI11 answers it: a script that asks it pays for little more than the process.
    const std::string version = std::string("stormlace ") + STORMLACE_VERSION;
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << version << '\n' << std::flush;
        return std::cout ? kExitSuccess : kExitHostFailure;
    }
    CLI::App app{"stormlace: draws Stormlace art through the Stormlace plug-in", "stormlace"};
    app.set_version_flag("--version", version);
    app.require_subcommand(1);
    app.add_flag_callback(
        "--check",
        [] {
            host::Host::setCheckingDefault(true);
            host::reportFatalSignals("stormlace: checking host: ");
        },
        "Run the plug-in in a checking host: guard bytes around all memory it is given, freed "
        "memory kept poisoned for a while; any problem it causes (an overwrite, a write after "
        "free, a leak, a suite not released, a crash) exits with status 2");
    app.add_option_function<std::string>(
           "--timeout",
           [](const std::string& text) {
               const auto seconds = host::parseReal(host::trimBlanks(text));
               if (!seconds || !(*seconds > 0.0) || *seconds > 1e6)
                   throw BadInput("--timeout: expected seconds above 0 (at most 1000000), got '" +
                                  text + "'");
               host::endRunAfter(*seconds, "stormlace: ");
           },
           "End the run with status 2 when it takes longer than SECONDS (naming the message "
           "the plug-in is handling)")
        ->type_name("SECONDS");
    // The checking host of the environment (STORMLACE_CHECK=1) reports crashes as --check does.
    if (host::Host::checkingDefault()) host::reportFatalSignals("stormlace: checking host: ");
    addGenerateCommand(app);
    addAboutCommand(app);
    addInfoCommand(app);
    addFieldsCommand(app);
    addPresetsCommand(app);
    addSheetCommand(app);
    addInkscapeCommands(app);
    addHelpCommand(app);
    addCompletionCommand(app);
    return exitStatusOf([&]() -> int {
        // Without any argument the tool says how it is used rather than guess a job (and
        // overwrite a file): like any other bad command line, that is exit status 1.
        if (argc <= 1) {
            std::cerr << app.help();
            return kExitBadInput;
        }
        // "-o=FILE" is read as "-o FILE": the parser would take "=FILE" for the name, and a
        // user who writes it means what --output=FILE means.
        std::vector<std::string> words;
        for (int i = argc - 1; i >= 1; --i) {
            const std::string word = argv[i];
            const bool shortWithEquals = word.size() > 2 && word[0] == '-' && word[1] != '-' &&
                                         word[2] == '=';
            words.push_back(shortWithEquals ? word.substr(3) : word);
            if (shortWithEquals) words.push_back(word.substr(0, 2));
        }
        // The words in their order (the parser takes them last first), for the messages.
        const std::vector<std::string> given(words.rbegin(), words.rend());
        if (const auto unknown = unknownCommandMessage(app, given))
            return fail(kExitBadInput, *unknown);
        try {
            app.parse(words);
        } catch (const CLI::ParseError& e) {
            if (e.get_exit_code() == 0) return app.exit(e);
            return fail(kExitBadInput, parseErrorMessage(app, e, given));
        }
        return kExitSuccess;
    });
}

}  // namespace sl::cli
