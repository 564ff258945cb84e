// The PDF writer module's entry (tool_modules.h).
#include "tool_modules.h"
#include "render/pdf_writer.h"

// Hands the tool a build stamp and a plain function pointer to the PDF writer; the table is
// static, so the caller must not free it.
extern "C" __attribute__((visibility("default"))) const sl::cli::PdfWriterModule*
stormlace_pdf_writer_module() {
    static const sl::cli::PdfWriterModule module{
        sl::cli::ModuleStamp::current(),
        [](const sl::host::Document& document, const sl::host::RunRecord* run, bool clipToPage) {
            return sl::host::formatPdf(document, run, clipToPage);
        }};
    return &module;
}
