// "SP Access Suite" 3: what the host knows about a loaded plug-in, and the loader's table of
// published suites.
#include <new>

#include "core/host_services.h"
#include "core/suite_entry.h"
#include "loader/plugin_registry.h"
#include "sl_sdk.h"

namespace sl::host {

namespace {

SLErr SLAPI getPluginFileName(SLPluginRef plugin, const char** name) {
    try {
        if (name == nullptr) return SL_ERR_BAD_PARAMETER;
        *name = nullptr;
        PluginRegistry* registry = services().plugins;
        PluginRecord* record = registry != nullptr ? registry->find(plugin) : nullptr;
        if (record == nullptr) return SL_ERR_BAD_HANDLE;
        *name = record->fileName.c_str();
        return SL_ERR_NONE;
    } catch (const std::bad_alloc&) {
        return SL_ERR_NO_MEMORY;
    } catch (...) {
        return SL_ERR_BAD_STATE;
    }
}

SLErr SLAPI isPluginLoaded(SLPluginRef plugin, SLBool* loaded) {
    try {
        if (loaded == nullptr) return SL_ERR_BAD_PARAMETER;
        *loaded = 0;
        PluginRegistry* registry = services().plugins;
        PluginRecord* record = registry != nullptr ? registry->find(plugin) : nullptr;
        if (record == nullptr) return SL_ERR_BAD_HANDLE;
        *loaded = record->loaded() ? 1 : 0;
        return SL_ERR_NONE;
    } catch (...) {
        return SL_ERR_BAD_STATE;
    }
}

const SLAccessSuiteV3 kAccessSuite = {getPluginFileName, isPluginLoaded};

const SuiteEntry kLoaderSuites[] = {
    {SL_ACCESS_SUITE, SL_ACCESS_SUITE_VERSION, &kAccessSuite},
};

}  // namespace

std::span<const SuiteEntry> loaderSuites() { return kLoaderSuites; }

}  // namespace sl::host
