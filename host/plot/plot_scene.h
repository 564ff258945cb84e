// The document as the plotter sees it: every object that draws something, bottom to top, with
// its stroke and fill flattened. Colours are kept as the document's records; pens are chosen
// later (pens.h), once occlusion has shown which colours remain.
#pragma once

#include <array>
#include <vector>

#include "core/document.h"
#include "platform/result.h"
#include "plot/flatten.h"
#include "plot/plot_types.h"

namespace sl::host {

struct SceneItem {
    bool stroked = false;
    SLColour strokeColour{};
    SLStrokeStyle stroke{};           // width, caps, joins and dashes, when stroked
    std::array<double, 4> strokeSpace{1.0, 0.0, 0.0, 1.0};  // the pen's map (ArtNode)
    bool filled = false;
    SLColour fillColour{};
    bool evenOdd = false;             // the fill rule
    bool opaque = false;              // the object and its groups at full opacity
    std::vector<Polyline> outlines;   // the paths (a compound path's parts), flattened
    std::vector<bool> closed;         // for each outline: its path is closed
};

// Fails when art lies beyond the plot's reach (flatten.h).
Result<std::vector<SceneItem>> collectScene(const Document& document, double toleranceUm,
                                            const FlattenBox& keep);

}  // namespace sl::host
