// GIMP palette files (.gpl): a "GIMP Palette" header line, optional "Name:" and "Columns:"
// lines, '#' comments, blank lines, and one "R G B name" row per colour (0..255 each).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/document.h"
#include "platform/result.h"

namespace sl::host {

struct GimpPalette {
    std::string name;              // from "Name:", empty when absent
    int columns = 0;               // from "Columns:", 0 when absent
    std::vector<Swatch> swatches;  // rgb colours in file order; a row without a name is "Untitled"
};

// `source` names the data in messages: "palette.gpl:7: expected 'R G B name', found 'red'".
Result<GimpPalette> parseGimpPalette(std::string_view text, const std::string& source);

Result<GimpPalette> readGimpPalette(const std::string& path);

// The palette's colours go after the document's "[None]" and "[Registration]" swatches,
// replacing everything else.
void applyPalette(Document& document, const GimpPalette& palette);

}  // namespace sl::host
