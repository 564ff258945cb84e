/*
 * Finds the default plug-in folder in two steps: take the running executable's path from the
 * operating system and cut off the file name, then probe the disk for the installed layout
 * relative to that folder.
 */
#include "loader/program_location.h"

#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "loader/platform.h"

namespace sl::host {

namespace fs = std::filesystem;

std::string programFolder() {
    std::error_code ec;
#if defined(_WIN32)
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    // A length equal to the buffer size means the path was cut off, so it counts as a failure just
    // as 0 does.
    if (length == 0 || length >= std::size(buffer)) return {};
    const fs::path self(std::wstring(buffer, length));
#else
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
#endif
    return self.parent_path().string();
}

std::string pluginFolderFor(const std::string& folder) {
    const fs::path program(folder.empty() ? "." : folder);
    const fs::path installed = program / STORMLACE_PLUGIN_DIR_FROM_BIN;
    const std::string module = "Stormlace" + std::string(platform::moduleSuffix());
    std::error_code ec;
    // With the error code overload a failed probe yields false instead of an exception, which
    // selects the build layout.
    if (fs::exists(installed / module, ec)) return installed.lexically_normal().string();
    return (program / ".." / "plugins").lexically_normal().string();
}

std::string pluginFolderBesideProgram() { return pluginFolderFor(programFolder()); }

}  // namespace sl::host
