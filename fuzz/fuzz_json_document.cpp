// The JSON document format (--input FILE.json, the documents of run records): any text; a
// document that reads writes a text that reads as the same document, written the same again.
#include "fuzz_check.h"
#include "formats/json_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stormlace::fuzz;
    auto document = sl::host::parseDocumentJson(textOf(data, size), "fuzz.json");
    if (!document) return 0;
    const std::string written = sl::host::formatDocumentJson(document.value());
    auto again = sl::host::parseDocumentJson(written, "written.json");
    require(again.ok(), "a written document reads", again.error());
    require(sl::host::formatDocumentJson(again.value()) == written,
            "parsed, written and parsed again is the same document", written);
    return 0;
}
