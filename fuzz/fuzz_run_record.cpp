// The run record of an exported SVG (--from): any text; a record that reads is written back
// (as the SVG writer writes it) to a text that reads as the same record.
#include "fuzz_check.h"
#include "formats/json_document.h"
#include "formats/param_file.h"
#include "formats/run_record.h"

namespace {

using namespace stormlace::fuzz;
using namespace sl::host;

std::string written(const RunRecord& run) {
    std::string svg = "<svg><metadata>";
    appendRunRecordXml(svg, run);
    return svg + "</metadata></svg>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto run = parseSvgRunRecord(textOf(data, size), "fuzz.svg");
    if (!run) return 0;
    const std::string svg = written(run.value());
    auto again = parseSvgRunRecord(svg, "written.svg");
    require(again.ok(), "a written run record reads", again.error());
    const RunRecord& a = run.value();
    const RunRecord& b = again.value();
    require(a.runSeed == b.runSeed && a.userSeed == b.userSeed && a.dialog == b.dialog &&
                a.randomValues == b.randomValues &&
                encodeParams(a.params) == encodeParams(b.params) &&
                formatDocumentJson(a.input) == formatDocumentJson(b.input),
            "written and read again it is the same record", svg);
    return 0;
}
