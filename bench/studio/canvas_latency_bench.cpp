// A changed value in the plug-in's dialog to the repainted canvas, in the studio itself: the
// main window over the built plug-in with the heavy record (about 8,400 objects) and Preview
// on, on Qt's offscreen platform. Each iteration types another stepX into the dialog's field
// (the widget's own signal, as a finished edit gives it) and waits for the canvas:
//   BM_CanvasFirstRepaint   until the first picture of the change is on the canvas (reduced)
//   BM_CanvasFullQuality    until the full-quality picture of it is
//   BM_CanvasUiThreadBusy   how long the change holds the UI thread (the plug-in's preview
//                           run and copying the art for the painter): typing waits that long
//   BM_CanvasFirstRepaintWhilePainting
//                           as BM_CanvasFirstRepaint, for a change typed while the full
//                           picture of the one before is being painted (typing on, dragging)
// Each reports the min and median of its changes (ms); `taskset -c 0,1` for two cores.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "canvas.h"
#include "heavy_record.h"
#include "main_window.h"
#include "qt_dialog_front_end.h"
#include "session/live_dialog.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kStepXItem = 9;

QApplication& application() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "studio_bench";
        static char* argv[] = {name, nullptr};
        auto* a = new QApplication(argc, argv);
        QApplication::setOrganizationName("StormlaceBench");
        return a;
    }();
    return *app;
}

// Processes events until `done`, sleeping in the event loop between them.
void waitFor(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

enum class Until { FirstRepaint, FullQuality, UiThreadFree, FirstRepaintWhilePainting };

void measure(benchmark::State& state, Until until) {
    application();
    sl::studio::MainWindow window(STORMLACE_PLUGIN_PATH);
    if (!window.ready()) return state.SkipWithError(window.loadError().c_str());
    window.askUnsaved = [] { return sl::studio::UnsavedAnswer::Discard; };
    window.setGeometry(0, 0, 1100, 860);
    window.show();

    // The heavy record, made against the dialog as the headless front end reads it.
    sl::host::Host& host = window.host();
    host.setFrontEnd(nullptr);
    auto live = sl::host::LiveDialog::read(host, host.filter());
    host.setFrontEnd(&window.frontEnd());
    if (!live) return state.SkipWithError("the dialog could not be read");
    auto record = stormlace::bench::heavyRecord(live.value());
    if (!record) return state.SkipWithError("the heavy record was refused");
    record.value().preview = 1;
    std::vector<uint8_t> bytes(sizeof(FilterParams));
    std::memcpy(bytes.data(), &record.value(), sizeof(FilterParams));
    (void)host.setParameters(host.filter(), bytes);

    sl::studio::Canvas& canvas = window.canvas();
    bool ran = false;
    QObject::connect(
        &window.frontEnd(), &sl::studio::QtDialogFrontEnd::dialogOpened, [&](QDialog* shown) {
            QTimer::singleShot(0, shown, [&, shown] {
                ran = true;
                auto* field =
                    qobject_cast<QDoubleSpinBox*>(window.frontEnd().itemWidget(kStepXItem));
                if (field == nullptr) {
                    state.SkipWithError("no stepX field");
                    shown->reject();
                    return;
                }
                waitFor([&] {
                    return canvas.shownScale() >= 1.0 && canvas.shownSerial() == canvas.requested();
                });
                double value = field->value();
                std::vector<double> times;
                for (auto _ : state) {
                    if (until == Until::FirstRepaintWhilePainting) {
                        // A change whose reduced picture is shown: its full one is being
                        // painted when the measured change comes.
                        value = value == 70.0 ? 72.0 : 70.0;
                        field->setValue(value);
                        const uint64_t before = canvas.requested();
                        waitFor([&] { return canvas.shownSerial() >= before; });
                    }
                    value = value == 70.0 ? 71.0 : 70.0;
                    const Clock::time_point start = Clock::now();
                    field->setValue(value);  // the plug-in previews before this returns
                    const Clock::time_point free = Clock::now();
                    const uint64_t change = canvas.requested();
                    if (until == Until::FirstRepaint || until == Until::FirstRepaintWhilePainting)
                        waitFor([&] { return canvas.shownSerial() >= change; });
                    else if (until == Until::FullQuality)
                        waitFor([&] {
                            return canvas.shownSerial() >= change && canvas.shownScale() >= 1.0;
                        });
                    const Clock::time_point end =
                        until == Until::UiThreadFree ? free : Clock::now();
                    const double seconds = std::chrono::duration<double>(end - start).count();
                    state.SetIterationTime(seconds);
                    times.push_back(seconds * 1e3);
                    // Settle before the next change, so each one is measured alone.
                    waitFor([&] {
                        return canvas.shownSerial() == canvas.requested() &&
                               canvas.shownScale() >= 1.0;
                    });
                }
                state.counters["objects"] = static_cast<double>(window.document().artCount());
                if (!times.empty()) {
                    std::sort(times.begin(), times.end());
                    state.counters["min_ms"] = times.front();
                    state.counters["median_ms"] = times[times.size() / 2];
                }
                shown->reject();
            });
        });
    for (QAction* top : window.filterMenu()->actions())
        if (top->menu())
            for (QAction* action : top->menu()->actions())
                if (action->text() == "Stormlace...") action->trigger();
    if (!ran) state.SkipWithError("the dialog did not open");
}

void BM_CanvasFirstRepaint(benchmark::State& state) { measure(state, Until::FirstRepaint); }
void BM_CanvasFullQuality(benchmark::State& state) { measure(state, Until::FullQuality); }
void BM_CanvasUiThreadBusy(benchmark::State& state) { measure(state, Until::UiThreadFree); }
void BM_CanvasFirstRepaintWhilePainting(benchmark::State& state) {
    measure(state, Until::FirstRepaintWhilePainting);
}

BENCHMARK(BM_CanvasFirstRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_CanvasFullQuality)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_CanvasUiThreadBusy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_CanvasFirstRepaintWhilePainting)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
