// Reads named sections of an ELF file image (32- and 64-bit, little-endian): how the host
// finds the compiled resources a plug-in carries in its ".slres" section.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sl::host {

struct ElfInfo {
    bool is64 = false;
    uint16_t type = 0;  // 3 = shared object
};

// False with `error` when the image is not a well-formed little-endian ELF file.
bool readElfInfo(std::span<const uint8_t> image, ElfInfo& info, std::string& error);

// The bytes of section `name` inside `image` (a view into it). False without `error` when the
// file has no such section, with `error` when the headers are malformed.
bool findElfSection(std::span<const uint8_t> image, const std::string& name,
                    std::span<const uint8_t>& section, std::string& error);

}  // namespace sl::host
