// The filter's two messages: Get Parameters (the parameter dialog over the record) and Go
// (the final generation run).
#pragma once

#include "sl_sdk.h"

namespace stormlace {

// Creates the record with its defaults the first time, runs the parameter dialog over it and
// answers 0 when the user accepts. On cancel: releases the selection, undoes the operation's
// changes (the preview art), restores the record as it was before the dialog and answers
// 'STOP'. A message for another filter is answered 0 untouched.
SLErr getParameters(SLFilterMessage& message);

// Runs the generator as the final run over the message's record and releases the selection.
// Always answers 0: a failed Go is never shown.
SLErr goFilter(SLFilterMessage& message);

}  // namespace stormlace
