// Dialog scripts (--dialog-script): any text, read as the tool reads it against the live
// dialog (field names for items, every action checked). A script that reads keeps its meaning
// through the host's JSON form: written and read again it is written the same.
#include <nlohmann/json.hpp>

#include "adm/dialog_script.h"
#include "cli_error.h"
#include "dialog_actions.h"
#include "fuzz_check.h"
#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stormlace::fuzz;
    const std::string text(textOf(data, size));
    sl::host::DialogScript script;
    try {
        script = sl::cli::parseScriptText(text, "fuzz.json", fuzzSession().dialog());
    } catch (const sl::cli::BadInput&) {
        return 0;
    }
    const nlohmann::json written = sl::host::toJson(script);
    auto again = sl::host::scriptFromJson(written);
    require(again.ok(), "a written script reads", again ? std::string() : again.error().what());
    require(sl::host::toJson(again.value()) == written, "written and read again it is the same",
            written.dump());
    return 0;
}
