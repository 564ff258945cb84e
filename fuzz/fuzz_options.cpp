// The tool's option values: the first byte picks the parser, the rest is the text a user
// typed. Parsers answer a value or BadInput, nothing else; numbers written back read as the
// same number.
#include "cli_error.h"
#include "fuzz_check.h"
#include "fuzz_session.h"
#include "core/colour_spec.h"
#include "platform/text_number.h"
#include "option_values.h"
#include "seed_list.h"
#include "session/record_edits.h"

namespace {

using namespace stormlace::fuzz;
using namespace sl::host;

void readNumbersBack(std::string_view text) {
    // The same number, not the same bits: the writers write -0 as 0 on purpose.
    if (const auto real = parseReal32(text)) {
        const auto again = parseReal32(formatReal(*real));
        require(again && *again == *real, "a 32-bit real written reads back as itself",
                std::string(text));
    }
    if (const auto integer = parseInt32(text)) {
        const auto again = parseInt32(std::to_string(*integer));
        require(again && *again == *integer, "an integer written reads back as itself");
    }
}

// --set FIELD=VALUE against the dialog: accepted or refused as bad input; what it stores
// passes the same check --params makes.
void assign(std::string_view text) {
    const auto& dialog = fuzzSession().dialog();
    FilterParams record = dialog.defaults();
    const auto applied = sl::host::applyAssignment(record, text, dialog);
    if (!applied) {
        require(applied.error().cause == sl::host::SessionError::Cause::BadInput,
                "a refused --set is bad input", applied.error().message);
        return;
    }
    const auto checked = sl::host::checkRecord(record, dialog, "fuzz");
    require(checked.ok(), "what --set stores passes the --params check",
            checked ? std::string() : checked.error().message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(textOf(data + 1, size - 1));
    try {
        switch (data[0] % 9) {
            case 0: (void)sl::cli::parsePageSize(text); break;
            case 1: (void)sl::cli::parseSeed(text); break;
            case 2: (void)sl::cli::parseStrokeWidth(text); break;
            case 3: (void)sl::cli::parsePaint("--fill", text); break;
            case 4: (void)sl::cli::parseSuiteSpec(text); break;
            case 5: assign(text); break;
            case 6: readNumbersBack(text); break;
            case 7: (void)sl::cli::parseSeedList(text, "--seeds"); break;
            default: (void)parseColourSpec(text); break;
        }
    } catch (const sl::cli::BadInput&) {}
    return 0;
}
