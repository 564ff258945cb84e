// Whole-file reading and all-or-nothing writing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace sl::host {

// The file's bytes, or "cannot read FILE: reason". A file (or pipe, or device) that holds more
// than `maxBytes` is refused, "FILE: larger than N bytes", as soon as the read passes that
// many (the caps of the readers are in platform/input_limits.h).
Result<std::string> readWholeFile(const std::string& path, size_t maxBytes);

// Writes the bytes to a temporary file in the target's folder and renames it over the target,
// so the target is either the complete new content or untouched; on any failure (or a signal
// that ends the process, temporary_files.h) the temporary file is removed and nothing is left
// behind. Only a regular file is replaced so: it keeps its permissions (and its owner where
// the system allows); a symbolic link keeps pointing where it did, at the new content; a
// FIFO, a device or one of the process's descriptors (/dev/stdout) is written directly, as it
// cannot be replaced. Several files that must land together: staged_files.h.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace sl::host
