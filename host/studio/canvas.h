// The studio's view of the document: the canvas is document view 0. Its size is the view's
// size, its centre shows the view's centre point and its zoom is the view's zoom, so whatever
// sets the view (the plug-in's zoom field, the wheel, the keys) moves the canvas, and the
// plug-in's view points (drag-adjust) are the canvas's pixels.
//
// Pictures come from a CanvasRenderer on a worker thread: a change of the document copies its
// art and asks for a frame (reduced scale first, then full quality); until the new frame
// arrives the last one is shown, moved and scaled to the current view.
//
// Navigation as in vector editors: the wheel scrolls (Shift+wheel sideways), Ctrl+wheel zooms
// about the pointer, the middle button (or Space with the left button) drags the view;
// zoomIn/zoomOut/fitPage/actualSize are the View menu's.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <optional>

#include "canvas_frame.h"
#include "canvas_renderer.h"
#include "selection_outline.h"
#include "sl_sdk.h"

namespace sl::host {
class Document;
}

namespace sl::studio {

class Canvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMargin = 16;  // pixels around the page when it is fitted
    static constexpr double kMinZoom = 0.01;
    static constexpr double kMaxZoom = 64.0;

    explicit Canvas(host::Document& document, QWidget* parent = nullptr);

    // The document changed: copy its art and paint it anew (reduced first).
    void invalidate();
    // View 0 may have been changed by someone else (the plug-in): follow it.
    void followView();

    // ---- the view -----------------------------------------------------------------------
    double zoom() const;  // pixels per point
    // Sets the zoom (clamped to kMinZoom..kMaxZoom), keeping the artwork point under
    // `anchor` (widget pixels) in place; without an anchor, the centre.
    void setZoom(double zoom, std::optional<QPointF> anchor = std::nullopt);
    void zoomIn();
    void zoomOut();
    void fitPage();                 // the whole page with kMargin around it
    void actualSize();              // 100 %: one pixel per point
    void scrollBy(QPointF pixels);  // the view moves by that many pixels
    ViewGeometry view() const;

    // Where the page lies in the widget.
    QRectF pageRect() const;
    // Widget position -> artwork point (y up), and on to pixels of document view 0 (empty
    // when the document has no view).
    SLRealPoint toArtwork(QPointF position) const;
    std::optional<SLPoint> toView(QPointF position) const;

    // ---- what is shown (tests and benchmarks) ------------------------------------------------
    // Serial of the last request, and of the frame last shown with its scale.
    uint64_t requested() const { return renderer_.latest(); }
    uint64_t shownSerial() const { return shownSerial_; }
    double shownScale() const { return shownScale_; }
    const QImage& shownImage() const { return image_; }
    // The selection's outlines as last measured (artwork points).
    const std::vector<SLRealRect>& selectionOutlines() const { return selection_; }

    QSize sizeHint() const override { return {640, 800}; }

signals:
    // The zoom or centre of view 0 changed.
    void viewChanged();
    // A frame was shown: `full` when at full quality.
    void frameShown(bool full);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void setView(SLRealPoint center, double zoom);
    void viewMoved();  // repaint with the old frame now, a new one soon
    void request(bool reducedFirst);
    int paintingRuns() const;  // runs of the art copy, one per painting thread
    void showFrame(const QImage& image, const ViewGeometry& view, double scale, quint64 serial);

    host::Document& document_;
    CanvasRenderer renderer_;
    std::shared_ptr<const ArtCopy> art_;
    QImage image_;
    ViewGeometry imageView_;
    uint64_t shownSerial_ = 0;
    double shownScale_ = 0.0;
    ViewGeometry lastView_;
    bool fitted_ = false;  // the page was fitted once the widget had its size
    std::vector<SLRealRect> selection_;  // selection_outline.h, measured at invalidate()
    std::optional<QPointF> panFrom_;
    bool spaceHeld_ = false;
};

}  // namespace sl::studio
