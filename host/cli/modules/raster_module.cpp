// The raster module's entry (tool_modules.h): PNG output and contact sheets, painted by cairo.
#include "tool_modules.h"

// Hands the tool a build stamp and the pointers for sizing, PNG output and contact sheets. The
// lambdas capture nothing, so they convert to plain function pointers, and they must keep the
// order of RasterModule's fields: the two sheet starters share one signature, so swapping them
// would compile and give the wrong format.
extern "C" __attribute__((visibility("default"))) const sl::cli::RasterModule*
stormlace_raster_module() {
    static const sl::cli::RasterModule module{
        sl::cli::ModuleStamp::current(),
        [](const sl::host::PageSize& page, sl::host::PixelSize requested) {
            return sl::host::resolvePixelSize(page, requested);
        },
        [](const sl::host::Document& document, sl::host::PixelSize size,
           const std::vector<sl::host::PngChunk>& extra, int threads,
           const sl::host::RasterBackground& background) {
            return sl::host::renderPng(document, size, extra, threads, background);
        },
        [](size_t count, sl::host::PageSize picture, const sl::host::SheetLayout& layout) {
            return sl::host::startSheetPng(count, picture, layout);
        },
        [](size_t count, sl::host::PageSize picture, const sl::host::SheetLayout& layout) {
            return sl::host::startSheetPdf(count, picture, layout);
        }};
    return &module;
}
