// CSS colour values as browsers read them in SVG (CSS Colour 3 and the forms of 4 that SVG
// files carry): the named colours, "transparent", #rgb, #rgba, #rrggbb, #rrggbbaa, rgb() and
// rgba() with numbers (decimals rounded) or percentages, hsl() and hsla(), with commas or the
// space-separated form and "/ alpha", alpha as a number or a percentage. Keywords and
// function names are case-insensitive. The SVG reader writes what it reads here back into the
// file's tree as #rrggbb, which its grammars read, and keeps the alpha apart.
#pragma once

#include <optional>
#include <string_view>

namespace sl::host {

struct CssColour {
    int rgb = 0;         // 0xRRGGBB
    double alpha = 1.0;  // 0..1
};

// Nothing when `text` (without surrounding blanks) is not a colour.
std::optional<CssColour> parseCssColour(std::string_view text);

}  // namespace sl::host
