// Which pen draws a colour. Without a pen map every colour the plot shows (as sRGB, what the
// screen shows: gray 1, process 1,1,1,1 and rgb 0,0,0 are one black) is a pen of its own,
// numbered in the order the document first paints it, and named after the swatch of that
// colour record, else the first swatch that looks the same ("[None]" and "[Registration]" name
// no pen), else "#rrggbb". With a map, each
// colour goes to the map's nearest ink (CIELAB distance; the lower pen number on a tie) and
// the pens are the map's numbers and names, in number order.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/document.h"
#include "plot/plot_settings.h"
#include "plot/plot_types.h"

namespace sl::host {

class PenChooser {
public:
    PenChooser(const std::vector<Swatch>& swatches, const std::vector<PenMapEntry>& map);

    // The index in layers() of the pen that draws `colour`; adds the pen when it is new.
    size_t penFor(const SLColour& colour);

    // The pens in plotting order, without the ones that draw nothing.
    std::vector<PenLayer> takeLayers();

    std::vector<PenLayer>& layers() { return layers_; }

private:
    const std::vector<Swatch>& swatches_;
    const std::vector<PenMapEntry>& map_;
    std::vector<PenLayer> layers_;
    std::unordered_map<uint32_t, size_t> byColour_;  // 0xRRGGBB -> layer
};

// The CIELAB distance of two sRGB colours (D65), for matching inks.
double labDistance(const Srgb& a, const Srgb& b);

}  // namespace sl::host
