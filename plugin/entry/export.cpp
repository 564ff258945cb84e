// The module's one export. Everything else in the module is hidden (visibility and the
// version script exports.map), so the host sees only this entry.
#include "entry/plugin_main.h"
#include "sl_sdk.h"

#if defined(_WIN32)
#define STORMLACE_EXPORT __declspec(dllexport)
#else
#define STORMLACE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" STORMLACE_EXPORT SLErr SLAPI PluginMain(const char* caller, const char* selector,
                                                   void* message) {
    return stormlace::pluginMain(caller, selector, message);
}
