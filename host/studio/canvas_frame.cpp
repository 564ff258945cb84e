#include "canvas_frame.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>

#include "render/cairo_handles.h"
#include "render/cairo_layer.h"
#include "render/cairo_painter.h"
#include "platform/parallel.h"

namespace sl::studio {

namespace {

const QColor kPasteboard(0x6e, 0x6e, 0x6e);

// What painting an item costs cairo before its anchors: setting up the path, the stroker or
// filler and the spans, about as much as this many anchors. Measured on the heavy record's
// frame (593 x 768) cut into 16 runs of equal anchors: its first two runs, about 1,100 long
// lines of 2 anchors each, took 55 and 49 ms against 22 to 28 for the others (about 440
// items and 3,000 anchors each), which 0.045 ms an item and 0.0015 an anchor account for.
// Counted by anchors alone, the first run of a frame cut for two threads took 247 ms of
// its thread against 200 for the second.
constexpr size_t kItemAnchors = 30;

// Points the item (and what it holds) at copies of its nodes, kept in `nodes`; returns its
// cost, in anchors: those it paints, and kItemAnchors for itself.
size_t repoint(host::DrawItem& item, std::deque<host::ArtNode>& nodes) {
    item.node = &nodes.emplace_back(*item.node);
    size_t anchors = item.node->segments.size() + kItemAnchors;
    for (const host::ArtNode*& part : item.parts) {
        part = &nodes.emplace_back(*part);
        anchors += part->segments.size();
    }
    for (host::DrawItem& child : item.children) anchors += repoint(child, nodes);
    return anchors;
}

using host::Surface;

// Artwork points (y up) onto an image of `scale` times the view's pixels.
void setViewMatrix(cairo_t* cr, const ViewGeometry& view, double scale, int width, int height) {
    const double zoom = view.zoom * scale;
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, zoom, 0.0, 0.0, -zoom,
                      width / 2.0 - static_cast<double>(view.center.h) * zoom,
                      height / 2.0 + static_cast<double>(view.center.v) * zoom);
    cairo_set_matrix(cr, &matrix);
}

// Items painted between two questions whether the frame is still wanted: a few milliseconds'
// work at most, of the heavy documents' objects.
constexpr size_t kSliceItems = 32;

// Rows per band when the layers are composited: at least 64, and enough for a band to be
// worth a thread of its own (a reduced frame is composited in one go, where starting threads
// would cost more than the work).
int compositeRows(int width) { return std::max(64, (128 * 1024 + width - 1) / width); }

}  // namespace

size_t ArtCopy::items() const {
    size_t n = 0;
    for (const auto& run : runs) n += run.size();
    return n;
}

std::shared_ptr<const ArtCopy> copyArt(const host::Document& document, int runs) {
    auto copy = std::make_shared<ArtCopy>();
    copy->page = document.page();
    std::vector<host::DrawItem> items = host::drawList(document);
    std::vector<size_t> costs(items.size());
    size_t total = 0;
    for (size_t i = 0; i < items.size(); ++i) total += costs[i] = repoint(items[i], copy->nodes);
    runs = std::max(runs, 1);
    copy->runs.resize(static_cast<size_t>(runs));
    // Consecutive items, about total / runs anchors each.
    size_t run = 0, done = 0, begin = 0;
    auto close = [&](size_t end) {
        auto& taken = copy->runs[run];
        taken.reserve(end - begin);
        const auto first = items.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = items.begin() + static_cast<std::ptrdiff_t>(end);
        taken.insert(taken.end(), std::make_move_iterator(first), std::make_move_iterator(last));
        begin = end;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        if (run + 1 < copy->runs.size() && i > begin &&
            (done + costs[i] / 2) * static_cast<size_t>(runs) > total * (run + 1)) {
            close(i);
            ++run;
        }
        done += costs[i];
    }
    close(items.size());
    return copy;
}

QPointF ViewGeometry::toWidget(double x, double y) const {
    return QPointF((x - static_cast<double>(center.h)) * zoom + width / 2.0,
                   (static_cast<double>(center.v) - y) * zoom + height / 2.0);
}

QPointF ViewGeometry::toArtwork(QPointF widget) const {
    return QPointF(static_cast<double>(center.h) + (widget.x() - width / 2.0) / zoom,
                   static_cast<double>(center.v) - (widget.y() - height / 2.0) / zoom);
}

