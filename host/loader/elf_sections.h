// Reads named sections of an ELF file image (32- and 64-bit, little-endian): how the host
// finds the compiled resources a plug-in carries in its ".slres" section.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/result.h"

namespace sl::host {

struct ElfInfo {
    bool is64 = false;
    uint16_t type = 0;  // 3 = shared object
};

// Fails when the image is not a well-formed little-endian ELF file.
Result<ElfInfo> readElfInfo(std::span<const uint8_t> image);

// The bytes of section `name` inside `image` (a view into it); empty when the file has no
// such section (or one without file bytes). Fails when the headers are malformed.
Result<std::optional<std::span<const uint8_t>>> findElfSection(std::span<const uint8_t> image,
                                                               const std::string& name);

}  // namespace sl::host
