// One notification round trip of the parameter dialog with Preview on, through the loaded
// plug-in and the headless dialog manager: a typed value is read back with every other item,
// the enabling rules run, and the preview is undone and generated again.
#include <benchmark/benchmark.h>

#include "adm/dialog_manager.h"
#include "bench_session.h"
#include "core/document.h"
#include "core/random_source.h"
#include "core/param_fields.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace {

using sl::host::DialogManager;
using stormlace::bench::BenchSession;

// Opens the dialog over `record` with Preview on and, while it is open, types stepX back and
// forth: each typed value is one round trip.
void runRoundTrips(benchmark::State& state, BenchSession& session, FilterParams record) {
    sl::host::Host& host = session.host();
    record.preview = 1;
    session.store(record);

    const sl::host::ParamField* stepX = sl::host::findParamField("stepX");
    DialogManager& manager = host.dialogs();
    auto& headless = manager.headless();
    bool ran = false;
    headless.setObserver(
        [&](const sl::host::Dialog&, const sl::host::ScriptAction* action, size_t) {
            if (action != nullptr || ran) return;  // only once, as the dialog opens
            ran = true;
            sl::host::Dialog* dialog = manager.currentDialog();
            sl::host::Item* item = dialog != nullptr ? dialog->item(stepX->item) : nullptr;
            if (item == nullptr) {
                state.SkipWithError("the dialog has no stepX field");
                return;
            }
            double value = item->value();
            for (auto _ : state) {
                value = value == 70.0 ? 71.0 : 70.0;
                if (manager.userType(*item, value) != 0) {
                    state.SkipWithError("typing into stepX failed");
                    break;
                }
            }
            state.counters["objects"] = static_cast<double>(host.document().artCount());
        });
    host.random().seed(1);
    headless.setScript(sl::host::DialogScript{{sl::host::ScriptAction::cancel()}});
    (void)host.getParameters(session.filter());
    headless.setObserver(nullptr);
    if (!ran) state.SkipWithError("the dialog did not open");
}

void BM_DialogRoundTripDefault(benchmark::State& state) {
    BenchSession session(state);
    if (session.ready()) runRoundTrips(state, session, session.defaults());
}
BENCHMARK(BM_DialogRoundTripDefault)->Unit(benchmark::kMicrosecond);

void BM_DialogRoundTripHeavy(benchmark::State& state) {
    BenchSession session(state);
    if (session.ready()) runRoundTrips(state, session, session.heavy());
}
BENCHMARK(BM_DialogRoundTripHeavy)->Unit(benchmark::kMillisecond);

}  // namespace
