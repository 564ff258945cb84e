// The standard binary resource format (.res, as a resource compiler writes it) and the
// decoding of the resource kinds the host reads: string tables, dialog templates (DIALOG and
// DIALOGEX), icon and cursor groups and the property list (custom type "PIPL").
// Pure byte parsing: no platform calls, every read bounds-checked.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/result.h"
#include "resources/plugin_resources.h"

namespace sl::host {

// A resource type or name: a 16-bit number, or a text (upper case as compilers store it).
struct ResourceName {
    uint16_t id = 0;
    std::string text;  // UTF-8; when non-empty the name is this text, not `id`
    bool isText() const { return !text.empty(); }
    bool is(uint16_t number) const { return text.empty() && id == number; }
    bool isNamed(const char* name) const;  // case-insensitive, as resource compilers compare
};

struct RawResource {
    ResourceName type;
    ResourceName name;
    uint16_t language = 0;  // e.g. 0x0409 English (United States); 0 neutral
    std::vector<uint8_t> data;
};

namespace restype {
inline constexpr uint16_t cursor = 1;
inline constexpr uint16_t icon = 3;
inline constexpr uint16_t dialog = 5;
inline constexpr uint16_t string = 6;
inline constexpr uint16_t groupCursor = 12;
inline constexpr uint16_t groupIcon = 14;
}  // namespace restype

inline constexpr uint16_t kLanguageEnglishUS = 0x0409;

// Parses a whole .res image; fails at the first malformed entry, naming its position.
Result<std::vector<RawResource>> parseResFile(std::span<const uint8_t> bytes);

// Decoders of single resources; they fail when the bytes are malformed.
// A string table block (resource name = block number, 16 strings): (id, text) for every
// non-empty entry.
Result<std::vector<std::pair<int32_t, std::string>>> decodeStringBlock(
    uint16_t block, std::span<const uint8_t> data);
Result<DialogTemplate> decodeDialog(int32_t id, std::span<const uint8_t> data);
// Icon or cursor group directory: checks the header and entry count.
Status checkGroupDirectory(std::span<const uint8_t> data, uint16_t expectedType);

// The plug-in's resources from parsed ones: strings, dialogs, groups, and the property list
// 16000 (English US preferred, then neutral, then any language). Malformed string, dialog or
// group resources fail the whole decoding.
Result<PluginResources> decodeResources(const std::vector<RawResource>& resources);

}  // namespace sl::host
