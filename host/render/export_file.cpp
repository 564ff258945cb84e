/*
 * Turns a document into the bytes of one output format and, for exportDocument, puts them in a
 * file. exportDocument first gets the format from the path's extension, then has exportBytes build
 * the whole file in memory, and writes only when both succeeded. exportBytes sends plots through
 * plotDocument and a plot formatter, and other output to the writer of its format. PNG or PDF
 * without its library is refused when the format is named and again in exportBytes, so a caller
 * that picks the enum value itself gets the same message.
 */
#include "render/export_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/atomic_file.h"
#include "render/cairo_render.h"
#include "formats/json_document.h"
#include "formats/param_json.h"
#include "formats/run_record_files.h"
#include "render/pdf_writer.h"
#include "formats/svg_writer.h"
#include "platform/text_number.h"
#include "plot/plot.h"
#include "plot/plot_writers.h"

namespace sl::host {

namespace {

const char* const kFormatList = "(use .svg, .json, .png, .pdf, .hpgl or .gcode)";

// The writers this build has. PNG output draws with cairo and PDF output is built by PoDoFo;
// a build without one of them (the Windows build has neither) refuses its format up front.
#if defined(STORMLACE_WITHOUT_CAIRO)
constexpr const char* kPngMissing = "cairo";
#else
constexpr const char* kPngMissing = nullptr;
#endif
#if defined(STORMLACE_WITHOUT_PODOFO)
constexpr const char* kPdfMissing = "PoDoFo";
#else
constexpr const char* kPdfMissing = nullptr;
#endif

std::string cannotWrite(const char* format, const char* library) {
    return std::string("this build of Stormlace cannot write ") + format + " files (it has no " +
           library + "); write .svg or .json";
}

#if !defined(STORMLACE_WITHOUT_CAIRO)
// A 612 x 792 point page at 300 dots per inch gives 612 * 300 / 72 = 2550 by 3300 pixels. Each
// side is rounded on its own, is at least 1, and is capped at 1,000,000,000 before the cast, since
// converting a double beyond int's range is undefined.
PixelSize pixelsAt(const PageSize& page, double dotsPerInch) {
    const double scale = dotsPerInch / 72.0;
    auto side = [scale](float points) {
        const double pixels = std::round(static_cast<double>(points) * scale);
        return pixels > 1e9 ? 1000000000 : static_cast<int>(std::max(pixels, 1.0));
    };
    return PixelSize{side(page.width), side(page.height)};
}

// The run's seeds and settings in text chunks: the settings are a parameter file's JSON, so
// a PNG's record can be saved as a file and read back with --params.
std::vector<PngChunk> pngChunks(const ExportOptions& options) {
    std::vector<PngChunk> chunks{pngResolutionChunk(options.dotsPerInch)};
    chunks.push_back(pngTextChunk("Software", "Stormlace"));
    if (const RunRecord* run = options.run) {
        std::string seed;
        if (run->userSeed) {
            appendInt(seed, *run->userSeed);
            chunks.push_back(pngTextChunk("Stormlace seed", seed));
            // appendInt adds to the end of its string, so without this the run seed would follow
            // the user seed's digits in one chunk.
            seed.clear();
        }
        appendInt(seed, run->runSeed);
        chunks.push_back(pngTextChunk("Stormlace run seed", seed));
        chunks.push_back(pngTextChunk("Stormlace settings", formatParamsJson(run->params)));
        // The whole record, as an SVG's metadata holds it, for --from.
        std::string record;
        appendRunRecordXml(record, *run);
        chunks.push_back(pngInternationalTextChunk(kPngRunRecordKeyword, record));
    }
    return chunks;
}
#endif

}  // namespace

Result<ExportFormat> exportFormatNamed(const std::string& name) {
    std::string word = name;
    // std::tolower is defined only for unsigned char values and EOF, so a negative char must be
    // cast first.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "svg") return ExportFormat::Svg;
    if (word == "json") return ExportFormat::Json;
    if (word == "png") {
        if (kPngMissing != nullptr) return fail(cannotWrite("PNG", kPngMissing));
        return ExportFormat::Png;
    }
    if (word == "pdf") {
        if (kPdfMissing != nullptr) return fail(cannotWrite("PDF", kPdfMissing));
        return ExportFormat::Pdf;
    }
    if (word == "hpgl" || word == "gcode") {
        if (!plottingAvailable()) return fail(plottingUnavailableReason());
        return word == "hpgl" ? ExportFormat::Hpgl : ExportFormat::Gcode;
    }
    return fail("unknown output format '" + name + "' " + kFormatList);
}

Result<ExportFormat> exportFormatOf(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    // A path with no extension, or with only a dot, has nothing to look up and falls through to
    // the error.
    if (ext.size() > 1) {
        auto format = exportFormatNamed(ext.substr(1));
        // A format this build lacks keeps its own message; an unknown one is worded again below
        // with the extension as the path has it, '.txt' rather than 'txt'. The test looks for the
        // word "unknown" in exportFormatNamed's message, so the two must change together.
        if (format || format.error().find("unknown") == std::string::npos) return format;
    }
    return fail("unknown output format '" + ext + "' " + kFormatList);
}

Status checkPngResolution(const PageSize& page, double dotsPerInch) {
#if defined(STORMLACE_WITHOUT_CAIRO)
    (void)page;
    (void)dotsPerInch;
    return fail(cannotWrite("PNG", kPngMissing));
#else
    // Uses the same pixelsAt as exportBytes, so the size checked here is the size asked for there.
    auto size = resolvePixelSize(page, pixelsAt(page, dotsPerInch));
    if (!size) return fail(size.error());
    return {};
#endif
}

bool isPlotFormat(ExportFormat format) {
    return format == ExportFormat::Hpgl || format == ExportFormat::Gcode;
}

Result<std::string> exportBytes(ExportFormat format, const Document& document,
                                const ExportOptions& options) {
    // Plot settings turn an SVG into a plot SVG and make JSON, PNG and PDF fail; HPGL and G-code
    // come this way with or without settings.
    if (options.plot != nullptr || isPlotFormat(format)) {
        const PlotSettings defaults;
        // This may refer to defaults, which therefore has to live as long as the plotting and
        // formatting below.
        const PlotSettings& settings = options.plot != nullptr ? *options.plot : defaults;
        if (format != ExportFormat::Svg && !isPlotFormat(format))
            return fail("a plot is written as .svg, .hpgl or .gcode");
        auto plot = plotDocument(document, settings);
        if (!plot) return plot.failure();
        // Filled in before the formatter runs, so the figures are there even if formatting fails;
        // a failed plotDocument leaves the caller's struct as it was.
        if (options.plotStats != nullptr) *options.plotStats = plot.value().stats;
        if (format == ExportFormat::Hpgl) return formatHpgl(plot.value(), options.run);
        if (format == ExportFormat::Gcode) return formatGcode(plot.value(), settings.gcode, options.run);
        return formatPlotSvg(plot.value(), options.run);
    }
    switch (format) {
        case ExportFormat::Hpgl:
        case ExportFormat::Gcode: break;  // plotted above
        case ExportFormat::Svg:
            return formatSvg(document, SvgOptions{options.run, options.clipToPage, options.omit});
        case ExportFormat::Json: return formatDocumentJson(captureDocument(document));
        case ExportFormat::Png:
#if defined(STORMLACE_WITHOUT_CAIRO)
            return fail(cannotWrite("PNG", kPngMissing));
#else
            return renderPng(document, pixelsAt(document.page(), options.dotsPerInch),
                             pngChunks(options), 0,
                             RasterBackground{options.transparentBackground,
                                              options.backgroundRgb[0], options.backgroundRgb[1],
                                              options.backgroundRgb[2]});
#endif
        case ExportFormat::Pdf:
#if defined(STORMLACE_WITHOUT_PODOFO)
            return fail(cannotWrite("PDF", kPdfMissing));
#else
            return formatPdf(document, options.run, options.clipToPage);
#endif
    }
    // Reached only by a value outside the enumerators, since the cases above return or were
    // plotted earlier.
    return fail("unknown output format");
}

Status exportDocument(const std::string& path, const Document& document,
                      const ExportOptions& options) {
    const auto format = exportFormatOf(path);
    // The path is put in front of format and building errors here; a writing error is passed on as
    // writeFileAtomically gives it.
    if (!format) return fail(path + ": " + format.error());
    auto bytes = exportBytes(format.value(), document, options);
    if (!bytes) return fail(path + ": " + bytes.error());
    return writeFileAtomically(path, bytes.value());
}

Status exportDocument(const std::string& path, const Document& document, const RunRecord* run) {
    ExportOptions options;
    options.run = run;
    return exportDocument(path, document, options);
}

// The missing writers refuse as exportFormatOf does, for callers that name them directly.
#if defined(STORMLACE_WITHOUT_CAIRO)
Status writePngFile(const std::string& path, const Document&, PixelSize) {
    return fail(path + ": " + cannotWrite("PNG", kPngMissing));
}
#endif
#if defined(STORMLACE_WITHOUT_PODOFO)
Status writePdfFile(const std::string& path, const Document&, const RunRecord*) {
    return fail(path + ": " + cannotWrite("PDF", kPdfMissing));
}
#endif

}  // namespace sl::host
