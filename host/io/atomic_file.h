// Whole-file reading and all-or-nothing writing.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "core/result.h"

namespace sl::host::io {

// The file's bytes, or "cannot read FILE: reason". A file (or pipe, or device) that holds more
// than `maxBytes` is refused once that many have been read.
Result<std::string> readWholeFile(const std::string& path,
                                  size_t maxBytes = std::numeric_limits<size_t>::max());

// Writes the bytes to a temporary file in the target's folder and renames it over the target,
// so the target is either the complete new content or untouched; on any failure the temporary
// file is removed and nothing is left behind.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace sl::host::io
