// SVG files as documents (--input FILE.svg): any text; a document that reads is written in the
// JSON format and reads back from it.
#include "fuzz_check.h"
#include "formats/json_document.h"
#include "formats/svg_document_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stormlace::fuzz;
    auto svg = sl::host::parseSvgDocument(textOf(data, size), "fuzz.svg");
    if (!svg) return 0;
    const std::string json = sl::host::formatDocumentJson(svg.value().data);
    auto again = sl::host::parseDocumentJson(json, "written.json");
    require(again.ok(), "an SVG document written as JSON reads back", again.error());
    return 0;
}
