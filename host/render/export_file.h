// Writing the document to a file in the format its extension names, for every front end: the
// tool's -o and the studio's File > Export. An SVG (in its metadata) and a PDF (in its XMP
// packet) also carry the record of the run that drew the art, when there is one, so that the
// art can be drawn again (`stormlace generate --from` reads it from SVG files); a PNG carries
// the run's seeds and settings in text chunks. A plot (plot/plot.h) is written as a plot SVG
// (when the options ask for one), HPGL or G-code, the run record in a comment line of the last
// two.
#pragma once

#include <string>
#include <unordered_set>

#include "core/document.h"
#include "platform/result.h"
#include "formats/run_record.h"
#include "plot/plot_settings.h"
#include "plot/plot_types.h"

namespace sl::host {

enum class ExportFormat { Svg, Json, Png, Pdf, Hpgl, Gcode };

// The format of `path` by its extension (case-insensitive); fails for any other with
// "unknown output format '.txt' (use .svg, .json, .png, .pdf, .hpgl or .gcode)".
Result<ExportFormat> exportFormatOf(const std::string& path);
// The format a name gives ("svg", "PNG", ...); fails like exportFormatOf.
Result<ExportFormat> exportFormatNamed(const std::string& name);

struct ExportOptions {
    const RunRecord* run = nullptr;  // null: no run record (JSON never carries one)
    bool clipToPage = false;         // SVG and PDF: nothing shows beyond the page's edges
    double dotsPerInch = 72.0;       // PNG: pixels an inch of the page (72: one a point)
    // PNG: what the art is painted over (cairo_render.h: white paper unless told otherwise)
    bool transparentBackground = false;
    double backgroundRgb[3] = {1.0, 1.0, 1.0};
    const std::unordered_set<SLArtHandle>* omit = nullptr;  // SVG: objects left out (svg_writer.h)
    // SVG: a plot SVG with these settings instead of the document's picture; HPGL and G-code
    // plot with them (with the defaults when null).
    const PlotSettings* plot = nullptr;
    PlotStats* plotStats = nullptr;  // when given, a plot's figures are left here
};

// Whether the format is plotter output only.
bool isPlotFormat(ExportFormat format);

// Fails when a PNG of `page` at `dotsPerInch` would pass the raster limit, saying so; lets a
// front end refuse a resolution before anything is drawn.
Status checkPngResolution(const PageSize& page, double dotsPerInch);

// The file's bytes in `format`.
Result<std::string> exportBytes(ExportFormat format, const Document& document,
                                const ExportOptions& options = {});

// Writes the document, all at once or not at all (nothing is left behind on failure).
Status exportDocument(const std::string& path, const Document& document,
                      const ExportOptions& options);
// `run` may be null: then an SVG or PDF carries no run record. JSON never carries one.
Status exportDocument(const std::string& path, const Document& document,
                      const RunRecord* run = nullptr);

}  // namespace sl::host
