// Every platform call of the loader lives behind this module: reading files and folders,
// reading a module's compiled resources without running its code, loading a library and
// resolving a symbol. platform_dlopen.cpp loads libraries where there is dlopen, platform_posix.cpp
// reads ELF modules and platform_wasm.cpp WebAssembly side modules; platform_win32.cpp (PE resources,
// LoadLibrary) implement the library and resource parts, platform_files.cpp the file access
// both share; nothing else in the host calls the platform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "loader/resource_file.h"

namespace sl::host {

// One loaded shared library; unloaded when destroyed.
class Library {
public:
    // Loads the library at `path`; fails with the system's reason.
    static Result<std::unique_ptr<Library>> open(const std::string& path);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    // Address of exported symbol `name`; null when the library has none.
    void* symbol(const char* name) const;

private:
    explicit Library(void* native) : native_(native) {}
    void* native_;
};

namespace platform {

// The file name suffix of this platform's plug-in modules: ".so", or ".dll" on Windows.
std::string_view moduleSuffix();
// The whole file; fails when it cannot be read.
Result<std::vector<uint8_t>> readFile(const std::string& path);
// Regular files directly in `folder`, full paths, sorted by name; empty when unreadable.
std::vector<std::string> listFiles(const std::string& folder);
// The last component of `path`.
std::string fileName(const std::string& path);
// The resources compiled into the module at `path`, read from the file without loading it.
// Fails when the file is not a module of this platform ("not a shared object ...") or carries
// no resources ("no resources ...").
Result<std::vector<RawResource>> readModuleResources(const std::string& path);

}  // namespace platform
}  // namespace sl::host
