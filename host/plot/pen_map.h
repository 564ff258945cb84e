// The user's pens as text: entries "NUMBER=COLOUR [NAME]" separated by ';' (COLOUR as the
// tool writes colours: #rrggbb, rgb:R,G,B, gray:G or process:C,M,Y,K; NAME the rest, by
// default the colour as #rrggbb), e.g. "1=#000000 Black fineliner;2=rgb:1,0,0 Red". Or a
// GIMP palette (.gpl): pen N is the palette's N-th colour, named as the palette names it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "plot/plot_settings.h"

namespace sl::host {

// Fails with one line when the text names no colour, an entry is not NUMBER=COLOUR, a
// number is not 1..9999 or given twice, or a colour is "none".
Result<std::vector<PenMapEntry>> parsePenMap(std::string_view text);

// A .gpl file's colours as pens 1, 2, ...
Result<std::vector<PenMapEntry>> readPenPalette(const std::string& path);

}  // namespace sl::host
