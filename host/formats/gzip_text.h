// Gzip-compressed text (.svgz files): recognised by its magic bytes, inflated with zlib up
// to a limit, so a small file that inflates to gigabytes is refused rather than read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace sl::host {

bool isGzip(std::string_view data);

// The inflated bytes of every gzip member in `data`. `source` names the data in messages.
Result<std::string> gunzip(std::string_view data, size_t maxBytes, const std::string& source);

}  // namespace sl::host
