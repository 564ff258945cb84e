// `stormlace help [TOPIC]` and `stormlace --help-all`: the help of the tool and of each
// command, and the pages that are no command's options, such as the dialog-script format.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "cli_error.h"
#include "commands.h"

namespace sl::cli {

namespace {

// Prints the tool's help from two sources: pages of fixed text kept here in a table, and the help
// CLI11 makes from the registered commands. runHelp looks a name up among the pages first, then
// among the commands, and refuses an unknown one with a list of both. The --help-all flag prints
// everything in one go and then ends the parse. Both read the commands from the app when they run,
// so commands registered after this one are included.
constexpr const char* kDialogScriptPage = R"(DIALOG SCRIPTS

A dialog script (--dialog-script FILE) is a JSON list of actions, performed in the
running dialog as a user would, in order; then the dialog is accepted, unless the
script ends it itself. Items are named by item number or by the field they edit
(stormlace fields lists both, and the buttons); buttons also by caption.

  {"set": "lineSets", "value": 120}     type 120 into a value field (rounded to
                                         its decimals and kept in its range)
  {"toggle": "linkStep"}                 click a check box
  {"toggle": 61, "value": true}          click it only if it is not already on
  {"choose": "shapeKind", "entry": "Squares"}
                                         choose a popup entry by its text; "entry": 3
                                         chooses by position, "id": 3 by entry id
  {"press": "Tumble"}                    press a push button; pressing item 2
                                         (Cancel) cancels, item 1 (OK) accepts
  {"drag": 162, "to": [300, 400]}        drag a drag-adjust button with the mouse
                                         button held, the pointer at artwork point
                                         (300, 400); "button": false drags without it
  {"zoom": 50}                           type 50 into the view zoom field
  {"fill": [[5, 12], [46, 8]]}           put values into several items at once
                                         (popups take entry ids), then notify once
  "accept"  /  "cancel"                  end the dialog; nothing may follow

Example: the preset "Wavy", twelve line sets, squares, then accept:

  [{"choose": "presetIndex", "entry": "Wavy"},
   {"set": "lineSets", "value": 12},
   {"choose": "shapeKind", "entry": "Squares"},
   "accept"]

  stormlace generate --dialog-script wavy.json -o wavy.svg

A refused action (an unknown item, the wrong kind of item, a disabled item, an
entry the list lacks) stops the run with exit status 1 and names the action.
--set, --preset, --tumble, --shuffle, --dialog-script and --cancel are dialog
actions too, performed in command-line order.
)";

// One page that is not a command's help. The pointers refer to string constants, so nothing has to
// be freed.
struct Topic {
    const char* name;
    const char* summary;
    const char* text;
};

// The list, the lookup, the refusal of an unknown topic and --help-all all go through this table,
// so a new page needs only an entry here. The help command's own description names the topic by
// hand.
constexpr Topic kTopics[] = {
    {"dialog-script", "the format of --dialog-script files, with an example", kDialogScriptPage},
};

void printTopics(std::ostream& out) {
    out << "HELP TOPICS (stormlace help TOPIC)\n\n";
    for (const Topic& topic : kTopics) out << "  " << topic.name << "  " << topic.summary << '\n';
}

// An empty topic means that none was given, and gets the general help followed by the list of
// pages.
void runHelp(const CLI::App& app, const std::string& topic) {
    if (topic.empty()) {
        std::cout << app.help();
        printTopics(std::cout);
        return;
    }
    // Pages come before commands, so a page would hide a command of the same name.
    for (const Topic& page : kTopics)
        if (topic == page.name) {
            std::cout << page.text;
            return;
        }
    // The empty filter makes CLI11 return all registered subcommands. Called without an argument,
    // get_subcommands gives only those found on the command line.
    for (const CLI::App* command : app.get_subcommands({}))
        if (command->get_name() == topic) {
            std::cout << command->help();
            return;
        }
    std::string known;
    // The std::string around the separator is needed, since two C strings cannot be joined with +.
    // The table is never empty, so the commands below can begin with a comma.
    for (const Topic& page : kTopics) known += std::string(known.empty() ? "" : ", ") + page.name;
    for (const CLI::App* command : app.get_subcommands({})) known += ", " + command->get_name();
    throw BadInput("help: no topic '" + topic + "'; the topics are: " + known);
}

}  // namespace

CLI::App* addHelpCommand(CLI::App& app) {
    // Shared with the callback, because the option writes to it during parsing, after this
    // function has returned.
    auto topic = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("help", "Help on a command or a topic (dialog-script)");
    cmd->add_option("topic", *topic, "A command or a topic")->type_name("TOPIC");
    // The app is captured by reference and so must outlive the parse.
    cmd->callback([&app, topic]() { runHelp(app, *topic); });
    // The whole reference in one text, for the man page (help2man reads it).
    app.add_flag_callback(
        "--help-all",
        [&app]() {
            std::cout << app.help();
            // Each command under a heading of its own ("Command generate:", a subsection of
            // the man page: help2man takes a heading followed by an indented line for one),
            // its one-line description indented and a paragraph apart from its usage.
            for (const CLI::App* command : app.get_subcommands({})) {
                std::string help = command->help();
                // Doubles the first line break: "Summary\nUsage" becomes "Summary\n\nUsage". Help
                // without a line break is left as it is.
                if (const size_t end = help.find('\n'); end != std::string::npos)
                    help.insert(end, "\n");
                std::cout << "\nCommand " << command->get_name() << ":\n  " << help;
            }
            std::cout << '\n';
            printTopics(std::cout);
            for (const Topic& page : kTopics) std::cout << '\n' << page.text;
            // Leaves CLI11's parse by exception, with its exit code for success, so nothing else
            // on the command line is carried out after the reference is printed.
            throw CLI::Success();
        },
        "Print the help of every command and every topic");
    return cmd;
}

}  // namespace sl::cli
