// The art host's document through its suites: creating, transforming and undoing many
// two-point paths and ovals, as a generation run does.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/document.h"
#include "core/filter_registry.h"
#include "core/host_services.h"
#include "core/memory.h"
#include "core/random_source.h"
#include "core/suite_entry.h"

namespace {

using namespace sl::host;

// Finds a suite by exact name and version and casts its pointer to T; the compiler cannot check
// that T belongs to that pair, so the caller must. Null when no entry matches.
template <class T>
const T* coreSuite(const char* name, int32_t version) {
    for (const SuiteEntry& e : coreSuites())
        if (std::strcmp(e.name, name) == 0 && e.version == version)
            return static_cast<const T*>(e.suite);
    return nullptr;
}

// A host core without a plug-in: the benchmarks call the suites directly. The constructor points
// the shared services() at this object's members and the destructor clears it, so keep one Session
// alive at a time; a second would replace the first's entries.
struct Session {
    Document doc;
    RandomSource random;
    Memory memory;
    FilterRegistry filters;
    const SLArtSuiteV9* art = coreSuite<SLArtSuiteV9>(SL_ART_SUITE, SL_ART_SUITE_VERSION);
    const SLPathSuiteV4* path = coreSuite<SLPathSuiteV4>(SL_PATH_SUITE, SL_PATH_SUITE_VERSION);
    const SLTransformArtSuiteV1* xform =
        coreSuite<SLTransformArtSuiteV1>(SL_TRANSFORM_ART_SUITE, SL_TRANSFORM_ART_SUITE_VERSION);
    const SLShapeConstructionSuiteV4* shapes = coreSuite<SLShapeConstructionSuiteV4>(
        SL_SHAPE_CONSTRUCTION_SUITE, SL_SHAPE_CONSTRUCTION_SUITE_VERSION);
    const SLUndoSuiteV4* undo = coreSuite<SLUndoSuiteV4>(SL_UNDO_SUITE, SL_UNDO_SUITE_VERSION);
    // Handles from the latest create(), walked by transform(). Once that creation is undone they
    // must not be used until create() fills the list again.
    std::vector<SLArtHandle> made;

    Session() { services() = HostServices{&doc, &random, &memory, &filters, nullptr, nullptr}; }
    ~Session() { services() = HostServices{}; }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void create(bool ovals, int64_t n) {
        made.clear();
        made.reserve(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) {
            // Spreads the objects over a 600 by 780 area: i = 700 lands at (100, 700), and
            // positions repeat only from i = 7800, the least common multiple.
            const auto x = static_cast<SLReal>(i % 600), y = static_cast<SLReal>(i % 780);
            SLArtHandle h = nullptr;
            if (ovals) {
                shapes->NewCenteredOval(x, y, 20.0f, 30.0f, 0, &h);
            } else {
                art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &h);
                // Two points 70 apart on both axes, each with handles 5 to its left and right; for
                // i = 0 the path runs from (0, 0) to (70, 70).
                const SLPathSegment s[2] = {
                    {{x, y}, {x - 5, y}, {x + 5, y}, 0},
                    {{x + 70, y + 70}, {x + 65, y + 70}, {x + 75, y + 70}, 0}};
                path->SetPathSegments(h, 0, 2, s);
            }
            made.push_back(h);
        }
    }

    void transform() {
        // Since 0.8 squared plus 0.6 squared is 1, this turns the art without scaling it, and
        // moves it by (10, -4).
        const SLMatrix m{0.8f, 0.6f, -0.6f, 0.8f, 10.0f, -4.0f};
        for (SLArtHandle h : made) xform->TransformArt(h, &m, 1.5f, SL_TRANSFORM_OBJECTS);
    }
};

// Creating n objects in one operation.
void createArt(benchmark::State& state, bool ovals) {
    Session s;
    for (auto _ : state) {
        s.doc.beginOperation();
        s.create(ovals, state.range(0));
        state.PauseTiming();
        // Undone inside the still open operation and off the clock, so the next pass does not
        // create on top of this one's objects.
        s.undo->UndoChanges();
        s.doc.endOperation();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// Transforming n objects made by an earlier operation (each transform journals the old
// geometry and stroke width).
void transformArt(benchmark::State& state, bool ovals) {
    Session s;
    s.doc.beginOperation();
    s.create(ovals, state.range(0));
    // Closed before the loop so that the undo below takes back only the transforms: the objects,
    // and the handles in s.made, last for all passes.
    s.doc.endOperation();
    for (auto _ : state) {
        s.doc.beginOperation();
        s.transform();
        state.PauseTiming();
        s.undo->UndoChanges();
        s.doc.endOperation();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// Undoing an operation that created n objects (a preview replaced by the next one).
void undoCreation(benchmark::State& state, bool ovals) {
    Session s;
    for (auto _ : state) {
        // The reverse of createArt: here creation is off the clock and only the undo is timed.
        state.PauseTiming();
        s.doc.beginOperation();
        s.create(ovals, state.range(0));
        state.ResumeTiming();
        s.undo->UndoChanges();
        state.PauseTiming();
        s.doc.endOperation();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// Undoing the transforms of n objects made earlier: geometry and widths come back.
void undoTransform(benchmark::State& state, bool ovals) {
    Session s;
    s.doc.beginOperation();
    s.create(ovals, state.range(0));
    s.doc.endOperation();
    for (auto _ : state) {
        state.PauseTiming();
        s.doc.beginOperation();
        s.transform();
        state.ResumeTiming();
        // Also brings back the starting geometry, so passes do not pile up turns or the 1.5 width
        // factor.
        s.undo->UndoChanges();
        state.PauseTiming();
        s.doc.endOperation();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_HostCreatePaths(benchmark::State& st) { createArt(st, false); }
void BM_HostCreateOvals(benchmark::State& st) { createArt(st, true); }
void BM_HostTransformPaths(benchmark::State& st) { transformArt(st, false); }
void BM_HostTransformOvals(benchmark::State& st) { transformArt(st, true); }
void BM_HostUndoCreatedPaths(benchmark::State& st) { undoCreation(st, false); }
void BM_HostUndoCreatedOvals(benchmark::State& st) { undoCreation(st, true); }
void BM_HostUndoTransformedPaths(benchmark::State& st) { undoTransform(st, false); }
void BM_HostUndoTransformedOvals(benchmark::State& st) { undoTransform(st, true); }

// Complexity fits the times of the three sizes to a straight line in n, taking n from the
// SetComplexityN call in each helper.
#define HOST_CORE_BENCH(fn)             \
    BENCHMARK(fn)                       \
        ->Arg(1000)                     \
        ->Arg(10000)                    \
        ->Arg(100000)                   \
        ->Unit(benchmark::kMillisecond) \
        ->Complexity(benchmark::oN)

HOST_CORE_BENCH(BM_HostCreatePaths);
HOST_CORE_BENCH(BM_HostCreateOvals);
HOST_CORE_BENCH(BM_HostTransformPaths);
HOST_CORE_BENCH(BM_HostTransformOvals);
HOST_CORE_BENCH(BM_HostUndoCreatedPaths);
HOST_CORE_BENCH(BM_HostUndoCreatedOvals);
HOST_CORE_BENCH(BM_HostUndoTransformedPaths);
HOST_CORE_BENCH(BM_HostUndoTransformedOvals);

}  // namespace
