/*
 * Opens the plug-in and reads its dialog in one constructor, which the first fuzzSession() call
 * runs; later calls return that same object.
 */
#include "fuzz_session.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/memory.h"

namespace stormlace::fuzz {

namespace {

[[noreturn]] void cannotStart(const std::string& why) {
    std::fprintf(stderr, "fuzz session: %s\n", why.c_str());
    std::exit(1);
}

}  // namespace

FuzzSession::FuzzSession() {
    // Comes before open(), so checking is already on while the plug-in loads.
    host().memory().setChecking(true);  // a write past the plug-in's memory is a finding
    if (const sl::host::Status opened = session_.open(STORMLACE_PLUGIN_PATH); !opened)
        cannotStart(opened.error());
    if (session_.filter() == nullptr) cannotStart("the plug-in registered no filter");
    auto dialog = sl::host::LiveDialog::read(host(), filter());
    if (!dialog) cannotStart(dialog.error().message);
    // dialog() dereferences dialog_ without a test; cannotStart() never returns, so no constructed
    // session lacks it.
    dialog_ = std::move(dialog).value();
}

FuzzSession& fuzzSession() {
    static FuzzSession* session = new FuzzSession;  // never destroyed: libFuzzer exits anywhere
    return *session;
}

}  // namespace stormlace::fuzz
