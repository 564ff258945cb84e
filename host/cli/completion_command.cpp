// `stormlace completion bash`: a bash completion script made from the tool's own commands and
// options, the record's field names (for --set) and the values of its list and check-box
// fields (read from the live dialog when the script is made), help topics and the values some
// options take; preset names are asked of `stormlace presets --names` as the user types, so
// the user's own are in, and are quoted for the shell (a name may hold blanks).
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <sstream>

#include "cli_error.h"
#include "commands.h"
#include "platform/atomic_file.h"
#include "core/param_fields.h"
#include "platform/text_number.h"
#include "session.h"

namespace sl::cli {

namespace {

// Gives each name a leading space and its dashes, which CLI11 stores names without, as in " -o
// --output". Positionals such as shell have no such names and add nothing.
std::string optionNames(const CLI::App& command) {
    std::string names;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_snames()) names += " -" + name;
        for (const std::string& name : option->get_lnames()) names += " --" + name;
    }
    return names;
}

// A word quoted for a bash script's single quotes.
std::string singleQuoted(const std::string& word) {
    std::string out = "'";
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The values --set FIELD= takes, for the fields whose item is a list or a check box: a
// case branch each, the list's entry texts (without their leading blank) one a line. Read
// from the live dialog; without a plug-in to read it from, no values are offered.
std::string fieldValueCases() {
    std::string cases;
    try {
        Session session(resolvePluginPath(""));
        const host::LiveDialog dialog = session.readDialog();
        session.shutdown();
        for (const auto& field : sl::host::paramFields()) {
            if (field.item == sl::host::kNoItem) continue;
            const host::ItemSnapshot* item = dialog.item(field.item);
            if (item == nullptr) continue;
            std::string values;
            if (item->kind == host::ItemKind::PopupList) {
                for (const auto& entry : item->entries)
                    values += std::string(host::trimBlanks(entry.text)) + "\n";
            } else if (item->kind == host::ItemKind::TextCheckBox) {
                values = "on\noff\n";
            } else {
                continue;
            }
            cases += "            " + std::string(field.name) + ") values=" +
                     singleQuoted(values) + " ;;\n";
        }
    } catch (const std::exception&) {
        return {};
    }
    return cases;
}

std::string bashScript(const CLI::App& app) {
    std::ostringstream out;
    std::string commands;
    for (const CLI::App* command : app.get_subcommands({})) commands += " " + command->get_name();
    std::string fields;
    for (const std::string& name : sl::host::settingFieldNames()) fields += " " + name + "=";
    std::string topics = commands + " dialog-script";
    out << "# bash completion for stormlace; made by `stormlace completion bash`.\n"
           "# Adds to COMPREPLY the lines of $1 that begin with $2, each quoted for the shell\n"
           "# (a preset named \"Tumbled 13\" is inserted as Tumbled\\ 13).\n"
           "_stormlace_quoted() {\n"
           "    local IFS=$'\\n' line typed=${2#[\\\"\\']}\n"
           "    typed=${typed//\\\\/}  # \"Random\\ s\" as typed is \"Random s\"\n"
           "    for line in $1; do\n"
           "        [[ $line == \"$typed\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$line\")\")\n"
           "    done\n"
           "}\n"
           "_stormlace() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    local command=\"\" word values field\n"
           "    COMPREPLY=()\n"
           "    for word in \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do\n"
           "        case $word in -*) ;; *) command=$word; break ;; esac\n"
           "    done\n"
           "    # --set FIELD=VALUE: bash splits the word at '=' (COMP_WORDBREAKS), so the field\n"
           "    # is the word before an '=' that follows --set.\n"
           "    if [[ $cur == = && ${COMP_WORDS[COMP_CWORD-2]} == --set ]]; then\n"
           "        field=$prev cur=\"\"\n"
           "    elif [[ $prev == = && ${COMP_WORDS[COMP_CWORD-3]} == --set ]]; then\n"
           "        field=${COMP_WORDS[COMP_CWORD-2]}\n"
           "    fi\n"
           "    if [[ -n $field ]]; then\n"
           "        case $field in\n"
        << fieldValueCases()
        << "            *) values= ;;\n"
           "        esac\n"
           "        _stormlace_quoted \"$values\" \"$cur\"; return\n"
           "    fi\n"
           "    case $prev in\n"
           "        --set)\n"
           "            compopt -o nospace 2>/dev/null\n"
           "            COMPREPLY=($(compgen -W \""
        << fields
        << "\" -- \"$cur\")); return ;;\n"
           "        --preset|--delete|--rename)\n"
           "            _stormlace_quoted \"$(\"${COMP_WORDS[0]}\" presets --names 2>/dev/null)\" "
           "\"$cur\"; return ;;\n"
           "        --color-model) COMPREPLY=($(compgen -W \"rgb cmyk gray\" -- \"$cur\")); return "
           ";;\n"
           "        --background) COMPREPLY=($(compgen -W \"none\" -- \"$cur\")); "
           "return ;;\n"
           "        --format) COMPREPLY=($(compgen -W \"svg json png pdf hpgl gcode\" -- \"$cur\")); "
           "return ;;\n"
           "        --page) COMPREPLY=($(compgen -W \"A3 A4 A5 letter legal tabloid "
           "A4-landscape letter-landscape\" -- \"$cur\")); return ;;\n"
           "        -o|--output|--input|--params|--save-params|--swatches|--dialog-script|"
           "--random-values|--from|--plugin)\n"
           "            COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
           "    esac\n"
           "    case $command in\n"
           "        help) [[ $cur != -* ]] && { COMPREPLY=($(compgen -W \""
        << topics
        << "\" -- \"$cur\")); return; } ;;\n"
           "        completion) [[ $cur != -* ]] && { COMPREPLY=($(compgen -W \"bash\" -- "
           "\"$cur\")); return; } ;;\n"
           "    esac\n"
           "    case $command in\n";
    for (const CLI::App* command : app.get_subcommands({}))
        out << "        " << command->get_name() << ") COMPREPLY=($(compgen -W \""
            << optionNames(*command) << "\" -- \"$cur\")) ;;\n";
    out << "        *) COMPREPLY=($(compgen -W \"" << commands << optionNames(app)
        << "\" -- \"$cur\")) ;;\n"
           "    esac\n"
           "}\n"
           "complete -F _stormlace stormlace\n";
    return out.str();
}

void runCompletion(const CLI::App& app, const std::string& shell, const std::string& output) {
    if (shell != "bash") throw BadInput("completion: only bash is known, not '" + shell + "'");
    const std::string script = bashScript(app);
    if (output.empty()) {
        std::cout << script;
        return;
    }
    if (const auto status = host::writeFileAtomically(output, script); !status)
        throw BadInput(status.error());
}

}  // namespace

CLI::App* addCompletionCommand(CLI::App& app) {
    struct Args {
        std::string shell, output;
    };
    auto args = std::make_shared<Args>();
    CLI::App* cmd = app.add_subcommand("completion", "Print the shell completion script (bash)");
    cmd->add_option("shell", args->shell, "The shell: bash")->required();
    cmd->add_option("-o,--output", args->output, "Write it to FILE instead")->type_name("FILE");
    // The script is built when the callback runs, so commands added after this one are in it too.
    // app is held by reference and must outlive the parse.
    cmd->callback([&app, args]() { runCompletion(app, args->shell, args->output); });
    return cmd;
}

}  // namespace sl::cli
