/*
 * Shows one document on screen and turns wheel, mouse and key input into moves of its first view.
 * The view's centre and zoom live in the document, not here: each move goes through setView(),
 * which writes them there, and followView() then compares the result with lastView_ to decide
 * whether a frame is needed. Art travels from copyArt() through request() to the renderer, and
 * comes back as an image in showFrame(). Until then paintEvent() maps the last image from the view
 * it was painted for onto the current one. The document must have a view before a Canvas is built,
 * since view() reads the front one.
 */
#include "canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/document.h"
#include "platform/thread_policy.h"

namespace sl::studio {

namespace {

constexpr double kZoomStep = 1.25;   // one Ctrl+plus, or one wheel notch with Ctrl
constexpr double kScrollStep = 0.5;  // pixels per eighth of a degree of wheel turn

}  // namespace

Canvas::Canvas(host::Document& document, QWidget* parent) : QWidget(parent), document_(document) {
    setObjectName("canvas");
    setMinimumSize(200, 200);
    // Qt no longer clears the widget before paintEvent(), which must therefore cover every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::WheelFocus);
    connect(&renderer_, &CanvasRenderer::painted, this, &Canvas::showFrame);
    // Seeded here so that a followView() before any change finds nothing to do.
    lastView_ = view();
}

// One run of the art per thread that paints it: as many as the process may use, one for a
// small picture (thread_policy.h).
int Canvas::paintingRuns() const {
    return host::paintingThreads(16, std::max(width(), 1), std::max(height(), 1),
                                     document_.artCount());
}

ViewGeometry Canvas::view() const {
    const host::View& v = document_.views().front();
    return ViewGeometry{v.center, static_cast<double>(v.zoom), std::max(width(), 1),
                        std::max(height(), 1)};
}

double Canvas::zoom() const { return static_cast<double>(document_.views().front().zoom); }

// The old copy is held in `old` until the request for the new one is out, then handed to the
// renderer instead of being let go here.
void Canvas::invalidate() {
    std::shared_ptr<const ArtCopy> old = std::move(art_);
    art_ = copyArt(document_, paintingRuns());
    selection_ = selectionBounds(document_);
    request(true);
    renderer_.discard(std::move(old));
}

void Canvas::request(bool reducedFirst) {
    // A view change may come before the first invalidate(). Later ones reuse the copy, so
    // scrolling and zooming do not copy the art again.
    if (!art_) art_ = copyArt(document_, paintingRuns());
    renderer_.request(art_, view(), reducedFirst);
    update();
}

void Canvas::showFrame(const QImage& image, const ViewGeometry& view, double scale,
                       quint64 serial) {
    // Frames may only get newer or sharper. With serial 7 shown at scale 0.5, serial 7 at 1.0 is
    // taken; after that, serial 6, or 7 at 0.5 again, is dropped.
    if (serial < shownSerial_ || (serial == shownSerial_ && scale <= shownScale_)) return;
    image_ = image;
    imageView_ = view;
    shownSerial_ = serial;
    shownScale_ = scale;
    repaint();  // now, not at the next idle moment: this is the frame the user waits for
    emit frameShown(scale >= 1.0);
}

void Canvas::followView() {
    if (view() == lastView_) return;
    viewMoved();
}

void Canvas::viewMoved() {
    // Recorded before the signal, so a slot that calls followView() returns at once instead of
    // coming back here.
    lastView_ = view();
    request(true);
    emit viewChanged();
}

void Canvas::setView(SLRealPoint center, double zoom) {
    (void)document_.setViewZoom(0, static_cast<SLReal>(std::clamp(zoom, kMinZoom, kMaxZoom)));
    (void)document_.setViewCenter(0, center);
    followView();
}

void Canvas::setZoom(double zoom, std::optional<QPointF> anchor) {
    const ViewGeometry before = view();
    // Clamped before the centre is worked out from it; otherwise the anchor would drift when the
    // zoom is at a limit.
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    const QPointF at = anchor.value_or(QPointF(before.width / 2.0, before.height / 2.0));
    // The artwork point under `at` stays under it.
    const QPointF fixed = before.toArtwork(at);
    // In a widget 800 wide, centred on x = 100 at zoom 1, the pixel 600 shows x = 300. At zoom 2
    // the centre becomes 300 - 200 / 2 = 200, and 300 is again at pixel 600. The y line adds
    // instead, because artwork y points up.
    const double cx = fixed.x() - (at.x() - before.width / 2.0) / zoom;
    const double cy = fixed.y() + (at.y() - before.height / 2.0) / zoom;
    setView(SLRealPoint{static_cast<SLReal>(cx), static_cast<SLReal>(cy)}, zoom);
}

void Canvas::zoomIn() { setZoom(zoom() * kZoomStep); }
void Canvas::zoomOut() { setZoom(zoom() / kZoomStep); }
void Canvas::actualSize() { setZoom(1.0); }

void Canvas::fitPage() {
    const host::PageSize page = document_.page();
    // At least 1, so a widget smaller than its margins still gives a positive zoom.
    const double w = std::max(width() - 2 * kMargin, 1);
    const double h = std::max(height() - 2 * kMargin, 1);
    // The tighter side decides: a 612 x 792 page in a 640 x 800 widget gets min(608 / 612, 768 /
    // 792), about 0.97.
    const double fit =
        std::min(w / static_cast<double>(page.width), h / static_cast<double>(page.height));
    setView(SLRealPoint{page.width / 2, page.height / 2}, fit);
}

void Canvas::scrollBy(QPointF pixels) {
    const ViewGeometry v = view();
    setView(SLRealPoint{static_cast<SLReal>(static_cast<double>(v.center.h) + pixels.x() / v.zoom),
                        static_cast<SLReal>(static_cast<double>(v.center.v) - pixels.y() / v.zoom)},
            v.zoom);
}

QRectF Canvas::pageRect() const {
    const host::PageSize page = document_.page();
    const ViewGeometry v = view();
    const QPointF topLeft = v.toWidget(0.0, static_cast<double>(page.height));
    const QPointF bottomRight = v.toWidget(static_cast<double>(page.width), 0.0);
    return QRectF(topLeft, bottomRight);
}

SLRealPoint Canvas::toArtwork(QPointF position) const {
    const QPointF a = view().toArtwork(position);
    return SLRealPoint{static_cast<SLReal>(a.x()), static_cast<SLReal>(a.y())};
}

std::optional<SLPoint> Canvas::toView(QPointF position) const {
    if (document_.views().empty()) return std::nullopt;
    return SLPoint{static_cast<int32_t>(std::lround(position.x())),
                   static_cast<int32_t>(std::lround(position.y()))};
}

void Canvas::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const ViewGeometry now = view();
    // A frame painted for this very view covers the widget, so the fill is skipped. The grey
    // equals kPasteboard in canvas_frame.cpp, so uncovered edges look like more pasteboard.
    if (image_.isNull() || !(imageView_ == now)) painter.fillRect(rect(), QColor(0x6e, 0x6e, 0x6e));
    if (!image_.isNull()) {
        // The last frame, stretched from its scale and moved from its view onto this one. A
        // reduced frame's pixels are enlarged unfiltered: filtering would cost the UI thread
        // several times as much, for a picture the full one replaces moments later.
        painter.setTransform(imageView_.onto(now));
        painter.drawImage(QRectF(0, 0, imageView_.width, imageView_.height), image_);
    }
    // The paper's edge and shadow are in the frame, under the art, as in print.
    paintSelection(painter, selection_, now);
}

void Canvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    (void)document_.setViewSize(0, std::max(width(), 1), std::max(height(), 1));
    // Only the first fit is automatic, here or in showEvent(), whichever comes first with the
    // widget visible; later resizes keep zoom and centre.
    if (!fitted_ && isVisible()) {
        fitted_ = true;
        fitPage();
    }
    viewMoved();
}

void Canvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!fitted_) {
        fitted_ = true;
        (void)document_.setViewSize(0, std::max(width(), 1), std::max(height(), 1));
        fitPage();
    }
}

void Canvas::wheelEvent(QWheelEvent* event) {
    const QPoint turn = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Qt reports 120 for one notch; a finer wheel's 60 zooms by the square root of 1.25, so
        // two such steps equal one notch.
        const double notches = turn.y() / 120.0;
        setZoom(zoom() * std::pow(kZoomStep, notches), event->position());
    } else if (event->modifiers() & Qt::ShiftModifier) {
        scrollBy(QPointF(-turn.y() * kScrollStep, 0));
    } else {
        scrollBy(QPointF(-turn.x() * kScrollStep, -turn.y() * kScrollStep));
    }
    event->accept();
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_)) {
        panFrom_ = event->position();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    if (!panFrom_) return QWidget::mouseMoveEvent(event);
    const QPointF moved = event->position() - *panFrom_;
    // Moved along with the pointer, so each event scrolls by its own step, not by the whole drag
    // again.
    panFrom_ = event->position();
    scrollBy(-moved);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!panFrom_) return QWidget::mouseReleaseEvent(event);
    panFrom_.reset();
    unsetCursor();
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    // A held key repeats both presses and releases; counting the repeats would clear spaceHeld_
    // while Space is still down.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = true;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Canvas::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = false;
        // A drag outlasts Space, and keeps its closed hand until the mouse button is released.
        if (!panFrom_) unsetCursor();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

}  // namespace sl::studio
