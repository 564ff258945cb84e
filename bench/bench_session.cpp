/*
 * Opens the plug-in, checks that it registered a filter and reads its dialog; dialog_ is filled
 * only when all three succeed, so defaults(), heavy() and store() may be called only once ready()
 * is true.
 */
#include "bench_session.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/document.h"
#include "heavy_record.h"

namespace stormlace::bench {

BenchSession::BenchSession(benchmark::State& state) : state_(state) {
    if (const sl::host::Status opened = session_.open(STORMLACE_PLUGIN_PATH); !opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    if (session_.filter() == nullptr) {
        state.SkipWithError("the plug-in registered no filter");
        return;
    }
    auto dialog = sl::host::LiveDialog::read(host(), session_.filter());
    if (!dialog) {
        state.SkipWithError(dialog.error().message.c_str());
        return;
    }
    dialog_ = std::move(dialog).value();
}

BenchSession::~BenchSession() {
    // runPreviewCycles leaves its operation open; it is ended here, while session_ still exists,
    // since members are destroyed after this body.
    if (host().document().inOperation()) host().document().endOperation();
}

FilterParams BenchSession::heavy() {
    auto record = heavyRecord(*dialog_);
    if (!record) {
        state_.SkipWithError(record.error().message.c_str());
        // SkipWithError does not stop the caller, which carries on with this record.
        return defaults();
    }
    return record.value();
}

void BenchSession::store(const FilterParams& record) {
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    if (host().setParameters(filter(), bytes) != 0)
        state_.SkipWithError("the host refused the parameter record");
}

}  // namespace stormlace::bench
