// `stormlace generate --seeds 1..64` of the heavy record to SVG, run as a user runs it: seeds a
// second on 1, 2 and all of the processors this process may use (the tool's worker processes
// follow its CPU affinity, so the bench starts the tool limited to the first N of them). Run
// under `taskset -c 0,1` the "all" case is 2. The speed-up is the figures' ratio.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_session.h"
#include "formats/param_file.h"

namespace stormlace::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kSeeds = 64;

// The first `count` CPUs of this process's affinity (all of them for 0).
cpu_set_t firstCpus(int count) {
    cpu_set_t own;
    CPU_ZERO(&own);
    sched_getaffinity(0, sizeof own, &own);
    if (count <= 0) return own;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
        if (CPU_ISSET(cpu, &own)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    return chosen;
}

// Runs the tool with `args` in `folder` on `cpus`; its exit status.
int runTool(const std::vector<std::string>& args, const fs::path& folder, const cpu_set_t& cpus) {
    std::vector<std::string> argv{STORMLACE_TOOL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& arg : argv) cargv.push_back(arg.data());
    cargv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        sched_setaffinity(0, sizeof cpus, &cpus);
        if (chdir(folder.c_str()) != 0) _exit(127);
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_HeavyBatchToSvg(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("stormlace-batch-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    {
        BenchSession session(state);
        if (!session.ready()) return;
        if (!sl::host::writeParamFile((folder / "heavy.bin").string(), session.heavy())) {
            state.SkipWithError("cannot write the heavy record");
            return;
        }
    }
    const cpu_set_t cpus = firstCpus(static_cast<int>(state.range(0)));
    const std::vector<std::string> args{
        "generate", "--params",        "heavy.bin", "--seeds", "1.." + std::to_string(kSeeds),
        "-o",       "heavy-{seed}.svg"};
    for (auto _ : state) {
        if (runTool(args, folder, cpus) != 0) {
            state.SkipWithError("the batch failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kSeeds);  // items: seeds
    state.counters["cpus"] = CPU_COUNT(&cpus);
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_HeavyBatchToSvg)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace stormlace::bench
