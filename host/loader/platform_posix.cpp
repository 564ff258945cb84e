// The loader's module files on ELF systems: the ".so" suffix, and the resources of the
// module's ".slres" section.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)

#include "loader/elf_loadable.h"
#include "loader/elf_sections.h"
#include "loader/platform.h"

namespace sl::host::platform {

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

}  // namespace sl::host::platform

#endif
