// Page sizes as people write them, for the tool's --page and the studio's Document Setup: a
// name (A0 .. A6, letter, legal, tabloid) or WIDTHxHEIGHT with an optional unit (pt, mm, cm,
// in; points without one), either followed by "landscape" (after a blank, '-' or ',') to turn
// it. Case and blanks around the text do not matter.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/document.h"
#include "platform/result.h"

namespace sl::host {

struct NamedPageSize {
    const char* name;       // lower case, as matched
    double width, height;   // portrait, in points
};

// The names, ISO sizes first.
std::span<const NamedPageSize> namedPageSizes();

// The page in points. Fails with "expected A0 .. A6, letter, ..., got 'TEXT'" or "width and
// height must be above 0 and at most 1000000 points, got 'TEXT'" (front ends put their own
// name for the setting first).
Result<PageSize> parsePageSize(std::string_view text);

// What parsePageSize reads back as `page`: a name where the page is one ("A4", "letter
// landscape"), else WIDTHxHEIGHT in points ("400x500").
std::string pageSizeText(PageSize page);

}  // namespace sl::host
