// The tool's modules: the PDF writer (with PoDoFo), the SVG reader (with libxml2) and the
// raster painting (PNG and contact sheets, with cairo) are built as modules of their own that
// the tool opens only when a run writes PDF, reads SVG or paints pixels, so that every other
// run starts without loading those libraries and the dozens they bring (their relocation was
// most of a `stormlace --version`). Each module holds its own copy of the
// host code it uses and exports one C function that answers the table below; the tool checks
// the table's build stamp before using it, so a module of another build is refused with a
// clear line instead of crashing. The studio, the tests and the benchmarks link the writer and
// the reader directly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/document.h"
#include "render/cairo_render.h"
#include "render/contact_sheet.h"
#include "formats/run_record.h"
#include "formats/svg_document_read.h"
#include "platform/result.h"

namespace sl::cli {

// What both sides were built with: the version and the sizes of what crosses between them.
struct ModuleStamp {
    char version[32] = {};
    size_t documentSize = 0, runRecordSize = 0, svgDocumentSize = 0, stringSize = 0;
    size_t sheetLayoutSize = 0;

    static ModuleStamp current() {
        ModuleStamp stamp;
        const std::string_view version = STORMLACE_VERSION;
        version.copy(stamp.version, sizeof stamp.version - 1);
        stamp.documentSize = sizeof(host::Document);
        stamp.runRecordSize = sizeof(host::RunRecord);
        stamp.svgDocumentSize = sizeof(host::SvgDocument);
        stamp.stringSize = sizeof(std::string);
        stamp.sheetLayoutSize = sizeof(host::SheetLayout);
        return stamp;
    }
    bool operator==(const ModuleStamp& other) const {
        return std::string_view(version) == std::string_view(other.version) &&
               documentSize == other.documentSize && runRecordSize == other.runRecordSize &&
               svgDocumentSize == other.svgDocumentSize && stringSize == other.stringSize &&
               sheetLayoutSize == other.sheetLayoutSize;
    }
};

struct PdfWriterModule {
    ModuleStamp stamp;
    host::Result<std::string> (*formatPdf)(const host::Document& document,
                                           const host::RunRecord* run, bool clipToPage);
};

struct SvgReaderModule {
    ModuleStamp stamp;
    host::Result<host::SvgDocument> (*parseSvgDocument)(std::string_view text,
                                                        const std::string& source,
                                                        const std::vector<std::string>& selectIds);
    host::Result<host::SvgDocument> (*readSvgDocumentFile)(
        const std::string& path, const std::vector<std::string>& selectIds);
};

struct RasterModule {
    ModuleStamp stamp;
    host::Result<host::PixelSize> (*resolvePixelSize)(const host::PageSize& page,
                                                      host::PixelSize requested);
    host::Result<std::string> (*renderPng)(const host::Document& document, host::PixelSize size,
                                           const std::vector<host::PngChunk>& extra, int threads,
                                           const host::RasterBackground& background);
    host::Result<std::unique_ptr<host::SheetDrawing>> (*startSheetPng)(
        size_t count, host::PageSize picture, const host::SheetLayout& layout);
    host::Result<std::unique_ptr<host::SheetDrawing>> (*startSheetPdf)(
        size_t count, host::PageSize picture, const host::SheetLayout& layout);
};

// The modules' file names (in the plug-in folder's "modules" folder) and entry functions.
inline constexpr const char* kPdfWriterModuleFile = "libstormlace_pdf_writer.so";
inline constexpr const char* kPdfWriterModuleEntry = "stormlace_pdf_writer_module";
inline constexpr const char* kSvgReaderModuleFile = "libstormlace_svg_reader.so";
inline constexpr const char* kSvgReaderModuleEntry = "stormlace_svg_reader_module";
inline constexpr const char* kRasterModuleFile = "libstormlace_raster.so";
inline constexpr const char* kRasterModuleEntry = "stormlace_raster_module";

}  // namespace sl::cli
