// The SVG reader module's entry (tool_modules.h).
#include "tool_modules.h"

// Hands the tool a build stamp and two ways into the SVG reader, from text in memory and from a
// path; the table is static and stays valid while the module is loaded.
extern "C" __attribute__((visibility("default"))) const sl::cli::SvgReaderModule*
stormlace_svg_reader_module() {
    static const sl::cli::SvgReaderModule module{
        sl::cli::ModuleStamp::current(),
        [](std::string_view text, const std::string& source,
           const std::vector<std::string>& selectIds) {
            return sl::host::parseSvgDocument(text, source, selectIds);
        },
        [](const std::string& path, const std::vector<std::string>& selectIds) {
            return sl::host::readSvgDocumentFile(path, selectIds);
        }};
    return &module;
}
