// Any 228-byte record handed to the loaded plug-in as another host might hand it: stored as
// the filter's parameters, then a Go without the dialog, then a run through the dialog
// (Shuffle pressed, then accepted). Each run starts on a fresh document with the same seed.
// libFuzzer's -timeout bounds the time a run may take; the ledger must stay balanced (every
// suite released, every block and handle freed, no disposed art used, no guard byte of the
// checking host overwritten).
#include <algorithm>
#include <vector>

#include "adm/dialog_manager.h"
#include "core/random_source.h"
#include "fuzz_check.h"
#include "fuzz_session.h"
#include "core/document_data.h"

namespace {

using namespace stormlace::fuzz;

void freshDocument(sl::host::Host& host) {
    const sl::host::Status loaded = sl::host::loadDocument({}, host.document());
    require(loaded.ok(), "a fresh document loads", loaded.error());
    host.random().seed(20240601u);
}

void requireBalanced(sl::host::Host& host, const char* after) {
    std::string problems;
    for (const std::string& problem : host.ledger().problems()) problems += problem + "\n";
    require(host.ledger().balanced(), after, problems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession& session = fuzzSession();
    sl::host::Host& host = session.host();
    std::vector<uint8_t> record(sizeof(FilterParams), 0);
    std::copy_n(data, std::min(size, record.size()), record.begin());

    freshDocument(host);
    require(host.setParameters(session.filter(), record) == 0, "the host stores a record");
    (void)host.runFilter(session.filter(), false);
    requireBalanced(host, "Go leaves the host balanced");

    freshDocument(host);
    require(host.setParameters(session.filter(), record) == 0, "the host stores a record");
    const int32_t shuffle = session.dialog().buttonNamed("Shuffle");
    host.dialogs().headless().setScript(sl::host::DialogScript{
        {sl::host::ScriptAction::press(shuffle), sl::host::ScriptAction::accept()}});
    (void)host.runFilter(session.filter(), true);
    host.dialogs().headless().clearScript();
    requireBalanced(host, "a run through the dialog leaves the host balanced");
    return 0;
}
