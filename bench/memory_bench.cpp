// Resident memory of a host that runs for long: 10^5 and 10^6 messages, 10^4 filter runs with
// the dialog, through the loaded plug-in. What a host keeps per message (the ledger) and per
// dialog (the headless front end's transcript) must not add up: the counters give the resident
// size after a warm-up and at the end, and `growth_MB` must stay within a few MB.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "bench_session.h"
#include "core/document.h"
#include "core/random_source.h"

namespace {

using stormlace::bench::BenchSession;

constexpr double kMiB = 1024.0 * 1024.0;

// This process's resident set in bytes: the second field of /proc/self/statm, in pages.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

void report(benchmark::State& state, double start, double end, double count) {
    state.counters["start_MB"] = start / kMiB;
    state.counters["end_MB"] = end / kMiB;
    state.counters["growth_MB"] = (end - start) / kMiB;
    state.counters["per_item_B"] = (end - start) / count;
}

// The menu's update message, which a host sends whenever it redraws its menus: the plug-in
// acquires and releases its suites each time, and the ledger counts it.
void BM_MessagesResidentMemory(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    sl::host::Host& host = session.host();
    const int64_t messages = state.range(0);
    for (auto _ : state) {
        // The warm-up fills the ledger's kept records, so what follows measures the steady state.
        for (int i = 0; i < 1000; ++i) (void)host.menuUpdate();
        const double start = residentBytes();
        for (int64_t i = 0; i < messages; ++i) {
            if (host.menuUpdate() != 0) {
                state.SkipWithError("AI Update failed");
                return;
            }
        }
        report(state, start, residentBytes(), static_cast<double>(messages));
    }
    if (!host.ledger().balanced()) state.SkipWithError("the ledger found problems");
    state.counters["messages"] = static_cast<double>(host.ledger().messageCount());
}
BENCHMARK(BM_MessagesResidentMemory)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Filter runs with the dialog (Get Parameters through the headless front end, accepted, then
// Go), each on a document cleared of the last run's art, as a user works in a long session.
void BM_FilterRunsResidentMemory(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    sl::host::Host& host = session.host();
    sl::host::Document& document = host.document();
    FilterParams record = session.defaults();
    record.lineSets = 5;
    record.preview = 0;
    session.store(record);
    host.random().seed(1);
    const int64_t runs = state.range(0);
    auto runOnce = [&]() {
        const sl::host::FilterRunResult result = host.runFilter(session.filter(), true);
        for (SLArtHandle art : document.topLevel()) (void)document.disposeArt(art);
        return result.result() == 0;
    };
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) (void)runOnce();
        const double start = residentBytes();
        for (int64_t i = 0; i < runs; ++i) {
            if (!runOnce()) {
                state.SkipWithError("a filter run failed");
                return;
            }
        }
        report(state, start, residentBytes(), static_cast<double>(runs));
    }
    if (!host.ledger().balanced()) state.SkipWithError("the ledger found problems");
}
BENCHMARK(BM_FilterRunsResidentMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
