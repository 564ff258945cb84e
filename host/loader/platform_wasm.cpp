// The loader's module files in WebAssembly: the ".wasm" suffix, and the resources of the
// side module's custom section "slres" (cmake/PluginResources.cmake adds it after linking).
#if defined(__EMSCRIPTEN__)

#include "loader/platform.h"
#include "loader/wasm_sections.h"

namespace sl::host::platform {

std::string_view moduleSuffix() { return ".wasm"; }

Result<std::vector<RawResource>> readModuleResources(const std::string& path) {
    auto image = readFile(path);
    SL_PROPAGATE(image);
    const auto sections = readWasmCustomSections(image.value());
    if (!sections) return fail("not a shared object (" + sections.error() + ")");
    if (!sections.value().contains(kWasmDylinkSection))
        return fail("not a shared object (no dynamic-linking section)");
    const auto found = sections.value().find("slres");
    if (found == sections.value().end()) return fail("no resources (no slres section)");
    auto resources = parseResFile(found->second);
    if (!resources) return fail("resources malformed: " + resources.error());
    return resources;
}

}  // namespace sl::host::platform

#endif
