// The loader's platform module for ELF systems: resources from the module's ".slres"
// section, code through dlopen/dlsym.
#if !defined(_WIN32)

#include <dlfcn.h>

#include "loader/elf_loadable.h"
#include "loader/elf_sections.h"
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

namespace platform {

std::string_view moduleSuffix() { return ".so"; }

Result<std::vector<RawResource>> readModuleResources(const std::string& path) {
    auto image = readFile(path);
    SL_PROPAGATE(image);
    // The system's loader trusts the program headers; a damaged one would crash it.
    SL_PROPAGATE(checkElfLoadable(image.value(), hostElfTarget()));
    const auto info = readElfInfo(image.value());
    if (!info) return fail("not a shared object (" + info.error() + ")");
    if (info.value().type != 3)
        return fail("not a shared object (ELF type " + std::to_string(info.value().type) + ")");
    const auto section = findElfSection(image.value(), ".slres");
    if (!section) return fail("not a shared object (" + section.error() + ")");
    if (!section.value()) return fail("no resources (no .slres section)");
    auto resources = parseResFile(*section.value());
    if (!resources) return fail("resources malformed: " + resources.error());
    return resources;
}

}  // namespace platform
}  // namespace sl::host

#endif
