// The command line's refusals in the tool's own words: CLI11 finds what is wrong, and this
// says it as every other refusal of the tool does, naming the option or command and, for a
// mistyped name, the one that was probably meant. No CLI11 wording reaches the user.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace sl::cli {

// Before parsing: the first word that is not an option of the tool itself must be a command;
// else "unknown command 'generat'; did you mean 'generate'?". Nothing when the words are fine
// as far as commands go.
std::optional<std::string> unknownCommandMessage(const CLI::App& app,
                                                 const std::vector<std::string>& words);

// The one line for a refused command line; `words` are the arguments after the program name.
std::string parseErrorMessage(const CLI::App& app, const CLI::ParseError& error,
                              const std::vector<std::string>& words);

}  // namespace sl::cli
