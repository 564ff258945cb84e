// The run record of an exported SVG (--from): any text, through the reader this build uses
// (the XML parser) and the scanner of the builds without one; a record that either reads is
// written back (as the SVG writer writes it) to a text that reads as the same record.
#include "fuzz_check.h"
#include "formats/json_document.h"
#include "formats/param_file.h"
#include "formats/run_record.h"
#include "formats/svg_text.h"

namespace {

using namespace stormlace::fuzz;
using namespace sl::host;

std::string written(const RunRecord& run) {
    std::string svg = std::string("<svg xmlns:stormlace=\"") + kRunNamespace + "\"><metadata>";
    appendRunRecordXml(svg, run);
    return svg + "</metadata></svg>";
}

Result<RunRecord> scanned(std::string_view text, const std::string& source) {
    auto found = scanRunRecordXml(text, RecordXml::Document, source);
    SL_PROPAGATE(found);
    if (!found.value()) return fail(source + ": no record");
    return recordFromElements(*found.value(), source);
}

void writtenReadsTheSame(const RunRecord& a) {
    const std::string svg = written(a);
    for (const auto& again : {parseSvgRunRecord(svg, "written.svg"), scanned(svg, "written.svg")}) {
        require(again.ok(), "a written run record reads", again.error());
        const RunRecord& b = again.value();
        require(a.runSeed == b.runSeed && a.userSeed == b.userSeed && a.dialog == b.dialog &&
                    a.randomValues == b.randomValues &&
                    encodeParams(a.params) == encodeParams(b.params) &&
                    formatDocumentJson(a.input) == formatDocumentJson(b.input),
                "written and read again it is the same record", svg);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = textOf(data, size);
    if (auto run = parseSvgRunRecord(text, "fuzz.svg")) writtenReadsTheSame(run.value());
    if (auto run = scanned(text, "fuzz.svg")) writtenReadsTheSame(run.value());
    return 0;
}
