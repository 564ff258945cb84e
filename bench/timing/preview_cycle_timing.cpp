// The heavy preview cycle timed by a plain loop, not by Google Benchmark: the one benchmark
// figure of the Windows build, which runs under Wine, where Google Benchmark is not built
// (bench/generator_bench.cpp's BM_PreviewCycleHeavy measures the same cycle on Linux). Each
// cycle is one Go inside one open operation, as every preview of the dialog: the run undoes
// what the previous run drew and draws the heavy record afresh. Prints the fastest and the
// median cycle.
//
// Usage: preview_cycle_timing [CYCLES [PLUGIN]]   (30 cycles, the built plug-in by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/random_source.h"
#include "heavy_record.h"
#include "session/plugin_session.h"
#include "sl_sdk.h"

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 30;
    const std::string plugin = argc > 2 ? argv[2] : STORMLACE_PLUGIN_PATH;
    if (cycles < 1) {
        std::fprintf(stderr, "usage: preview_cycle_timing [CYCLES [PLUGIN]]\n");
        return 2;
    }
    sl::host::PluginSession session;
    if (const sl::host::Status opened = session.open(plugin); !opened) {
        std::fprintf(stderr, "preview_cycle_timing: %s\n", opened.error().c_str());
        return 1;
    }
    sl::host::Host& host = session.host();
    auto dialog = sl::host::LiveDialog::read(host, session.filter());
    auto record = dialog ? stormlace::bench::heavyRecord(dialog.value())
                         : sl::host::SessionResult<FilterParams>(dialog.failure());
    if (!record) {
        std::fprintf(stderr, "preview_cycle_timing: %s\n", record.error().message.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes(sizeof(FilterParams));
    std::memcpy(bytes.data(), &record.value(), bytes.size());
    if (host.setParameters(session.filter(), bytes) != 0) {
        std::fprintf(stderr, "preview_cycle_timing: the host refused the heavy record\n");
        return 1;
    }
    host.random().seed(1);
    host.document().beginOperation();
    auto cycle = [&]() { return host.send(SL_CALLER_FILTER, SL_SELECTOR_GO); };
    if (cycle() != 0) {  // the previous run the first timed cycle undoes
        std::fprintf(stderr, "preview_cycle_timing: Go failed\n");
        return 1;
    }
    std::vector<double> ms;
    for (int i = 0; i < cycles; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const SLErr err = cycle();
        const auto end = std::chrono::steady_clock::now();
        if (err != 0) {
            std::fprintf(stderr, "preview_cycle_timing: Go failed\n");
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    host.document().endOperation();
    std::sort(ms.begin(), ms.end());
    std::printf(
        "heavy preview cycle (plain loop, %d cycles, %zu objects): min %.2f ms, median "
        "%.2f ms\n",
        cycles, host.document().artCount(), ms.front(), ms[ms.size() / 2]);
    return 0;
}
