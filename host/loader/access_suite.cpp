// "SP Access Suite" 3: what the host knows about a loaded plug-in, and the loader's table of
// published suites.
#include "core/host_services.h"
#include "core/suite_entry.h"
#include "loader/plugin_registry.h"
#include "sl_guard.h"
#include "sl_sdk.h"

namespace sl::host {

namespace {

// The plug-in record of `plugin`, or null for a bad reference or outside a host session.
PluginRecord* recordOf(SLPluginRef plugin) {
    PluginRegistry* registry = services().plugins;
    return registry != nullptr ? registry->find(plugin) : nullptr;
}

SLErr SLAPI getPluginFileName(SLPluginRef plugin, const char** name) {
    return slGuard([&] {
        if (name == nullptr) return SL_ERR_BAD_PARAMETER;
        *name = nullptr;
        PluginRecord* record = recordOf(plugin);
        if (record == nullptr) return SL_ERR_BAD_HANDLE;
        *name = record->fileName.c_str();
        return SL_ERR_NONE;
    });
}

SLErr SLAPI isPluginLoaded(SLPluginRef plugin, SLBool* loaded) {
    return slGuard([&] {
        if (loaded == nullptr) return SL_ERR_BAD_PARAMETER;
        *loaded = 0;
        PluginRecord* record = recordOf(plugin);
        if (record == nullptr) return SL_ERR_BAD_HANDLE;
        *loaded = record->loaded() ? 1 : 0;
        return SL_ERR_NONE;
    });
}

const SLAccessSuiteV3 kAccessSuite = {getPluginFileName, isPluginLoaded};

const SuiteEntry kLoaderSuites[] = {
    {SL_ACCESS_SUITE, SL_ACCESS_SUITE_VERSION, &kAccessSuite},
};

}  // namespace

std::span<const SuiteEntry> loaderSuites() { return kLoaderSuites; }

}  // namespace sl::host
