// Where a user's own files live: the folders the environment names for configuration. The
// user's presets and the Inkscape extension's install both ask here, so they read the same
// variables by the same rules.
#pragma once

#include <filesystem>
#include <optional>

namespace sl::host {

// The folder the environment variable names, when it names one from the root (the XDG base
// directory rules ignore a relative one); nothing when it is unset or empty.
std::optional<std::filesystem::path> folderFrom(const char* variable);

// $XDG_CONFIG_HOME, else $HOME/.config; nothing when neither is set.
std::optional<std::filesystem::path> xdgConfigFolder();

}  // namespace sl::host
