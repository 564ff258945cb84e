// What the benchmarks that drive the built plug-in share: a host session with the plug-in
// started (session/plugin_session.h) and its parameter dialog read (session/live_dialog.h),
// so records are the plug-in's default record changed the way `stormlace generate --set`
// changes it, checked against the dialog's ranges and lists.
#pragma once

#include <benchmark/benchmark.h>

#include <optional>

#include "session/host.h"
#include "session/live_dialog.h"
#include "session/plugin_session.h"
#include "stormlace_params.h"

namespace stormlace::bench {

class BenchSession {
public:
    // Starts the plug-in and reads its dialog; skips the benchmark (ready() false) when
    // either fails.
    explicit BenchSession(benchmark::State& state);
    ~BenchSession();  // ends an operation left open, then Shutdown
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    bool ready() const { return dialog_.has_value(); }
    sl::host::Host& host() { return session_.host(); }
    SLFilterHandle filter() const { return session_.filter(); }
    const FilterParams& defaults() const { return dialog_->defaults(); }

    // The heavy record (heavy_record.h). Skips the benchmark when the dialog refuses one of
    // its changes.
    FilterParams heavy();
    // Makes `record` the filter's stored parameter record.
    void store(const FilterParams& record);

private:
    benchmark::State& state_;
    sl::host::PluginSession session_;
    std::optional<sl::host::LiveDialog> dialog_;
};

}  // namespace stormlace::bench
