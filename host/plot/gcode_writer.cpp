#include <cmath>

#include "platform/text_number.h"
#include "plot/plot_writers.h"

namespace sl::host {

namespace {

void appendXY(std::string& out, const PlotPoint& p) {
    out += " X";
    appendMm(out, p.x);
    out += " Y";
    appendMm(out, p.y);
}

// A pen's name on the comment line that announces it, kept to that one line.
void appendName(std::string& out, const std::string& name) {
    for (const char c : name) out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
}

void appendFeed(std::string& out, double feed) {
    out += " F";
    appendMm(out, std::llround(feed * 1000.0));
}

}  // namespace

// Millimetres from the page's lower-left corner (set the machine's origin there). Between
// pens the program pauses (M0) with the pen up at the origin, naming the next pen.
std::string formatGcode(const Plot& plot, const GcodeSettings& gcode, const RunRecord* run) {
    std::string out;
    if (run != nullptr) out += "; " + runRecordLine(*run) + "\n";
    out += "G21\nG90\n" + gcode.penUp + "\n";
    const bool rapid = gcode.travelFeedMmPerMin <= 0.0;
    for (size_t p = 0; p < plot.pens.size(); ++p) {
        const PenLayer& pen = plot.pens[p];
        out += "; pen ";
        appendInt(out, pen.number);
        out += ' ';
        appendName(out, pen.name);
        out += '\n';
        if (p > 0) out += "G0 X0 Y0\nM0\n";
        for (const Polyline& path : pen.paths) {
            out += rapid ? "G0" : "G1";
            appendXY(out, path.front());
            if (!rapid) appendFeed(out, gcode.travelFeedMmPerMin);
            out += '\n' + gcode.penDown + '\n';
            for (size_t i = 1; i < path.size(); ++i) {
                out += "G1";
                appendXY(out, path[i]);
                if (i == 1) appendFeed(out, gcode.feedMmPerMin);
                out += '\n';
            }
            out += gcode.penUp + '\n';
        }
    }
    out += "G0 X0 Y0\nM2\n";
    return out;
}

}  // namespace sl::host
