// Turns a document into pen-plotter strokes: outlines only, one layer per pen, everything cut
// to the page (less the margin), curves flattened, hidden lines removed in paint order, and
// each pen's paths joined and ordered to cut pen-up travel. The same document and settings
// give the same plot on every run and every number of threads.
//
// What is drawn, object by object, bottom to top:
//  - a shown stroke: the path itself, or its dashes when dashed, in the stroke's colour;
//  - a shown fill: hatch lines clipped to the filled area when hatching, else the filled
//    area's outline when the object has no stroke of its own (a stroke already draws it);
//  - an opaque fill (the object and its groups at full opacity) hides what it covers of
//    everything drawn below it, when occluding. A translucent one hides nothing: the screen
//    shows what lies beneath it.
//  - an opaque stroke wider than the pen hides, when occluding, what the band it paints on
//    screen covers (its width about the path, with its caps and joins, only its dashes when
//    dashed) of everything drawn below it, the object's own hatch lines included; the
//    stroke itself is still drawn as its centre line.
// Clipping paths, hidden objects and art without geometry draw nothing.
#pragma once

#include "core/document.h"
#include "platform/result.h"
#include "plot/plot_settings.h"
#include "plot/plot_types.h"

namespace sl::host {

// Fails when the build has no clipping library (Clipper), when the settings are refused
// (checkPlotSettings) or when the art lies too far from the page to plot.
Result<Plot> plotDocument(const Document& document, const PlotSettings& settings);

// Whether this build can plot at all; the reason when it cannot.
bool plottingAvailable();
const char* plottingUnavailableReason();

}  // namespace sl::host
