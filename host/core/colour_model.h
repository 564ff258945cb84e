// The document's colour model: the kind of its current paint style's colours, which every
// colour mode of the plug-in works in (a ramp of a gray template stays gray). A new document
// is RGB; the tool's --color-model chooses gray or CMYK (process) instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sl_types.h"

namespace sl::host {

enum class ColourModel { Gray, Cmyk, Rgb };

// "gray", "cmyk" or "rgb" (case-insensitive); empty for any other text.
std::optional<ColourModel> parseColourModel(std::string_view text);
const char* colourModelName(ColourModel model);  // "gray", "cmyk", "rgb"

// The colour in `model`, as close as the simple conversions of the output allow (white and
// black exactly). Kinds that are not gray, process or RGB (spot, pattern, gradient, none)
// are returned unchanged.
SLColour toModel(const SLColour& colour, ColourModel model);

// Both colours of the style in `model`; paint flags, widths and the rest unchanged.
SLPathStyle styleInModel(const SLPathStyle& style, ColourModel model);

// The style's model as people read it: "rgb" when its painted colours share one model,
// "fill rgb/stroke gray" when they differ, "none" when neither is painted in a model.
std::string describeColourModel(const SLPathStyle& style);

}  // namespace sl::host
