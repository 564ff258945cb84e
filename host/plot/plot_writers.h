// A plot's files: the plot SVG (one Inkscape layer per pen, as Inkscape and vpype read
// layers: a group with inkscape:groupmode="layer", id "layerN" for pen N and the pen's name
// as its label; a millimetre page; strokes only, no fills, no clip paths), HPGL (IN, SP, PU,
// PD at 40 plotter units a millimetre, origin at the page's lower-left corner) and G-code
// for GRBL (G21, G90, the pen lift's own commands, G0 travel, G1 drawing at the feed). Every
// file carries the run record: the SVG in its <metadata>, HPGL and G-code in one comment
// line. The same plot gives the same bytes.
#pragma once

#include <string>

#include "formats/run_record.h"
#include "plot/plot_settings.h"
#include "plot/plot_types.h"

namespace sl::host {

std::string formatPlotSvg(const Plot& plot, const RunRecord* run);
std::string formatHpgl(const Plot& plot, const RunRecord* run);
std::string formatGcode(const Plot& plot, const GcodeSettings& gcode, const RunRecord* run);

// The run record as the SVG's metadata holds it, on one line and without a double quote (the
// attributes single-quoted, quotes in text as &quot;, line breaks as &#10;), for comments.
std::string runRecordLine(const RunRecord& run);

// Micrometres as millimetres, exactly: 1500 -> "1.5", -20 -> "-0.02".
void appendMm(std::string& out, int64_t microns);

// The HPGL coordinate (40 units a millimetre, 25 micrometres a unit), rounded half away from 0.
int64_t hpglUnits(int64_t microns);

}  // namespace sl::host
