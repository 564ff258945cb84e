// The plug-in's entry: every host message arrives here (forwarded by the exported PluginMain).
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// Acquires the suites (except for "SP Access" messages), dispatches on caller and selector,
// shows a failing result in the error box (never 'STOP' or 'S!Fd'), releases the suites and
// returns the result. No exception leaves it: allocation failures answer '!MEM'.
SLErr pluginMain(const char* caller, const char* selector, void* message) noexcept;

}  // namespace stormlace
