// SVG input in a build without libxml2 (the Windows build: no MinGW libxml2 here). The reader
// exists so every front end links; it refuses with a message that says why.
#if defined(STORMLACE_WITHOUT_LIBXML2)

#include "formats/svg_document_read.h"

namespace sl::host {

Result<SvgDocument> parseSvgDocument(std::string_view, const std::string& source,
                                     const std::vector<std::string>&) {
    return fail(source +
                ": this build of Stormlace cannot read SVG files (it has no libxml2); "
                "give a .json document");
}

Result<SvgDocument> readSvgDocumentFile(const std::string& path,
                                        const std::vector<std::string>& selectIds) {
    return parseSvgDocument({}, path, selectIds);
}

}  // namespace sl::host

#endif
