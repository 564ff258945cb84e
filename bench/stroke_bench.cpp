// Strokes alone, the larger part of a PNG's painting: every stroke of the heavy run (about
// 8,400 paths, opaque, in their own colours, widths, caps and joins) on a 1224 x 1584 image on
// one thread, through cairo as the PNG export paints them (antialias default, tolerance 0.1),
// through cairo with its faster settings, and through AGG (libagg-dev) where it is installed.
// Each variant's picture is compared with the export's as the rsvg-convert comparison test
// compares pictures (tests/host_render/raster_compare.cpp: pixels whose largest channel differs by
// more than 24 must stay under 1 in 200, the mean difference under 1): counters "over24" (per
// thousand pixels), "mean" and "accepted" (1 when within both).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench_session.h"
#include "core/document.h"
#include "core/random_source.h"
#include "render/cairo_path_sink.h"
#include "core/path_trace.h"
#include "core/srgb.h"

#ifdef STORMLACE_BENCH_AGG
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>
#endif

namespace {

using stormlace::bench::BenchSession;

constexpr int kWidth = 1224, kHeight = 1584;
constexpr double kScale = 2.0;  // pixels per point of the 612 x 792 page

struct Stroke {
    const sl::host::ArtNode* node;
    sl::host::Srgb colour;
};

std::vector<Stroke> strokesOf(const sl::host::Document& document) {
    std::vector<Stroke> out;
    document.forEachArt([&](SLArtHandle, const sl::host::ArtNode& n, int) {
        if (n.type == SL_ART_PATH && !n.segments.empty() && sl::host::showsStroke(n.style))
            out.push_back({&n, sl::host::toSrgb(n.style.stroke.colour)});
    });
    return out;
}

// A white RGB24 image (cairo's layout: 0x00RRGGBB words).
struct Image {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t{kWidth} * kHeight, 0xFFFFFFFFu);
};

