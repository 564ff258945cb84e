// Reads the custom sections of a WebAssembly module image: how the host finds the compiled
// resources a side module carries in its "slres" section, and tells a side module (with its
// dynamic-linking section) from a program. Compiled on every platform, so the native tests
// check it too.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "platform/result.h"

namespace sl::host {

// The section emscripten's dynamic linker reads first; only side modules have it.
inline constexpr const char* kWasmDylinkSection = "dylink.0";

// Every custom section by name (views into `image`; the first of a repeated name). Fails when
// the image is not a WebAssembly binary of version 1 or a section runs past its end.
Result<std::map<std::string, std::span<const uint8_t>>> readWasmCustomSections(
    std::span<const uint8_t> image);

}  // namespace sl::host
