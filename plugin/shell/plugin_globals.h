// The plug-in's globals block: allocated from the host's block allocator at start-up, freed at
// shut-down, parked in the message's globals slot while the host unloads the code.
#pragma once

#include "sl_sdk.h"

namespace stormlace {

struct PluginGlobals {
    int32_t reserved0;            // no use
    SLFilterHandle filterHandle;  // the filter registered at start-up
    int32_t filterCount;          // 1, or 0 when the menu string table is empty
    SLMemHandle selectionArt;     // captured selection (array of SLArtHandle), null when absent
    int32_t selectionCount;       // entries in selectionArt; -1 after release
    SLBasicSuite* basicSuite;     // basic suite of the start-up message
};

// The one process-wide pointer to the block; null before Startup and after Shutdown.
extern PluginGlobals* gGlobals;

}  // namespace stormlace
