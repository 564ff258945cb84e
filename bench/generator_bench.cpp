// The generator through the loaded plug-in: one preview cycle (undo the previous run's art and
// generate again) for the default and the heavy record, cost against the number of line sets,
// the exports of the heavy document (SVG; PNG at 1224 x 1584 pixels and PDF, also of 2 and 4
// heavy runs) and reading its SVG back as a document (--input FILE.svg).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_session.h"
#include "core/document.h"
#include "core/random_source.h"
#include "render/cairo_render.h"
#include "render/pdf_writer.h"
#include "formats/svg_document_read.h"
#include "formats/svg_writer.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace {

using stormlace::bench::BenchSession;

// Go inside one open operation: the run undoes what the previous run drew and draws afresh,
// as every preview does.
SLErr cycle(BenchSession& s) { return s.host().send(SL_CALLER_FILTER, SL_SELECTOR_GO); }

void runPreviewCycles(benchmark::State& state, const FilterParams& record, BenchSession& s) {
    s.store(record);
    s.host().random().seed(1);
    s.host().document().beginOperation();
    (void)cycle(s);  // the previous run the first timed cycle undoes
    for (auto _ : state) {
        const SLErr err = cycle(s);
        if (err != 0) {
            state.SkipWithError("Go failed");
            break;
        }
    }
    state.counters["objects"] = static_cast<double>(s.host().document().artCount());
}

void BM_PreviewCycleDefault(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    runPreviewCycles(state, session.defaults(), session);
}
BENCHMARK(BM_PreviewCycleDefault)->Unit(benchmark::kMicrosecond);

void BM_PreviewCycleHeavy(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    runPreviewCycles(state, session.heavy(), session);
}
BENCHMARK(BM_PreviewCycleHeavy)->Unit(benchmark::kMillisecond);

// The heavy record with fewer line sets: the cost should grow linearly with them.
void BM_PreviewCycleHeavyByLineSets(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    FilterParams record = session.heavy();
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
void drawHeavy(BenchSession& session) {
    session.store(session.heavy());
    session.host().random().seed(1);
    (void)session.host().go(session.host().filter());
}

void BM_SvgExportHeavy(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    drawHeavy(session);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = sl::host::formatSvg(session.host().document());
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["objects"] = static_cast<double>(session.host().document().artCount());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SvgExportHeavy)->Unit(benchmark::kMillisecond);

void BM_SvgReadHeavy(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    drawHeavy(session);
    const std::string svg = sl::host::formatSvg(session.host().document());
    size_t objects = 0;
    for (auto _ : state) {
        auto document = sl::host::parseSvgDocument(svg, "heavy.svg");
        if (!document) {
            state.SkipWithError(document.error().c_str());
            break;
        }
        objects = sl::host::countArt(document.value().data.art);
        benchmark::DoNotOptimize(document.value().data.art.data());
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["bytes"] = static_cast<double>(svg.size());
}
BENCHMARK(BM_SvgReadHeavy)->Unit(benchmark::kMillisecond);

// The heavy run drawn `times` times over itself (1, 2 and 4 times its art: the plug-in takes
// at most 700 line sets, so more art means more runs), each run with a seed of its own.
void drawHeavyTimes(BenchSession& session, int times) {
    session.store(session.heavy());
    for (int run = 0; run < times; ++run) {
        session.host().random().seed(static_cast<uint32_t>(run + 1));
        (void)session.host().go(session.host().filter());
    }
}

// PNG at 1224 x 1584 of the heavy run drawn 1, 2 and 4 times: the cost should grow linearly.
void BM_PngRenderHeavy(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    drawHeavyTimes(session, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto png = sl::host::renderPng(session.host().document(), {1224, 1584});
        if (!png) {
            state.SkipWithError(png.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(png.value().data());
    }
    state.counters["objects"] = static_cast<double>(session.host().document().artCount());
    state.SetComplexityN(static_cast<int64_t>(session.host().document().artCount()));
}
BENCHMARK(BM_PngRenderHeavy)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The PDF of the heavy run drawn 1, 2 and 4 times: the writer's cost should grow linearly
// with the art.
void BM_PdfExportHeavy(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    drawHeavyTimes(session, static_cast<int>(state.range(0)));
    const sl::host::Document& document = session.host().document();
    size_t bytes = 0;
    for (auto _ : state) {
        auto pdf = sl::host::formatPdf(document);
        if (!pdf) {
            state.SkipWithError(pdf.error().c_str());
            break;
        }
        bytes = pdf.value().size();
        benchmark::DoNotOptimize(pdf.value().data());
    }
    state.counters["objects"] = static_cast<double>(document.artCount());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetComplexityN(static_cast<int64_t>(document.artCount()));
}
BENCHMARK(BM_PdfExportHeavy)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
