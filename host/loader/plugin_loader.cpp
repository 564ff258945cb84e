/*
 * Builds a plug-in's record from its file and brings unloaded code back. load reads the resources
 * into a fresh record, then openCode checks the property list in them and attaches the library and
 * entry; reload runs openCode alone on the resources already held. Failures travel as results, and
 * load puts the file name in front of them.
 */
#include "loader/plugin_loader.h"

#include <new>

#include "loader/platform.h"
#include "loader/property_list.h"

namespace sl::host {

namespace {

Result<PluginResources> readResources(const std::string& path) {
    auto raw = platform::readModuleResources(path);
    if (!raw) {
        // rfind with position 0 tests only the start of the text, so "no resources (no .slres
        // section)" matches as well as a bare "no resources".
        if (raw.error().rfind("no resources", 0) == 0)
            return fail("no property list (the file carries no resources)");
        return raw.failure();
    }
    auto resources = decodeResources(raw.value());
    if (!resources) return fail("resources malformed: " + resources.error());
    return resources;
}

// The checked declaration's code: the library opened and its entry resolved, stored in the
// record only when both succeed.
Status openCode(PluginRecord& record, const std::string& path) {
    // Must come before Library::open, since opening a library can already run its initialisers.
    auto declaration = checkPropertyList(record.resources.pipl);
    SL_PROPAGATE(declaration);
    auto library = Library::open(path);
    if (!library) return fail("cannot load: " + library.error());
    const std::string& entryName = declaration.value().entryName;
    auto entry = reinterpret_cast<SLPluginMainProc>(library.value()->symbol(entryName.c_str()));
    if (entry == nullptr) return fail("entry point \"" + entryName + "\" is not exported");
    // Nothing can fail from here on. On the earlier returns the local `library` closes itself and
    // the record keeps its old state.
    record.library = std::move(library).value();
    record.entry = entry;
    return {};
}

}  // namespace

Result<std::unique_ptr<PluginRecord>> PluginLoader::load(const std::string& path) {
    const std::string file = platform::fileName(path);
    try {
        auto record = std::make_unique<PluginRecord>();
        auto resources = readResources(path);
        if (!resources) return fail(file + ": " + resources.error());
        record->resources = std::move(resources).value();
        if (const Status opened = openCode(*record, path); !opened)
            return fail(file + ": " + opened.error());
        record->path = path;
        record->fileName = file;
        return record;
    } catch (const std::bad_alloc&) {
        return fail(file + ": out of memory");
    }
}

Status PluginLoader::reload(PluginRecord& record) {
    // Already loaded counts as success; opening again would replace the library that `entry`
    // points into.
    if (record.loaded()) return {};
    return openCode(record, record.path);
}

}  // namespace sl::host
