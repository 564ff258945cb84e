#include "canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/document.h"
#include "io/cairo_render.h"

namespace sl::studio {

Canvas::Canvas(const host::Document& document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName("canvas");
    setMinimumSize(200, 200);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::invalidate() {
    stale_ = true;
    update();
}

double Canvas::scale() const {
    const host::PageSize page = document_.page();
    const double w = std::max(width() - 2 * kMargin, 1);
    const double h = std::max(height() - 2 * kMargin, 1);
    return std::max(std::min(w / static_cast<double>(page.width),
                             h / static_cast<double>(page.height)),
                    1e-3);
}

QRectF Canvas::pageRect() const {
    const host::PageSize page = document_.page();
    const double s = scale();
    const double w = static_cast<double>(page.width) * s;
    const double h = static_cast<double>(page.height) * s;
    return QRectF((width() - w) / 2.0, (height() - h) / 2.0, w, h);
}

SLRealPoint Canvas::toArtwork(QPointF position) const {
    const QRectF page = pageRect();
    const double s = scale();
    const double pageHeight = static_cast<double>(document_.page().height);
    return SLRealPoint{static_cast<SLReal>((position.x() - page.left()) / s),
                       static_cast<SLReal>(pageHeight - (position.y() - page.top()) / s)};
}

std::optional<SLPoint> Canvas::toView(QPointF position) const {
    if (document_.views().empty()) return std::nullopt;
    return document_.artworkToView(0, toArtwork(position));
}

const QImage& Canvas::picture() {
    const QRectF page = pageRect();
    const int w = std::max(static_cast<int>(std::lround(page.width())), 1);
    const int h = std::max(static_cast<int>(std::lround(page.height())), 1);
    if (!stale_ && picture_.width() == w && picture_.height() == h) return picture_;
    stale_ = false;
    ++renders_;
    auto image = host::io::renderImage(document_, host::io::PixelSize{w, h});
    if (!image) {
        picture_ = QImage(w, h, QImage::Format_RGB32);
        picture_.fill(Qt::white);
        return picture_;
    }
    const host::io::RasterImage& raster = image.value();
    picture_ = QImage(raster.width, raster.height, QImage::Format_RGB32);
    for (int y = 0; y < raster.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        for (int x = 0; x < raster.width; ++x) line[x] = 0xff000000u | raster.at(x, y);
    }
    return picture_;
}

void Canvas::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x6e, 0x6e, 0x6e));
    const QRectF page = pageRect();
    painter.fillRect(page.translated(3, 3), QColor(0, 0, 0, 90));  // drop shadow
    painter.drawImage(page.topLeft(), picture());
    painter.setPen(QColor(0x30, 0x30, 0x30));
    painter.drawRect(page.adjusted(-0.5, -0.5, 0.5, 0.5));
}

void Canvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    stale_ = true;
}

}  // namespace sl::studio
