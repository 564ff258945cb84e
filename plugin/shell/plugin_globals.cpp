/*
 * Defines the shared globals pointer, null when the code is loaded.
 */
#include "shell/plugin_globals.h"

namespace stormlace {

PluginGlobals* gGlobals = nullptr;

}  // namespace stormlace
