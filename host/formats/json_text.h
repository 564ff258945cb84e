// Positions and messages for JSON text that people wrote: where a byte or the value at a JSON
// path lies (line and column), and nlohmann's syntax errors in the form every reader of ours
// reports them, "source:line:column: what is wrong". Used by the JSON document reader and the
// tool's dialog scripts alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/result.h"

#include "platform/result.h"
#include "platform/input_limits.h"

namespace sl::host {

// JSON whose floating-point numbers parse straight to single precision (strtof), so every
// number written as the shortest text of a float reads back as exactly that float.
using FloatJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

// Parses people's JSON text; fails with "source:line:column: what is wrong" for a syntax
// error, a number beyond float's range and what checkJsonShape refuses.
Result<FloatJson> parseFloatJson(std::string_view text, const std::string& source);

// Where a byte offset of `text` lies: 1-based line and column (column counts bytes).
struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};
TextPosition positionOf(std::string_view text, size_t offset);

// "source:line:column: " for the byte at `offset` of `text`.
std::string locatedAt(const std::string& source, std::string_view text, size_t offset);

// Where the value at a path of the readers' messages ("art[2].style.fill"; "document" for
// the whole text) starts in text already known to be valid JSON; npos when it is not there.
size_t findJsonPath(std::string_view text, std::string_view path);

// Refuses what nlohmann's parser would take wrongly or at a cost out of proportion: a NUL byte
// (the parser ends the text there, so whatever follows the value would never be read), and
// lists and objects nested deeper than `maxDepth` (the readers and the locator above keep their
// cost and stack in proportion to that). "source:line:column: what" at the offending byte.
// One linear pass; run it before parsing.
Status checkJsonShape(std::string_view text, const std::string& source,
                      size_t maxDepth = kMaxJsonDepth);

// nlohmann's message without its "[json.exception...] parse error at line L, column C: "
// prefix: our messages give their own position.
std::string syntaxMessage(const char* what);

// A number beyond the range of the type it parses to (nlohmann's out_of_range, whose message
// names the literal but not its place) as "source:line:column: number overflow parsing '...'",
// placed on the literal's first occurrence.
std::string numberRangeError(const std::string& source, std::string_view text, const char* what);

// A syntax error of nlohmann's parser (`byte` and `what` of its parse_error) as
// "source:line:column: <lead><what is wrong>", placed on the offending byte.
std::string syntaxError(const std::string& source, std::string_view text, size_t byte,
                        const char* what, std::string_view lead = {});

}  // namespace sl::host
