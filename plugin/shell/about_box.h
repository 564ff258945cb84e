// The about box (dialog 16050), shown for the "About" selector.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// Runs the about dialog modally; its result is of no interest. Shows nothing without the
// dialog suites.
void showAboutBox(const SLMessageData& message);

}  // namespace stormlace
