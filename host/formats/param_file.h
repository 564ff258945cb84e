// Parameter files: the 228-byte record exactly as the host keeps it, little-endian words.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"
#include "stormlace_params.h"

namespace sl::host {

// The record's bytes in file order (little-endian on every machine).
std::string encodeParams(const FilterParams& params);

// Refuses any size but 228 bytes and NaN or infinity in a real field (naming the field).
// `source` names the data in messages (a file name).
Result<FilterParams> decodeParams(std::string_view bytes, const std::string& source);

Result<FilterParams> readParamFile(const std::string& path);
Status writeParamFile(const std::string& path, const FilterParams& params);  // atomic

}  // namespace sl::host