QTransform ViewGeometry::onto(const ViewGeometry& now) const {
    // Both maps are a scale and a shift, so two points decide the one between them.
    const QPointF a0 = toArtwork(QPointF(0, 0));
    const QPointF a1 = toArtwork(QPointF(width, height));
    const QPointF w0 = now.toWidget(a0.x(), a0.y());
    const QPointF w1 = now.toWidget(a1.x(), a1.y());
    const double sx = (w1.x() - w0.x()) / width;
    const double sy = (w1.y() - w0.y()) / height;
    return QTransform(sx, 0, 0, sy, w0.x(), w0.y());
}

QImage paintFrame(const ArtCopy& art, const ViewGeometry& view, double scale,
                  const std::function<bool()>& stale) {
    const int width = std::max(1, static_cast<int>(std::ceil(view.width * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(view.height * scale)));
    QImage image(width, height, QImage::Format_RGB32);  // cairo's RGB24 layout
    if (image.isNull()) return image;
    const bool reduced = scale < 1.0;

    // The art's runs, each into a transparent layer of its own.
    const int runCount = static_cast<int>(art.runs.size());
    std::vector<Surface> layers(art.runs.size());
    host::runInParallel(runCount, [&](int r) {
        const auto& run = art.runs[static_cast<size_t>(r)];
        if (run.empty() || stale()) return;
        // Without memory for a run's layer the frame would miss its art: makeLayer throws, and
        // no frame is shown.
        Surface layer = host::makeLayer(width, height);
        cairo_t* cr = cairo_create(layer.get());
        setViewMatrix(cr, view, scale, width, height);
        if (reduced) {
            // A quick picture, replaced moments later: coarser curves, no antialiasing and
            // no group surfaces for translucent art.
            cairo_set_tolerance(cr, 0.5);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        }
        // In slices, so that a frame a newer change made stale stops within a slice, not at
        // the end of its run: the newer change's picture waits for no stale work.
        const auto fidelity =
            reduced ? host::PaintFidelity::Draft : host::PaintFidelity::Exact;
        for (size_t from = 0; from < run.size() && !stale(); from += kSliceItems) {
            const size_t count = std::min(kSliceItems, run.size() - from);
            host::paintDrawList(cr, std::span(run).subspan(from, count), fidelity);
        }
        cairo_destroy(cr);
        cairo_surface_flush(layer.get());
        layers[static_cast<size_t>(r)] = std::move(layer);
    });
    if (stale()) return image;

    // Pasteboard, shadow and paper, then the layers over them, band by band.
    const double pageW = static_cast<double>(art.page.width);
    const double pageH = static_cast<double>(art.page.height);
    const int bandRows = compositeRows(width);
    const int bands = (height + bandRows - 1) / bandRows;
    // The pixels are taken here, once, on the thread that owns the image: QImage's scanLine
    // and bits may detach its data, and so write the image itself, which the bands' threads
    // must only read.
    uchar* const pixels = image.bits();
    const qsizetype stride = image.bytesPerLine();
    host::runInParallel(bands, [&](int band) {
        const int top = band * bandRows;
        const int rows = std::min(bandRows, height - top);
        Surface target(cairo_image_surface_create_for_data(pixels + top * stride,
                                                           CAIRO_FORMAT_RGB24, width, rows,
                                                           static_cast<int>(stride)));
        cairo_t* cr = cairo_create(target.get());
        cairo_set_source_rgb(cr, kPasteboard.redF(), kPasteboard.greenF(), kPasteboard.blueF());
        cairo_paint(cr);
        cairo_translate(cr, 0.0, -top);
        cairo_save(cr);
        setViewMatrix(cr, view, scale, width, height);
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        matrix.y0 -= top;
        cairo_set_matrix(cr, &matrix);
        const double shadow = 3.0 / (view.zoom * scale) * scale;
        cairo_set_source_rgb(cr, 0.27, 0.27, 0.27);
        cairo_rectangle(cr, shadow, -shadow, pageW, pageH);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_rectangle(cr, 0.0, 0.0, pageW, pageH);
        cairo_fill(cr);
        cairo_restore(cr);
        for (const Surface& layer : layers) {
            if (!layer) continue;
            cairo_set_source_surface(cr, layer.get(), 0.0, 0.0);
            cairo_paint(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(target.get());
    });
    return image;
}

}  // namespace sl::studio
