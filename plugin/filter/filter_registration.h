// Registration of the plug-in's one filter and its self-enabling menu item.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// Registers "Stormlace" under the category and title of menu string list 16000 and lets the
// host enable the menu item by itself. An empty category registers nothing (filterCount 0,
// result 0); a host error is returned at once with filterCount unwritten.
SLErr registerFilter(const SLMessageData& message);

}  // namespace stormlace
