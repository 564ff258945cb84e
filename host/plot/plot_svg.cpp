/*
 * Builds the whole SVG text in one string: the page header, the run record if there is one, then a
 * group for each pen holding one polyline per path. Pens and paths are written in the order the
 * plot holds them, so the plotting order survives in the file. Coordinates stay whole micrometres
 * until appendMm prints them.
 */
#include "formats/svg_text.h"
#include "platform/text_number.h"
#include "plot/plot_writers.h"

namespace sl::host {

std::string formatPlotSvg(const Plot& plot, const RunRecord* run) {
    std::string out;
    size_t points = 0;
    for (const PenLayer& pen : plot.pens)
        for (const Polyline& path : pen.paths) points += path.size();
    // Only an estimate to spare regrowth: about 20 bytes a point, plus 4096 for the rest.
    out.reserve(4096 + points * 20);
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:stormlace=\"";
    out += kRunNamespace;
    out += "\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"";
    // The size in mm and the viewBox print the same numbers, so one user unit is one millimetre:
    // 210500 gives "210.5mm" and "210.5".
    appendMm(out, plot.widthUm);
    out += "mm\" height=\"";
    appendMm(out, plot.heightUm);
    out += "mm\" viewBox=\"0 0 ";
    appendMm(out, plot.widthUm);
    out += ' ';
    appendMm(out, plot.heightUm);
    out += "\">\n<title>Stormlace plot";
    if (run != nullptr && run->userSeed) {
        out += ", seed ";
        appendInt(out, *run->userSeed);
    }
    out += "</title>\n";
    if (run != nullptr) {
        out += "<metadata>\n";
        appendRunRecordXml(out, *run);
        out += "\n</metadata>\n";
    }
    // Millimetres with y down, as SVG has it: the plot's y (up from the lower edge) is flipped
    // here, in the numbers, so the file has no transform for a plotter's software to apply.
    for (const PenLayer& pen : plot.pens) {
        out += "<g id=\"layer";
        appendInt(out, pen.number);
        out += "\" inkscape:groupmode=\"layer\" inkscape:label=\"";
        appendInt(out, pen.number);
        out += ' ';
        appendXmlText(out, pen.name, true);
        out += "\" fill=\"none\" stroke=\"";
        appendHexColour(out, pen.colour);
        out += "\" stroke-width=\"0.3\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        for (const Polyline& path : pen.paths) {
            out += "<polyline points=\"";
            for (size_t i = 0; i < path.size(); ++i) {
                if (i > 0) out += ' ';
                appendMm(out, path[i].x);
                out += ',';
                // Subtracted as integers before printing, so the flip is exact: height 297000 and
                // y 1500 give 295500, printed as "295.5".
                appendMm(out, plot.heightUm - path[i].y);
            }
            out += "\"/>\n";
        }
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace sl::host
