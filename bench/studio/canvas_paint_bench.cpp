// Painting the heavy document's canvas frame (canvas_frame.h) against the page image the PNG
// export paints (render/cairo_render.h), at the size of a fitted 593 x 768 page and a third of it.
#include <benchmark/benchmark.h>

#include "bench_session.h"
#include "canvas_frame.h"
#include "core/document.h"
#include "core/random_source.h"
#include "render/cairo_render.h"
#include "platform/thread_policy.h"

namespace {

using stormlace::bench::BenchSession;

void drawHeavy(BenchSession& session) {
    session.store(session.heavy());
    session.host().random().seed(1);
    (void)session.host().go(session.host().filter());
}

// The page exactly filling a 593 x 768 view, as the old canvas showed it.
sl::studio::ViewGeometry pageView(const sl::host::Document& document) {
    const sl::host::PageSize page = document.page();
    return {{page.width / 2, page.height / 2}, 768.0 / static_cast<double>(page.height), 593, 768};
}

void BM_CanvasFrameHeavy(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    drawHeavy(session);
    const auto art = sl::studio::copyArt(session.host().document(), sl::host::workersFor(16));
    const auto view = pageView(session.host().document());
    const double scale = 1.0 / static_cast<double>(state.range(0));
    for (auto _ : state) {
        QImage image = sl::studio::paintFrame(*art, view, scale, [] { return false; });
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_CanvasFrameHeavy)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyArtHeavy(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    drawHeavy(session);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            sl::studio::copyArt(session.host().document(), sl::host::workersFor(16)));
}
BENCHMARK(BM_CopyArtHeavy)->Unit(benchmark::kMillisecond);

void BM_PageImageHeavy(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    drawHeavy(session);
    for (auto _ : state) {
        auto image = sl::host::renderImage(session.host().document(), {593, 768});
        benchmark::DoNotOptimize(image.value().pixels.data());
    }
}
BENCHMARK(BM_PageImageHeavy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
