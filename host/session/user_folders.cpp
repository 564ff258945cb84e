/*
 * Picks the configuration folder from environment variables, going on to the next one when a
 * variable is unset, empty or relative.
 */
#include "session/user_folders.h"

#include <cstdlib>

namespace sl::host {

namespace fs = std::filesystem;

std::optional<fs::path> folderFrom(const char* variable) {
    const char* value = std::getenv(variable);
    // With XDG_CONFIG_HOME=conf the value counts as unset, and xdgConfigFolder goes on to HOME.
    if (value == nullptr || *value == '\0' || !fs::path(value).has_root_directory())
        return std::nullopt;
    return fs::path(value);
}

std::optional<fs::path> xdgConfigFolder() {
    if (auto config = folderFrom("XDG_CONFIG_HOME")) return config;
    if (const auto home = folderFrom("HOME")) return *home / ".config";
    return std::nullopt;
}

}  // namespace sl::host
