#include "io/export_file.h"

#include <cctype>
#include <filesystem>

#include "io/cairo_render.h"
#include "io/json_document.h"
#include "io/pdf_writer.h"
#include "io/svg_writer.h"

namespace sl::host::io {

Result<ExportFormat> exportFormatOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".svg") return ExportFormat::Svg;
    if (ext == ".json") return ExportFormat::Json;
    if (ext == ".png") return ExportFormat::Png;
    if (ext == ".pdf") return ExportFormat::Pdf;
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

}  // namespace sl::host::io
