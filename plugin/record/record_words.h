// The record's words by byte offset: what lets tables of plain data (the item table, the
// enabling rules, the defaults and presets) read and write a field they name by its offset.
// Pure record access with no host call; used by the record's values and by the dialog.
#pragma once

#include <cstdint>

#include "stormlace_params.h"

namespace stormlace {

// The record word at `offset`, read or written as a 32-bit integer or real. Words are copied
// bytewise, so a table can name any field without caring about its declared type. An offset
// that is not a whole word inside the record reads 0 and writes nothing.
int32_t recordInt(const FilterParams& record, int32_t offset);
SLReal recordReal(const FilterParams& record, int32_t offset);
void setRecordInt(FilterParams& record, int32_t offset, int32_t value);
void setRecordReal(FilterParams& record, int32_t offset, SLReal value);

}  // namespace stormlace
