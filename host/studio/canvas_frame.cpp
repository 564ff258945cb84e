#include "canvas_frame.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "io/cairo_painter.h"
#include "io/parallel.h"

namespace sl::studio {

namespace {

const QColor kPasteboard(0x6e, 0x6e, 0x6e);

// Points the items at copies of their nodes, kept in `nodes`.
void repoint(std::vector<host::io::DrawItem>& items, std::deque<host::ArtNode>& nodes) {
    for (host::io::DrawItem& item : items) {
        item.node = &nodes.emplace_back(*item.node);
        for (const host::ArtNode*& part : item.parts) part = &nodes.emplace_back(*part);
        repoint(item.children, nodes);
    }
}

// Rows per band: enough bands for every thread, none so thin that the per-band cost of
// walking the draw list dominates.
constexpr int kMinBandRows = 32;

}  // namespace

std::shared_ptr<const ArtCopy> copyArt(const host::Document& document) {
    auto copy = std::make_shared<ArtCopy>();
    copy->page = document.page();
    copy->items = host::io::drawList(document);
    repoint(copy->items, copy->nodes);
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
    const int bandCount = std::clamp(height / kMinBandRows, 1,
                                     std::max(1, host::io::parallelThreads(height)));
    const int rowsPer = (height + bandCount - 1) / bandCount;
    const double zoom = view.zoom * scale;
    const double pageW = static_cast<double>(art.page.width);
    const double pageH = static_cast<double>(art.page.height);
    host::io::runInParallel(bandCount, [&](int band) {
        const int top = band * rowsPer;
        const int rows = std::min(rowsPer, height - top);
        if (rows <= 0 || stale()) return;
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            image.scanLine(top), CAIRO_FORMAT_RGB24, width, rows,
            static_cast<int>(image.bytesPerLine()));
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, kPasteboard.redF(), kPasteboard.greenF(), kPasteboard.blueF());
        cairo_paint(cr);
        // Artwork points (y up) onto this band's pixels.
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, zoom, 0.0, 0.0, -zoom,
                          width / 2.0 - static_cast<double>(view.center.h) * zoom,
                          height / 2.0 + static_cast<double>(view.center.v) * zoom - top);
        cairo_set_matrix(cr, &matrix);
        const double shadow = 3.0 / zoom * scale;
        cairo_set_source_rgb(cr, 0.27, 0.27, 0.27);
        cairo_rectangle(cr, shadow, -shadow, pageW, pageH);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_rectangle(cr, 0.0, 0.0, pageW, pageH);
        cairo_fill(cr);
        host::io::paintDrawList(cr, art.items);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    });
    return image;
}

}  // namespace sl::studio
