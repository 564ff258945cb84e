// The plug-in property list (resource "PIPL" 16000): what kind of plug-in a file holds, the
// interface version it speaks and the name of its entry point. Read before any code of the
// file is loaded.
//
// Layout, little-endian: u16 1; u32 0; u32 count; then per property: vendor, key (four-char
// codes as u32), u32 id, u32 length and the data padded to a multiple of 4.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/result.h"

namespace sl::host {

struct Property {
    int32_t vendor = 0;
    int32_t key = 0;
    int32_t id = 0;
    std::vector<uint8_t> data;  // `length` bytes, without the padding
};

struct PropertyList {
    std::vector<Property> properties;
    const Property* find(int32_t vendor, int32_t key) const;  // first match or null
};

// Parses the bytes; fails ("property list malformed: ...") when they are not a property list.
Result<PropertyList> parsePropertyList(std::span<const uint8_t> bytes);

// What the host requires of a plug-in it loads.
struct PluginDeclaration {
    int32_t kind = 0;              // 'SPEA'
    int32_t interfaceVersion = 0;  // 2
    std::string entryName;         // "PluginMain"
};

// Extracts kind, interface version and entry (vendor 'ADBE', keys 'kind', 'ivrs', 'wx86') and
// checks them. Fails with a clear message naming what is missing or wrong.
Result<PluginDeclaration> checkPropertyList(std::span<const uint8_t> bytes);

// "'ABCD'" for printable codes, else the signed decimal number.
std::string fourCharText(int32_t code);

}  // namespace sl::host
