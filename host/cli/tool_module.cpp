#include "tool_module.h"

#if defined(STORMLACE_TOOL_MODULES)

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include "cli_error.h"
#include "loader/program_location.h"

namespace sl::cli {

namespace {

// Where the modules are: the "modules" folder of the plug-in folder beside the tool
// ($STORMLACE_TOOL_MODULES names another folder).
std::string moduleFolder() {
    if (const char* folder = std::getenv("STORMLACE_TOOL_MODULES"); folder && *folder)
        return folder;
    return host::pluginFolderBesideProgram() + "/modules";
}

template <class Table>
host::Result<const Table*> open(const char* file, const char* entry, const char* what) {
    const std::string path = moduleFolder() + "/" + file;
    const auto refuse = [&](const std::string& why) -> host::Result<const Table*> {
        return host::fail(std::string("cannot load the ") + what + " (" + path + "): " + why);
    };
    dlerror();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        return refuse(reason != nullptr ? reason : "unknown reason");
    }
    using Entry = const Table* (*)();
    const auto answer = reinterpret_cast<Entry>(dlsym(module, entry));
    if (answer == nullptr) return refuse(std::string("it has no ") + entry);
    const Table* table = answer();
    if (table == nullptr || !(table->stamp == ModuleStamp::current()))
        return refuse("it belongs to another build of Stormlace (" +
                      std::string(table != nullptr ? table->stamp.version : "?") + ")");
    return table;  // kept open for the process: its code is called until the end
}

// Opens a module the first time it is asked for; the answer, good or bad, is kept.
template <class Table>
host::Result<const Table*> once(const char* file, const char* entry, const char* what) {
    static std::once_flag opened;
    static host::Result<const Table*> table = host::fail(std::string("not opened"));
    std::call_once(opened, [&] { table = open<Table>(file, entry, what); });
    return table;
}

}  // namespace

host::Result<const PdfWriterModule*> pdfWriterModule() {
    return once<PdfWriterModule>(kPdfWriterModuleFile, kPdfWriterModuleEntry, "PDF writer");
}

host::Result<const SvgReaderModule*> svgReaderModule() {
    return once<SvgReaderModule>(kSvgReaderModuleFile, kSvgReaderModuleEntry, "SVG reader");
}

host::Result<const RasterModule*> rasterModule() {
    return once<RasterModule>(kRasterModuleFile, kRasterModuleEntry, "raster painting");
}

}  // namespace sl::cli

// The tool's own definitions of the writer's, the reader's and the painting's functions: the
// tool does not link their code (nor PoDoFo, libxml2 or cairo) but hands each call to its
// module. A module that
// cannot be had is the installation's fault, not the input's: the run fails as the host does
// (exit status 2), with the one line that says why.
namespace sl::host {

Result<std::string> formatPdf(const Document& document, const RunRecord* run, bool clipToPage) {
    const auto module = cli::pdfWriterModule();
    if (!module) throw cli::HostFailure(module.error());
    return module.value()->formatPdf(document, run, clipToPage);
}

Result<SvgDocument> parseSvgDocument(std::string_view text, const std::string& source,
                                     const std::vector<std::string>& selectIds) {
    const auto module = cli::svgReaderModule();
    if (!module) throw cli::HostFailure(module.error());
    return module.value()->parseSvgDocument(text, source, selectIds);
}

Result<SvgDocument> readSvgDocumentFile(const std::string& path,
                                        const std::vector<std::string>& selectIds) {
    const auto module = cli::svgReaderModule();
    if (!module) throw cli::HostFailure(module.error());
    return module.value()->readSvgDocumentFile(path, selectIds);
}

Result<PixelSize> resolvePixelSize(const PageSize& page, PixelSize requested) {
    const auto module = cli::rasterModule();
    if (!module) throw cli::HostFailure(module.error());
    return module.value()->resolvePixelSize(page, requested);
}

Result<std::string> renderPng(const Document& document, PixelSize size,
                              const std::vector<PngChunk>& extra, int threads,
                              const RasterBackground& background) {
    const auto module = cli::rasterModule();
    if (!module) throw cli::HostFailure(module.error());
    return module.value()->renderPng(document, size, extra, threads, background);
}

Result<std::unique_ptr<SheetDrawing>> startSheetPng(size_t count, PageSize picture,
                                                    const SheetLayout& layout) {
    const auto module = cli::rasterModule();
    if (!module) throw cli::HostFailure(module.error());
    return module.value()->startSheetPng(count, picture, layout);
}

Result<std::unique_ptr<SheetDrawing>> startSheetPdf(size_t count, PageSize picture,
                                                    const SheetLayout& layout) {
    const auto module = cli::rasterModule();
    if (!module) throw cli::HostFailure(module.error());
    return module.value()->startSheetPdf(count, picture, layout);
}

}  // namespace sl::host

#endif
