// The loader's platform module for ELF systems: resources from the module's ".slres"
// section, code through dlopen/dlsym.
#if !defined(_WIN32)

#include <dlfcn.h>

#include "loader/elf_sections.h"
#include "loader/platform.h"

namespace sl::host {

std::unique_ptr<Library> Library::open(const std::string& path, std::string& error) {
    dlerror();
    void* native = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (native == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "cannot load " + path;
        return nullptr;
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

bool readModuleResources(const std::string& path, std::vector<RawResource>& resources,
                         std::string& error) {
    std::vector<uint8_t> image;
    if (!readFile(path, image, error)) return false;
    ElfInfo info;
    std::string why;
    if (!readElfInfo(image, info, why)) {
        error = "not a shared object (" + why + ")";
        return false;
    }
    if (info.type != 3) {
        error = "not a shared object (ELF type " + std::to_string(info.type) + ")";
        return false;
    }
    std::span<const uint8_t> section;
    if (!findElfSection(image, ".slres", section, why)) {
        error = why.empty() ? "no resources (no .slres section)" : "not a shared object (" + why + ")";
        return false;
    }
    if (!parseResFile(section, resources, why)) {
        error = "resources malformed: " + why;
        return false;
    }
    return true;
}

}  // namespace platform
}  // namespace sl::host

#endif
