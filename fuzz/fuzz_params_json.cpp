// The readable parameter file (--params FILE.json, --save-params FILE.json, the user's presets
// and the settings of a run record): any text; settings that read, applied to a record and
// written again, read as the same settings.
#include "fuzz_check.h"
#include "formats/param_file.h"
#include "formats/param_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stormlace::fuzz;
    using namespace sl::host;
    auto values = parseParamsJson(textOf(data, size), "fuzz.json");
    if (!values) return 0;
    FilterParams record{};
    values.value().applyTo(record);
    const std::string written = formatParamsJson(record);
    auto again = parseParamsJson(written, "written.json");
    require(again.ok(), "written settings read", again.error());
    FilterParams reread{};
    again.value().applyTo(reread);
    require(encodeParams(reread) == encodeParams(record),
            "settings written and read again are the same record", written);
    return 0;
}
