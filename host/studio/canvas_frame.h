// One picture of the canvas: the document's drawable art copied out of the document, the view
// it is drawn for, and the painting of it into an image. A frame owns everything it paints,
// so a worker thread can paint it while the plug-in keeps changing the document on the UI
// thread.
#pragma once

#include <QImage>
#include <QTransform>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/document.h"
#include "render/draw_list.h"

namespace sl::studio {

// The document's drawable art as plain values: the draw list with its nodes copied, cut into
// runs of consecutive items of about equal cost (anchors, and a fixed cost per item), one per
// painting thread.
struct ArtCopy {
    std::deque<host::ArtNode> nodes;                    // what the draw list's items point at
    std::vector<std::vector<host::DrawItem>> runs;  // in paint order
    host::PageSize page;
    size_t items() const;
};

// Copies what `document` draws now (on the thread that owns the document), in `runs` runs.
std::shared_ptr<const ArtCopy> copyArt(const host::Document& document, int runs);

// Document view 0 as the canvas shows it: the artwork point at the widget's centre, pixels
// per point, and the widget's size in pixels.
struct ViewGeometry {
    SLRealPoint center{};
    double zoom = 1.0;
    int width = 1;
    int height = 1;

    bool operator==(const ViewGeometry& o) const {
        return center.h == o.center.h && center.v == o.center.v && zoom == o.zoom &&
               width == o.width && height == o.height;
    }
    // Artwork point -> widget pixel (y down), and back.
    QPointF toWidget(double x, double y) const;
    QPointF toArtwork(QPointF widget) const;
    // How an image drawn for this view maps onto `now`'s widget pixels (identity when equal).
    QTransform onto(const ViewGeometry& now) const;
};

// Paints `art` as seen through `view` at `scale` times the widget's pixels (1: full quality;
// less while values change, then as a draft: coarser curves, no antialiasing, translucent
// art without group surfaces, render/cairo_painter.h): the pasteboard, the page's shadow
// and paper, then the art. Each run of the art is painted on a thread of its own into a
// transparent layer, and the layers are composited over the paper in paint order (the "over"
// operator is associative, so this is the picture one painter would make). Long lines cross
// the whole canvas, so dividing the art, not the image, is what divides the work. `stale()`
// is asked between the steps; a stale frame stops early and must not be shown.
QImage paintFrame(const ArtCopy& art, const ViewGeometry& view, double scale,
                  const std::function<bool()>& stale);

}  // namespace sl::studio
