// Pen-plotter output (plot/plot.h): how long a plot takes and how much pen-up travel its
// ordering saves. The default record and four presets on A4 (seed 3), drawn by the tool into
// JSON documents, are plotted to HPGL; the counters give pen-down length, the travel as the
// document paints the paths, after a plain greedy nearest-neighbour order of the same paths,
// and after the plot's own order (greedy, then improved), in metres. The heavy record at a
// quarter, half and all of its 700 line sets, as it is (random opacity, so most objects are
// translucent and hide nothing) and with every object opaque (each fill, and each stroke
// wider than the pen, hides what lies beneath), times the plot to HPGL with occlusion. Run it on all CPUs and under
// `taskset -c 0,1`; --benchmark_repetitions=5 gives the min and median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench_session.h"
#include "core/document.h"
#include "core/random_source.h"
#include "formats/json_document.h"
#include "plot/path_order.h"
#include "plot/pen_map.h"
#include "plot/plot.h"
#include "plot/plot_writers.h"

namespace {

using stormlace::bench::BenchSession;

double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

struct PlotCase {
    const char* name;
    const char* preset;  // nullptr: the default record
    bool penMap;         // six pens of the user's instead of one per colour
};

const PlotCase kCases[] = {
    {"default", nullptr, false}, {"Confetti", "Confetti", false}, {"Hatch", "Hatch", false},
    {"Colorful center", "Colorful center", false}, {"Wavy", "Wavy", false},
    {"Confetti, six pens", "Confetti", true},
};

// The case's document, drawn once by the built tool.
const sl::host::Document* caseDocument(size_t index) {
    static std::map<size_t, std::unique_ptr<sl::host::Document>> documents;
    if (auto it = documents.find(index); it != documents.end()) return it->second.get();
    const auto folder = std::filesystem::temp_directory_path() / "stormlace-plot-bench";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / ("case" + std::to_string(index) + ".json")).string();
    std::string command = std::string("'") + STORMLACE_TOOL_PATH + "' generate --seed 3 --page A4 -o '" + file + "'";
    if (kCases[index].preset != nullptr) command += std::string(" --preset '") + kCases[index].preset + "'";
    if (std::system((command + " > /dev/null").c_str()) != 0) return nullptr;
    auto document = std::make_unique<sl::host::Document>();
    if (!sl::host::readDocumentFile(file, *document)) return nullptr;
    std::filesystem::remove(file);
    return (documents[index] = std::move(document)).get();
}

// Arg: the case.
void BM_PlotTravel(benchmark::State& state) {
    const size_t index = static_cast<size_t>(state.range(0));
    state.SetLabel(kCases[index].name);
    const sl::host::Document* document = caseDocument(index);
    if (document == nullptr) {
        state.SkipWithError("the tool did not draw the document");
        return;
    }
    sl::host::PlotSettings settings;
    if (kCases[index].penMap)
        settings.pens = sl::host::parsePenMap(
                            "1=#000000 Black;2=#ff0000 Red;3=#ffdd00 Yellow;4=#00a0ff Blue;"
                            "5=#00b050 Green;6=#ff60c0 Pink")
                            .value();
    sl::host::Plot last;
    for (auto _ : state) {
        auto plot = sl::host::plotDocument(*document, settings);
        if (!plot) {
            state.SkipWithError(plot.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(sl::host::formatHpgl(plot.value(), nullptr));
        last = std::move(plot.value());
    }
    // The greedy order of the very paths the plot draws, for comparison.
    double greedy = 0.0;
    for (const sl::host::PenLayer& pen : last.pens) {
        std::vector<sl::host::Polyline> paths = pen.paths;
        sl::host::orderGreedy(paths, {0, 0});
        greedy += sl::host::travelUm(paths, {0, 0}) / 1000.0;
    }
    state.counters["pens"] = static_cast<double>(last.stats.pens);
    state.counters["paths"] = static_cast<double>(last.stats.pathsAfter);
    state.counters["down_m"] = last.stats.penDownMm / 1000.0;
    state.counters["up_painted_m"] = last.stats.travelBeforeMm / 1000.0;
    state.counters["up_greedy_m"] = greedy / 1000.0;
    state.counters["up_ordered_m"] = last.stats.travelAfterMm / 1000.0;
}
BENCHMARK(BM_PlotTravel)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);

// Args: line sets, opaque (1: every object opaque).
void BM_PlotHeavyHpgl(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    FilterParams record = session.heavy();
    record.lineSets = static_cast<int32_t>(state.range(0));
    if (state.range(1) != 0) record.randomOpacity = 0;
    session.store(record);
    session.host().random().seed(1);
    (void)session.host().go(session.host().filter());
    const sl::host::Document& document = session.host().document();
    size_t pens = 0;
    for (auto _ : state) {
        auto plot = sl::host::plotDocument(document, {});
        if (!plot) {
            state.SkipWithError(plot.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(sl::host::formatHpgl(plot.value(), nullptr));
        pens = plot.value().stats.pens;
    }
    state.counters["objects"] = static_cast<double>(document.artCount());
    state.counters["pens"] = static_cast<double>(pens);
}
BENCHMARK(BM_PlotHeavyHpgl)
    ->ArgsProduct({{175, 350, 700}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);

}  // namespace
