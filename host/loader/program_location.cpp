/*
 * Asks the platform where the running executable lies and derives the plug-in folder from that.
 * pluginFolderBesideProgram passes the answer of programFolder straight to pluginFolderFor, which
 * takes an empty one as the current folder. Nothing is cached, so each call asks the system again.
 */
#include "loader/program_location.h"

#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdlib>
#endif

#include "loader/platform.h"

#if defined(__EMSCRIPTEN__)
// Under node, the program is the script node runs (its .js, beside its .wasm); in a browser
// there is no program file (null).
EM_JS(char*, stormlaceProgramScript, (), {
    if (typeof process !== 'object' || !process.argv || !process.argv[1]) return 0;
    const path = require('path').resolve(process.argv[1]);
    const size = lengthBytesUTF8(path) + 1;
    const text = _malloc(size);
    stringToUTF8(path, text, size);
    return text;
});
#endif

namespace sl::host {

namespace fs = std::filesystem;


std::string programFolder() {
    std::error_code ec;
#if defined(_WIN32)
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    // A length equal to the buffer's size means the path was cut short, so it counts as unknown.
    if (length == 0 || length >= std::size(buffer)) return {};
    const fs::path self(std::wstring(buffer, length));
#elif defined(__EMSCRIPTEN__)
    char* script = stormlaceProgramScript();
    if (script == nullptr) return {};
    const fs::path self(script);
    // The text was allocated with _malloc on the JavaScript side; self already holds its own copy.
    std::free(script);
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
    if (fs::exists(installed / module, ec)) return installed.lexically_normal().string();
    // This fallback is not checked for existence. From "/b/host" it gives "/b/plugins"; only the
    // text is folded, without following links.
    return (program / ".." / "plugins").lexically_normal().string();
}

std::string pluginFolderBesideProgram() { return pluginFolderFor(programFolder()); }

}  // namespace sl::host
