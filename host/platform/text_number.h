// Strict number parsing and round-trip number formatting shared by the readers and writers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sl::host {

// The whole text must be one decimal number (a leading '+' is allowed); no blanks, no
// trailing characters. NaN and infinity are refused. Answers nullopt otherwise.
std::optional<double> parseReal(std::string_view text);

// The same for a 32-bit float, rounded once from the decimal text (so every text written by
// appendReal reads back exactly); values beyond float's range are refused.
std::optional<float> parseReal32(std::string_view text);

// A whole decimal integer that fits 32 bits signed.
std::optional<int32_t> parseInt32(std::string_view text);

// Appends the shortest text that reads back as exactly the same float ("0.1", "12", "1e-07").
// NaN and infinities, which JSON and SVG cannot hold, are written as 0.
void appendReal(std::string& out, float value);

// Appends an integer in decimal.
void appendInt(std::string& out, int64_t value);

std::string formatReal(float value);

// Blanks (space, tab, CR, LF) removed from both ends.
std::string_view trimBlanks(std::string_view text);

}  // namespace sl::host
