// The run record of an exported SVG (--from): any text; a record that reads is written back
// (as the SVG writer writes it) to a text that reads as the same record.
#include "fuzz_check.h"
#include "io/json_document.h"
#include "io/param_file.h"
#include "io/run_record.h"

namespace {

using namespace stormlace::fuzz;
namespace io = sl::host::io;

std::string written(const io::RunRecord& run) {
    std::string svg = "<svg><metadata>";
    io::appendRunRecordXml(svg, run);
    return svg + "</metadata></svg>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto run = io::parseSvgRunRecord(textOf(data, size), "fuzz.svg");
    if (!run) return 0;
    const std::string svg = written(run.value());
    auto again = io::parseSvgRunRecord(svg, "written.svg");
    require(again.ok(), "a written run record reads", again.error());
    const io::RunRecord& a = run.value();
    const io::RunRecord& b = again.value();
    require(a.runSeed == b.runSeed && a.userSeed == b.userSeed && a.dialog == b.dialog &&
                a.randomValues == b.randomValues &&
                io::encodeParams(a.params) == io::encodeParams(b.params) &&
                io::formatDocumentJson(a.input) == io::formatDocumentJson(b.input),
            "written and read again it is the same record", svg);
    return 0;
}
