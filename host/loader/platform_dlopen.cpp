// The loader's library loading where the C library has dlopen: ELF systems and WebAssembly
// (emscripten's dynamic linker loads a side module the same way; it never unloads one, so a
// module loaded again keeps its globals there).
#if !defined(_WIN32)

#include <dlfcn.h>

#include "loader/platform.h"

namespace sl::host {

Result<std::unique_ptr<Library>> Library::open(const std::string& path) {
    dlerror();
    // A name without a slash would send dlopen searching the system's library folders (and
    // report "No such file" for a module it found here but could not use): the module is the
    // file the caller named.
    const std::string named = path.find('/') == std::string::npos ? "./" + path : path;
    void* native = dlopen(named.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (native == nullptr) {
        const char* reason = dlerror();
        return fail(reason != nullptr ? std::string(reason) : "cannot load " + path);
    }
    return std::unique_ptr<Library>(new Library(native));
}

Library::~Library() {
    if (native_ != nullptr) dlclose(native_);
}

void* Library::symbol(const char* name) const {
    if (native_ == nullptr || name == nullptr) return nullptr;
    return dlsym(native_, name);
}

}  // namespace sl::host

#endif
