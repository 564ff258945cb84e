// The selection as the canvas shows it: each selected object (the outermost one where a group
// and its contents are both selected) outlined by its bounds, a dashed line just outside them
// so the art's own edges stay visible. Drawn by the UI thread over the frame, from rectangles
// measured when the document changes, never from the painting threads' copy of the art.
#pragma once

#include <QPainter>
#include <vector>

#include "canvas_frame.h"
#include "sl_sdk.h"

namespace sl::host {
class Document;
}

namespace sl::studio {

// Bounds (artwork points) of the outermost selected objects, in paint order. Past `limit`
// objects one rectangle around them all stands for them.
std::vector<SLRealRect> selectionBounds(const host::Document& document, size_t limit = 2000);

// Outlines `bounds` as seen through `view`.
void paintSelection(QPainter& painter, const std::vector<SLRealRect>& bounds,
                    const ViewGeometry& view);

// The outline's colour: the studio's teal.
inline constexpr QRgb kSelectionColour = 0xff00aa96;

}  // namespace sl::studio
