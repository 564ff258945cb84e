// One generation run: turns the parameter record into line sets in the document.
#pragma once

#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

// Draws the record's line sets as a preview (finalRun 0) or the final run (finalRun 1).
// Reads the record; clears previewArtPresent when a final run keeps the preview's art.
// Returns the host error that ended the run (the selection is then released), or 0. No
// exception leaves it: a run ended by one answers SL_ERR_NO_MEMORY for an allocation failure,
// SL_ERR_BAD_STATE for any other.
SLErr generateArt(FilterParams& params) noexcept;

}  // namespace stormlace
