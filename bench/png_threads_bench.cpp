// Where painting a PNG on several threads starts to pay (platform/thread_policy.h): the default
// record's art and the heavy record's, at a quarter, one and four times the tool's default
// image size (306 x 396, 612 x 792, 1224 x 1584), painted on one thread and on as many as the
// process may use. The bands are the same either way (so are the bytes); only the threads
// differ. Run it on all CPUs and under `taskset -c 0,1`.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_session.h"
#include "core/document.h"
#include "core/random_source.h"
#include "render/cairo_render.h"
#include "platform/thread_policy.h"

namespace {

using stormlace::bench::BenchSession;

// Args: heavy (0: the default record, 1: the heavy one), image width, threads (0: one per
// usable CPU, at most one per band).
void BM_PngPaintThreads(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    session.store(state.range(0) != 0 ? session.heavy() : session.defaults());
    session.host().random().seed(1);
    (void)session.host().go(session.host().filter());
    const sl::host::Document& document = session.host().document();
    const int width = static_cast<int>(state.range(1));
    const int threads =
        state.range(2) > 0 ? static_cast<int>(state.range(2)) : sl::host::workersFor(16);
    for (auto _ : state) {
        auto png = sl::host::renderPng(document, {width, 0}, {}, threads);
        if (!png) {
            state.SkipWithError(png.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(png.value().data());
    }
    const double height = width * 792.0 / 612.0;
    state.counters["objects"] = static_cast<double>(document.artCount());
    state.counters["threads"] = threads;
    state.counters["work"] =
        width * height + sl::host::kObjectWeight * static_cast<double>(document.artCount());
}
BENCHMARK(BM_PngPaintThreads)
    ->ArgsProduct({{0, 1}, {306, 612, 1224}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
