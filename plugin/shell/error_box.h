// The error box (dialog 16051): a readable message and the code of a failing request.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// Looks `code` up in the error string list and shows its message and code text modally.
// Shows nothing for 0 or 'STOP', without the dialog suites, or when the message cannot be read.
void reportError(const SLMessageData& message, SLErr code);

}  // namespace stormlace
