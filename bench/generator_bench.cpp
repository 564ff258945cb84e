// The generator through the loaded plug-in: one preview cycle (undo the previous run's art and
// generate again) for the default and the heavy record, cost against the number of line sets,
// and the exports of the heavy document (SVG, and PNG at 1224 x 1584 pixels).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "adm/dialog_manager.h"
#include "core/document.h"
#include "core/random_source.h"
#include "io/cairo_render.h"
#include "io/param_fields.h"
#include "io/svg_writer.h"
#include "session/host.h"
#include "session/plugin_session.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace {

using sl::host::Host;

// The heavy record: 700 line sets of mixed shapes with colour modes, random opacity, curves,
// angles and a mirrored tile (about 8,400 objects).
const char* const kHeavyChanges[] = {
    "lineSets=700",         "shapeKind=26",           "patternMode=1",     "lineColorMode=3",
    "shapeFillColorMode=4", "shapeStrokeColorMode=1", "randomOpacity=1",   "curvatureX=50",
    "curvatureY=-50",       "lineAngle=30",           "randomLineAngle=1", "shapeAngle=45",
    "randomShapeAngle=1",
};

// A host with the plug-in started; its filter's record is the plug-in's default record, read
// from a first Get Parameters that the headless dialog cancels at once.
class GeneratorSession {
public:
    explicit GeneratorSession(benchmark::State& state) {
        if (const sl::host::Status opened = session_.open(STORMLACE_PLUGIN_PATH);
            !opened || session_.filter() == nullptr) {
            state.SkipWithError(opened ? "the plug-in registered no filter"
                                       : opened.error().c_str());
            return;
        }
        host().dialogs().headless().setScript(
            sl::host::DialogScript{{sl::host::ScriptAction::cancel()}});
        (void)host().getParameters(host().filter());
        const auto bytes = host().parameters(host().filter());
        if (!bytes || bytes->size() != sizeof defaults_) {
            state.SkipWithError("the plug-in left no default record");
            return;
        }
        std::memcpy(&defaults_, bytes->data(), sizeof defaults_);
        ready_ = true;
    }
    ~GeneratorSession() {
        if (host().document().inOperation()) host().document().endOperation();
    }

    bool ready() const { return ready_; }
    Host& host() { return session_.host(); }
    const FilterParams& defaults() const { return defaults_; }

    static FilterParams heavy(FilterParams record) {
        for (const char* change : kHeavyChanges)
            (void)sl::host::io::applyFieldAssignment(record, change);
        return record;
    }

    void store(const FilterParams& record) {
        std::vector<uint8_t> bytes(sizeof record);
        std::memcpy(bytes.data(), &record, sizeof record);
        (void)host().setParameters(host().filter(), bytes);
    }

    // Go inside one open operation: the run undoes what the previous run drew and draws
    // afresh, as every preview does.
    SLErr cycle() { return host().send(SL_CALLER_FILTER, SL_SELECTOR_GO); }
    void openOperation() { host().document().beginOperation(); }

private:
    sl::host::PluginSession session_;
    FilterParams defaults_{};
    bool ready_ = false;
};

void runPreviewCycles(benchmark::State& state, const FilterParams& record, GeneratorSession& s) {
    s.store(record);
    s.host().random().seed(1);
    s.openOperation();
    (void)s.cycle();  // the previous run the first timed cycle undoes
    for (auto _ : state) {
        const SLErr err = s.cycle();
        if (err != 0) {
            state.SkipWithError("Go failed");
            break;
        }
    }
    state.counters["objects"] = static_cast<double>(s.host().document().artCount());
}

void BM_PreviewCycleDefault(benchmark::State& state) {
    GeneratorSession session(state);
    if (!session.ready()) return;
    runPreviewCycles(state, session.defaults(), session);
}
BENCHMARK(BM_PreviewCycleDefault)->Unit(benchmark::kMicrosecond);

void BM_PreviewCycleHeavy(benchmark::State& state) {
    GeneratorSession session(state);
    if (!session.ready()) return;
    runPreviewCycles(state, GeneratorSession::heavy(session.defaults()), session);
}
BENCHMARK(BM_PreviewCycleHeavy)->Unit(benchmark::kMillisecond);

// The heavy record with fewer line sets: the cost should grow linearly with them.
void BM_PreviewCycleHeavyByLineSets(benchmark::State& state) {
    GeneratorSession session(state);
    if (!session.ready()) return;
    FilterParams record = GeneratorSession::heavy(session.defaults());
    record.lineSets = static_cast<int32_t>(state.range(0));
    runPreviewCycles(state, record, session);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PreviewCycleHeavyByLineSets)
    ->RangeMultiplier(2)
    ->Range(44, 704)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The heavy run's document, drawn once, for the export benchmarks.
void drawHeavy(GeneratorSession& session) {
    session.store(GeneratorSession::heavy(session.defaults()));
    session.host().random().seed(1);
    (void)session.host().go(session.host().filter());
}

void BM_SvgExportHeavy(benchmark::State& state) {
    GeneratorSession session(state);
    if (!session.ready()) return;
    drawHeavy(session);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = sl::host::io::formatSvg(session.host().document());
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["objects"] = static_cast<double>(session.host().document().artCount());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SvgExportHeavy)->Unit(benchmark::kMillisecond);

void BM_PngRenderHeavy(benchmark::State& state) {
    GeneratorSession session(state);
    if (!session.ready()) return;
    drawHeavy(session);
    for (auto _ : state) {
        auto png = sl::host::io::renderPng(session.host().document(), {1224, 1584});
        if (!png) {
            state.SkipWithError(png.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(png.value().data());
    }
    state.counters["objects"] = static_cast<double>(session.host().document().artCount());
}
BENCHMARK(BM_PngRenderHeavy)->Unit(benchmark::kMillisecond);

}  // namespace
