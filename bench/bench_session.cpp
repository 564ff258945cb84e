#include "bench_session.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/document.h"
#include "session/record_edits.h"

namespace stormlace::bench {

namespace {

const char* const kHeavyChanges[] = {
    "lineSets=700",         "shapeKind=26",           "patternMode=1",     "lineColorMode=3",
    "shapeFillColorMode=4", "shapeStrokeColorMode=1", "randomOpacity=1",   "curvatureX=50",
    "curvatureY=-50",       "lineAngle=30",           "randomLineAngle=1", "shapeAngle=45",
    "randomShapeAngle=1",
};

}  // namespace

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
    if (host().document().inOperation()) host().document().endOperation();
}

FilterParams BenchSession::heavy() {
    FilterParams record = defaults();
    for (const char* change : kHeavyChanges) {
        if (const auto applied = sl::host::applyAssignment(record, change, *dialog_); !applied) {
            state_.SkipWithError(applied.error().message.c_str());
            break;
        }
    }
    return record;
}

void BenchSession::store(const FilterParams& record) {
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    if (host().setParameters(filter(), bytes) != 0)
        state_.SkipWithError("the host refused the parameter record");
}

}  // namespace stormlace::bench
