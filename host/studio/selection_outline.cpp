/*
 * Turns the document's selection flags into rectangles, and those rectangles into dashed outlines
 * on the canvas. selectionBounds walks the art tree and returns plain rectangles in artwork
 * points, so paintSelection needs no access to the document and can run for many frames on one
 * measurement. The view is applied only while painting, which keeps the measured bounds valid when
 * it changes.
 */
#include "selection_outline.h"

#include <QPen>
#include <algorithm>

#include "core/document.h"

namespace sl::studio {

namespace {

// Walks `first` and its following siblings depth first, appending to `out`. Only unselected art is
// descended into, so a selected group yields one rectangle and its selected children none.
void selectedUnder(const host::Document& document, SLArtHandle first,
                   std::vector<SLRealRect>& out) {
    for (SLArtHandle art = first; art != nullptr; art = document.sibling(art)) {
        const host::ArtNode* node = document.find(art);
        if (node == nullptr) continue;
        if ((node->userAttr & SL_ATTR_SELECTED) != 0) {
            SLRealRect bounds{};
            if (document.bounds(art, &bounds) == SL_ERR_NONE) out.push_back(bounds);
            continue;  // its contents go with it
        }
        selectedUnder(document, document.firstChild(art), out);
    }
}

}  // namespace

std::vector<SLRealRect> selectionBounds(const host::Document& document, size_t limit) {
    std::vector<SLRealRect> out;
    const std::vector<SLArtHandle> top = document.topLevel();
    if (!top.empty()) selectedUnder(document, top.front(), out);
    // Exactly `limit` rectangles are still returned one by one; with the default, 2001 collapse
    // into a single union.
    if (out.size() <= limit || out.empty()) return out;
    SLRealRect all = out.front();
    for (const SLRealRect& r : out) {
        all.left = std::min(all.left, r.left);
        all.right = std::max(all.right, r.right);
        all.bottom = std::min(all.bottom, r.bottom);
        all.top = std::max(all.top, r.top);
    }
    return {all};
}

void paintSelection(QPainter& painter, const std::vector<SLRealRect>& bounds,
                    const ViewGeometry& view) {
    if (bounds.empty()) return;
    painter.save();
    // toWidget already yields widget pixels, so a transform left on the painter would be applied
    // on top of it.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen{QColor::fromRgba(kSelectionColour)};
    pen.setWidth(1);
    pen.setDashPattern({4.0, 3.0});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    constexpr double kGap = 2.0;  // pixels between the art and the outline
    for (const SLRealRect& b : bounds) {
        // Artwork y grows upwards, so the larger y is the upper edge on screen.
        const QPointF topLeft = view.toWidget(static_cast<double>(std::min(b.left, b.right)),
                                              static_cast<double>(std::max(b.top, b.bottom)));
        const QPointF bottomRight = view.toWidget(static_cast<double>(std::max(b.left, b.right)),
                                                  static_cast<double>(std::min(b.top, b.bottom)));
        // Corners at 10 and 50 become 8 and 52; art without height still gets a box 4 pixels high.
        painter.drawRect(QRectF(topLeft, bottomRight).adjusted(-kGap, -kGap, kGap, kGap));
    }
    painter.restore();
}

}  // namespace sl::studio
