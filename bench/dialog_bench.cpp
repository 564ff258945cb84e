// One notification round trip of the parameter dialog with Preview on, through the loaded
// plug-in and the headless dialog manager: a typed value is read back with every other item,
// the enabling rules run, and the preview is undone and generated again.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "core/document.h"
#include "core/random_source.h"
#include "io/param_fields.h"
#include "session/host.h"
#include "session/plugin_session.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace {

using sl::host::DialogManager;
using sl::host::Host;

const char* const kHeavyRecord[] = {
    "lineSets=700",         "shapeKind=26",           "patternMode=1",     "lineColorMode=3",
    "shapeFillColorMode=4", "shapeStrokeColorMode=1", "randomOpacity=1",   "curvatureX=50",
    "curvatureY=-50",       "lineAngle=30",           "randomLineAngle=1", "shapeAngle=45",
    "randomShapeAngle=1",
};

// Opens the dialog over the default record (with `changes` applied) and, while it is open,
// types stepX back and forth: each typed value is one round trip.
void runRoundTrips(benchmark::State& state, std::vector<std::string> changes) {
    sl::host::PluginSession session;
    if (const sl::host::Status opened = session.open(STORMLACE_PLUGIN_PATH);
        !opened || session.filter() == nullptr) {
        state.SkipWithError(opened ? "the plug-in registered no filter" : opened.error().c_str());
        return;
    }
    Host* host = &session.host();
    SLFilterHandle filter = host->filter();
    auto& headless = host->dialogs().headless();

    // The plug-in's default record, from a first dialog cancelled at once.
    headless.setScript(sl::host::DialogScript{{sl::host::ScriptAction::cancel()}});
    (void)host->getParameters(filter);
    auto bytes = host->parameters(filter);
    if (!bytes || bytes->size() != sizeof(FilterParams)) {
        state.SkipWithError("the plug-in left no default record");
        return;
    }
    FilterParams record{};
    std::memcpy(&record, bytes->data(), sizeof record);
    for (const std::string& change : changes)
        (void)sl::host::io::applyFieldAssignment(record, change);
    record.preview = 1;
    std::memcpy(bytes->data(), &record, sizeof record);
    (void)host->setParameters(filter, *bytes);

    const sl::host::io::ParamField* stepX = sl::host::io::findParamField("stepX");
    DialogManager& manager = host->dialogs();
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
            state.counters["objects"] = static_cast<double>(host->document().artCount());
        });
    host->random().seed(1);
    headless.setScript(sl::host::DialogScript{{sl::host::ScriptAction::cancel()}});
    (void)host->getParameters(filter);
    headless.setObserver(nullptr);
    if (!ran) state.SkipWithError("the dialog did not open");
}

void BM_DialogRoundTripDefault(benchmark::State& state) { runRoundTrips(state, {}); }
BENCHMARK(BM_DialogRoundTripDefault)->Unit(benchmark::kMicrosecond);

void BM_DialogRoundTripHeavy(benchmark::State& state) {
    runRoundTrips(state, {std::begin(kHeavyRecord), std::end(kHeavyRecord)});
}
BENCHMARK(BM_DialogRoundTripHeavy)->Unit(benchmark::kMillisecond);

}  // namespace