void paintCairo(const std::vector<Stroke>& strokes, Image& image, cairo_antialias_t antialias,
                double tolerance) {
    std::fill(image.pixels.begin(), image.pixels.end(), 0xFFFFFFFFu);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                            CAIRO_FORMAT_RGB24, kWidth, kHeight, kWidth * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t m;
    cairo_matrix_init(&m, kScale, 0, 0, -kScale, 0, kHeight);
    cairo_set_matrix(cr, &m);
    cairo_set_antialias(cr, antialias);
    cairo_set_tolerance(cr, tolerance);
    for (const Stroke& s : strokes) {
        const SLStrokeStyle& k = s.node->style.stroke;
        cairo_new_path(cr);
        sl::host::CairoPathSink sink{cr};
        sl::host::tracePath(s.node->segments, s.node->closed, sink);
        cairo_set_source_rgb(cr, s.colour.r, s.colour.g, s.colour.b);
        sl::host::setCairoStroke(cr, k);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

#ifdef STORMLACE_BENCH_AGG
struct AggSink {
    agg::path_storage& path;
    static double x(float v) { return static_cast<double>(v) * kScale; }
    static double y(float v) { return kHeight - static_cast<double>(v) * kScale; }
    void moveTo(float px, float py) { path.move_to(x(px), y(py)); }
    void lineTo(float px, float py) { path.line_to(x(px), y(py)); }
    void curveTo(float x1, float y1, float x2, float y2, float px, float py) {
        path.curve4(x(x1), y(y1), x(x2), y(y2), x(px), y(py));
    }
    void close() { path.close_polygon(); }
};

void paintAgg(const std::vector<Stroke>& strokes, Image& image) {
    std::fill(image.pixels.begin(), image.pixels.end(), 0xFFFFFFFFu);
    agg::rendering_buffer buffer(reinterpret_cast<agg::int8u*>(image.pixels.data()), kWidth,
                                 kHeight, kWidth * 4);
    agg::pixfmt_bgra32 pixels(buffer);  // 0x00RRGGBB words, little-endian: B, G, R, X bytes
    agg::renderer_base<agg::pixfmt_bgra32> base(pixels);
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;
    agg::path_storage path;
    for (const Stroke& s : strokes) {
        const SLStrokeStyle& k = s.node->style.stroke;
        path.remove_all();
        AggSink sink{path};
        sl::host::tracePath(s.node->segments, s.node->closed, sink);
        agg::conv_curve<agg::path_storage> curves(path);
        curves.approximation_scale(4.0);  // curves about as finely flattened as cairo's 0.1 px
        agg::conv_stroke<agg::conv_curve<agg::path_storage>> outline(curves);
        outline.width(static_cast<double>(k.width) * kScale);
        outline.line_cap(k.cap == SL_CAP_ROUND    ? agg::round_cap
                         : k.cap == SL_CAP_SQUARE ? agg::square_cap
                                                  : agg::butt_cap);
        outline.line_join(k.join == SL_JOIN_ROUND   ? agg::round_join
                          : k.join == SL_JOIN_BEVEL ? agg::bevel_join
                                                    : agg::miter_join);
        outline.miter_limit(std::max(1.0, static_cast<double>(k.miterLimit)));
        rasterizer.reset();
        rasterizer.add_path(outline);
        const agg::rgba8 colour(
            static_cast<unsigned>(static_cast<double>(s.colour.r) * 255.0 + 0.5),
            static_cast<unsigned>(static_cast<double>(s.colour.g) * 255.0 + 0.5),
            static_cast<unsigned>(static_cast<double>(s.colour.b) * 255.0 + 0.5), 255);
        agg::render_scanlines_aa_solid(rasterizer, scanline, base, colour);
    }
}
#endif

// How far `other` is from the export's picture, as the rsvg-convert comparison measures it.
void compare(benchmark::State& state, const Image& reference, const Image& other) {
    size_t over = 0;
    double total = 0.0;
    for (size_t i = 0; i < reference.pixels.size(); ++i) {
        const uint32_t a = reference.pixels[i], b = other.pixels[i];
        int d = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                     static_cast<int>((b >> shift) & 0xFF)));
        total += d;
        if (d > 24) ++over;
    }
    const double n = static_cast<double>(reference.pixels.size());
    state.counters["over24"] = 1000.0 * static_cast<double>(over) / n;
    state.counters["mean"] = total / n;
    state.counters["accepted"] = over < reference.pixels.size() / 200 && total / n < 1.0;
}

// Arg 0: the export's settings; 1, 2: tolerance 0.25, 0.5; 3, 4, 5: antialias fast, good,
// none; 6: AGG.
void BM_StrokesHeavy(benchmark::State& state) {
    BenchSession session(state);
    if (!session.ready()) return;
    session.store(session.heavy());
    session.host().random().seed(1);
    (void)session.host().go(session.host().filter());
    const std::vector<Stroke> strokes = strokesOf(session.host().document());
    Image reference, image;
    paintCairo(strokes, reference, CAIRO_ANTIALIAS_DEFAULT, 0.1);
    struct Variant {
        cairo_antialias_t antialias;
        double tolerance;
    };
    const Variant variants[] = {{CAIRO_ANTIALIAS_DEFAULT, 0.1}, {CAIRO_ANTIALIAS_DEFAULT, 0.25},
                                {CAIRO_ANTIALIAS_DEFAULT, 0.5}, {CAIRO_ANTIALIAS_FAST, 0.1},
                                {CAIRO_ANTIALIAS_GOOD, 0.1},    {CAIRO_ANTIALIAS_NONE, 0.1}};
    const auto which = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        if (which < std::size(variants)) {
            paintCairo(strokes, image, variants[which].antialias, variants[which].tolerance);
        } else {
#ifdef STORMLACE_BENCH_AGG
            paintAgg(strokes, image);
#else
            state.SkipWithError("AGG (libagg-dev) was not found when the benchmarks were built");
            return;
#endif
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["strokes"] = static_cast<double>(strokes.size());
    compare(state, reference, image);
}
BENCHMARK(BM_StrokesHeavy)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
