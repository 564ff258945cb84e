// `stormlace completion bash`: a bash completion script made from the tool's own commands and
// options, the record's field names (for --set) and the values some options take; preset
// names are asked of `stormlace presets --names` as the user types, so the user's own are in.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <sstream>

#include "cli_error.h"
#include "commands.h"
#include "platform/atomic_file.h"
#include "core/param_fields.h"

namespace sl::cli {

namespace {

std::string optionNames(const CLI::App& command) {
    std::string names;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_snames()) names += " -" + name;
        for (const std::string& name : option->get_lnames()) names += " --" + name;
    }
    return names;
}

std::string bashScript(const CLI::App& app) {
    std::ostringstream out;
    std::string commands;
    for (const CLI::App* command : app.get_subcommands({})) commands += " " + command->get_name();
    std::string fields;
    for (const auto& field : sl::host::paramFields())
        fields += " " + std::string(field.name) + "=";
    out << "# bash completion for stormlace; made by `stormlace completion bash`.\n"
           "_stormlace() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    local command=\"\" word\n"
           "    for word in \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do\n"
           "        case $word in -*) ;; *) command=$word; break ;; esac\n"
           "    done\n"
           "    case $prev in\n"
           "        --set)\n"
           "            compopt -o nospace 2>/dev/null\n"
           "            COMPREPLY=($(compgen -W \""
        << fields
        << "\" -- \"$cur\")); return ;;\n"
           "        --preset)\n"
           "            local IFS=$'\\n'\n"
           "            COMPREPLY=($(compgen -W \"$(\"${COMP_WORDS[0]}\" presets --names "
           "2>/dev/null)\" -- \"$cur\")); return ;;\n"
           "        --color-model) COMPREPLY=($(compgen -W \"rgb cmyk gray\" -- \"$cur\")); return "
           ";;\n"
           "        --format) COMPREPLY=($(compgen -W \"svg json png pdf\" -- \"$cur\")); return "
           ";;\n"
           "        --page) COMPREPLY=($(compgen -W \"A3 A4 A5 letter legal tabloid "
           "A4-landscape letter-landscape\" -- \"$cur\")); return ;;\n"
           "        -o|--output|--input|--params|--save-params|--swatches|--dialog-script|"
           "--random-values|--from|--plugin)\n"
           "            COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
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
    cmd->callback([&app, args]() { runCompletion(app, args->shell, args->output); });
    return cmd;
}

}  // namespace sl::cli
