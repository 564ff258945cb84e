#include "platform/text_number.h"
#include "plot/plot_writers.h"

namespace sl::host {

namespace {

void appendPoint(std::string& out, const PlotPoint& p) {
    appendInt(out, hpglUnits(p.x));
    out += ',';
    appendInt(out, hpglUnits(p.y));
}

}  // namespace

// One instruction a line; a long path's PD is cut every 32 points so that no line outgrows
// an old plotter's buffer. The comment comes after IN, which would reset the plotter anyway.
std::string formatHpgl(const Plot& plot, const RunRecord* run) {
    std::string out = "IN;\n";
    if (run != nullptr) out += "CO\"" + runRecordLine(*run) + "\";\n";
    for (const PenLayer& pen : plot.pens) {
        out += "SP";
        appendInt(out, pen.number);
        out += ";\n";
        for (const Polyline& path : pen.paths) {
            out += "PU";
            appendPoint(out, path.front());
            out += ";\n";
            for (size_t i = 1; i < path.size(); i += 32) {
                out += "PD";
                for (size_t k = i; k < path.size() && k < i + 32; ++k) {
                    if (k > i) out += ',';
                    appendPoint(out, path[k]);
                }
                out += ";\n";
            }
        }
        out += "PU;\n";
    }
    out += "SP0;\n";
    return out;
}

}  // namespace sl::host
