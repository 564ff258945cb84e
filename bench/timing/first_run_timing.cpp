// The first heavy run of a process against warm ones: SESSIONS host sessions one after another
// in this one process, each on a fresh document, the plug-in started and the heavy record
// stored, then one Go (the filter's run without its dialog) timed. The first session's run is
// the first of the process: its memory comes from the system, page by page; later sessions'
// runs find the memory the earlier ones gave back. Prints the first run and the fastest and
// median of the warm ones, in milliseconds, and the page faults of the first and the last. bench/scripts/first_run.sh runs it in fresh
// processes, interleaved with another build's.
//
// Usage: first_run_timing [SESSIONS [PLUGIN]]   (6 sessions, the built plug-in by default)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/random_source.h"
#include "heavy_record.h"
#include "session/plugin_session.h"
#include "sl_sdk.h"

namespace {

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Timed {
    double ms = 0;
    long faults = 0;  // page faults the run took
};

// One session's timed run, or nothing (the reason printed).
std::optional<Timed> timedRun(const std::string& plugin) {
    sl::host::PluginSession session;
    if (const sl::host::Status opened = session.open(plugin); !opened) {
        std::fprintf(stderr, "first_run_timing: %s\n", opened.error().c_str());
        return std::nullopt;
    }
    sl::host::Host& host = session.host();
    auto dialog = sl::host::LiveDialog::read(host, session.filter());
    auto record = dialog ? stormlace::bench::heavyRecord(dialog.value())
                         : sl::host::SessionResult<FilterParams>(dialog.failure());
    if (!record) {
        std::fprintf(stderr, "first_run_timing: %s\n", record.error().message.c_str());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(sizeof(FilterParams));
    std::memcpy(bytes.data(), &record.value(), bytes.size());
    if (host.setParameters(session.filter(), bytes) != 0) {
        std::fprintf(stderr, "first_run_timing: the host refused the heavy record\n");
        return std::nullopt;
    }
    host.random().seed(1);
    const long faultsBefore = pageFaults();
    const auto start = std::chrono::steady_clock::now();
    const sl::host::FilterRunResult result = host.runFilter(session.filter(), false);
    const auto end = std::chrono::steady_clock::now();
    if (result.result() != 0) {
        std::fprintf(stderr, "first_run_timing: the run failed\n");
        return std::nullopt;
    }
    return Timed{std::chrono::duration<double, std::milli>(end - start).count(),
                 pageFaults() - faultsBefore};
}

}  // namespace

int main(int argc, char** argv) {
    const int sessions = argc > 1 ? std::atoi(argv[1]) : 6;
    const std::string plugin = argc > 2 ? argv[2] : STORMLACE_PLUGIN_PATH;
    if (sessions < 2) {
        std::fprintf(stderr, "usage: first_run_timing [SESSIONS (at least 2) [PLUGIN]]\n");
        return 2;
    }
    std::vector<Timed> runs;
    for (int i = 0; i < sessions; ++i) {
        const auto run = timedRun(plugin);
        if (!run) return 1;
        runs.push_back(*run);
    }
    std::vector<double> warm;
    for (size_t i = 1; i < runs.size(); ++i) warm.push_back(runs[i].ms);
    std::sort(warm.begin(), warm.end());
    std::printf("first %.3f ms (%ld page faults), warm min %.3f ms, warm median %.3f ms (%ld)\n",
                runs.front().ms, runs.front().faults, warm.front(), warm[warm.size() / 2],
                runs.back().faults);
    return 0;
}
