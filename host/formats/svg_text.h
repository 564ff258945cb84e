// Small XML text helpers for the SVG writer and the reader of its run record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sl::host {

// Namespace of the run record's elements in exported SVG files.
inline constexpr const char* kRunNamespace = "urn:stormlace:run";

// & < > escaped for element content; with `attribute`, " as well, for a quoted value.
void appendXmlText(std::string& out, std::string_view text, bool attribute = false);

// The inverse, for the five named entities and &#N; / &#xN; (ASCII and UTF-8 output);
// nullopt for an unknown or malformed entity.
std::optional<std::string> unescapeXmlText(std::string_view text);

// Lower-case hexadecimal, two digits per byte; and back (nullopt for odd length or non-hex).
void appendHex(std::string& out, std::string_view bytes);
std::optional<std::string> decodeHex(std::string_view hex);

}  // namespace sl::host
