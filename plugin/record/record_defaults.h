// The parameter record's defaults: what a new record holds before the first dialog. Owned
// here, below the filter (which makes new records) and the presets (which start from them).
#pragma once

#include <span>

#include "record/field_values.h"
#include "stormlace_params.h"

namespace stormlace {

// The default of every setting the user chooses in the dialog, previewArtPresent 0 included.
// A new record starts from these, and so does every preset ("Reset" is these alone).
std::span<const FieldValue> settingDefaults();

// Writes settingDefaults() and the defaults of the view zoom, the page, the preset choice and
// the dialog place flag. The words without a default (reserved32, finalRun, the four
// dialogBounds words) are left as they are, which in a fresh handle is 0.
void setDefaultParams(FilterParams& params);

}  // namespace stormlace
