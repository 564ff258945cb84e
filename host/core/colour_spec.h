// Colours as the tool's options write them: "none", "gray:G", "process:C,M,Y,K",
// "rgb:R,G,B" or "#rrggbb". Components are amounts from 0 to 1.
#pragma once

#include <string_view>

#include "platform/result.h"
#include "sl_types.h"

namespace sl::host {

struct PaintSpec {
    bool painted = false;  // false only for "none"
    SLColour colour{};       // kind SL_COLOUR_NONE when not painted
};

// Strict: no blanks, exactly the listed number of components, each a number in [0, 1].
Result<PaintSpec> parseColourSpec(std::string_view text);

}  // namespace sl::host
