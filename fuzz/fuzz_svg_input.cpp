// SVG files as documents (--input FILE.svg): any text; a document that reads is written in the
// JSON format and reads back from it.
#include "fuzz_check.h"
#include "io/json_document.h"
#include "io/svg_document_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stormlace::fuzz;
    auto svg = sl::host::io::parseSvgDocument(textOf(data, size), "fuzz.svg");
    if (!svg) return 0;
    const std::string json = sl::host::io::formatDocumentJson(svg.value().data);
    auto again = sl::host::io::parseDocumentJson(json, "written.json");
    require(again.ok(), "an SVG document written as JSON reads back", again.error());
    return 0;
}
