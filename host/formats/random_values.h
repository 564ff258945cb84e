// Files of scripted random numbers: whitespace-separated decimals, each in [0, 1).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace sl::host {

// `source` names the data in messages. At least one number; an error names the number's
// position (1-based) and its line.
Result<std::vector<float>> parseRandomValues(std::string_view text, const std::string& source);

Result<std::vector<float>> readRandomValuesFile(const std::string& path);

}  // namespace sl::host
