#include "parse_errors.h"

#include <utility>

// See run_tool.cpp for why this warning is off around CLI11.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#pragma GCC diagnostic pop

#include <type_traits>

#include "platform/closest_names.h"

namespace sl::cli {

namespace {

std::vector<std::string> commandNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        names.push_back(command->get_name());
    return names;
}

// The command the words run, or null: the first word that names one.
const CLI::App* chosenCommand(const CLI::App& app, const std::vector<std::string>& words) {
    for (const std::string& word : words)
        for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
            if (command->get_name() == word) return command;
    return nullptr;
}

// "--seed", "-o": every long and short name of the command's options (and the tool's own).
std::vector<std::string> optionNames(const CLI::App& app, const CLI::App* command) {
    std::vector<std::string> names;
    for (const CLI::App* owner : {command, &app}) {
        if (owner == nullptr) continue;
        for (const CLI::Option* option : owner->get_options()) {
            for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
            for (const std::string& name : option->get_snames()) names.push_back("-" + name);
        }
    }
    return names;
}

bool isOptionWord(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

std::string nameOf(const std::string& word) { return word.substr(0, word.find('=')); }

bool known(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& each : names)
        if (each == name) return true;
    return false;
}

std::string helpHint(const CLI::App* command) {
    return command == nullptr ? "stormlace --help" : "stormlace help " + command->get_name();
}

std::string unknownOption(const std::string& name, const std::vector<std::string>& names,
                          const CLI::App* command) {
    const std::string where = command == nullptr ? "" : command->get_name() + ": ";
    // A single letter is too short to guess from.
    const std::string hint =
        name.find_first_not_of('-') + 1 < name.size() ? host::didYouMean(name, names) : "";
    return where + "unknown option '" + name + "'; " +
           (hint.empty() ? helpHint(command) + " lists the options" : hint);
}

// The option a "--seed: ..." text of CLI11 is about.
std::string optionInText(const std::string& text) {
    const size_t colon = text.find(':');
    return colon == std::string::npos ? std::string() : text.substr(0, colon);
}

}  // namespace

std::optional<std::string> unknownCommandMessage(const CLI::App& app,
                                                 const std::vector<std::string>& words) {
    const std::vector<std::string> commands = commandNames(app);
    bool value = false;  // the word is the value of the tool's option before it (--timeout 5)
    for (const std::string& word : words) {
        if (std::exchange(value, false)) continue;
        if (isOptionWord(word)) {  // the tool's own options come before the command
            const CLI::Option* option =
                word.find('=') == std::string::npos ? app.get_option_no_throw(word) : nullptr;
            value = option != nullptr && option->get_items_expected_min() > 0;
            continue;
        }
        if (known(commands, word)) return std::nullopt;
        const std::string hint = host::didYouMean(word, commands);
        return "unknown command '" + word + "'; " +
               (hint.empty() ? "stormlace --help lists the commands" : hint);
    }
    return std::nullopt;
}

std::string parseErrorMessage(const CLI::App& app, const CLI::ParseError& error,
                              const std::vector<std::string>& words) {
    const CLI::App* command = chosenCommand(app, words);
    const std::vector<std::string> names = optionNames(app, command);
    // The kind by type: CLI11 names some errors after the command instead.
    auto is = [&error](auto* kind) {
        return dynamic_cast<std::remove_pointer_t<decltype(kind)> const*>(&error) != nullptr;
    };
    const std::string text = error.what();

    if (is(static_cast<CLI::RequiredError*>(nullptr)) && command == nullptr) {
        std::string list;
        for (const std::string& name : commandNames(app)) list += (list.empty() ? "" : ", ") + name;
        return "a command is needed: " + list + " (stormlace --help)";
    }
    // An option word the command does not know, first (the tool's own when it comes before
    // the command); else a word left over.
    bool afterCommand = false;
    for (const std::string& word : words) {
        afterCommand = afterCommand || (command != nullptr && word == command->get_name());
        if (isOptionWord(word) && !known(names, nameOf(word)))
            return unknownOption(nameOf(word), names, afterCommand ? command : nullptr);
    }
    const std::string option = optionInText(text);
    if (is(static_cast<CLI::ArgumentMismatch*>(nullptr)) && known(names, option)) {
        const CLI::Option* found =
            (command != nullptr ? command : &app)->get_option_no_throw(option);
        const std::string value = found != nullptr ? found->get_type_name() : "";
        if (text.find("flag override") != std::string::npos || value.empty())
            return option + " takes no value";
        return option + " needs a value (" + value + ")";
    }
    // CLI11 words a flag given a value by name only ("tumble was given a disallowed flag
    // override"): find the flag among the words.
    if (text.find("flag override") != std::string::npos)
        for (const std::string& word : words)
            if (isOptionWord(word) && word.find('=') != std::string::npos)
                return nameOf(word) + " takes no value, got '" + word + "'";
    if (is(static_cast<CLI::ConversionError*>(nullptr)) ||
        is(static_cast<CLI::ValidationError*>(nullptr))) {
        const size_t equals = text.find(" = ");
        const size_t colon = text.find(": ");
        if (equals != std::string::npos && colon != std::string::npos && colon < equals) {
            const std::string name = text.substr(colon + 2, equals - colon - 2);
            return name + ": cannot read '" + text.substr(equals + 3) + "' (" + helpHint(command) +
                   ")";
        }
    }
    if (is(static_cast<CLI::ExtrasError*>(nullptr))) {
        // "The following arguments were not expected: b a", the last given first.
        const size_t colon = text.rfind(": ");
        const std::string list = colon == std::string::npos ? std::string() : text.substr(colon + 2);
        const std::string extra = list.substr(list.rfind(' ') + 1);
        return (command == nullptr ? std::string() : command->get_name() + ": ") +
               "unexpected argument '" + extra + "' (" + helpHint(command) +
               " says what it takes)";
    }
    return "cannot read the command line (" + helpHint(command) + ")";
}

}  // namespace sl::cli
