#include "io/export_file.h"

#include <cctype>
#include <filesystem>

#include "io/cairo_render.h"
#include "io/json_document.h"
#include "io/pdf_writer.h"
#include "io/svg_writer.h"

namespace sl::host::io {

namespace {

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

}  // namespace

Result<ExportFormat> exportFormatOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".svg") return ExportFormat::Svg;
    if (ext == ".json") return ExportFormat::Json;
    if (ext == ".png") {
        if (kPngMissing != nullptr) return fail(cannotWrite("PNG", kPngMissing));
        return ExportFormat::Png;
    }
    if (ext == ".pdf") {
        if (kPdfMissing != nullptr) return fail(cannotWrite("PDF", kPdfMissing));
        return ExportFormat::Pdf;
    }
    return fail("unknown output format '" + ext + "' (use .svg, .json, .png or .pdf)");
}

Status exportDocument(const std::string& path, const Document& document, const RunRecord* run) {
    const auto format = exportFormatOf(path);
    if (!format) return fail(path + ": " + format.error());
    switch (format.value()) {
        case ExportFormat::Svg: return writeSvgFile(path, document, run);
        case ExportFormat::Json: return writeDocumentFile(path, document);
        case ExportFormat::Png: return writePngFile(path, document);
        case ExportFormat::Pdf: return writePdfFile(path, document, run);
    }
    return fail(path + ": unknown output format");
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

}  // namespace sl::host::io
