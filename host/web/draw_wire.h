// The document's art as the page paints it on a canvas: one flat list of numbers (cheap to
// hand from the worker to the page, no text to parse) and a small table of paint styles that
// the numbers refer to. Paint order, geometry and colours follow the draw list
// (render/draw_list.h) that the PNG painter uses, in artwork points (y up).
//
// Ops, each a code followed by its numbers:
//   1 style opacity      begin a path (or compound path) painted with styles[style]
//   2 x y                move to
//   3 x y                line to
//   4 x1 y1 x2 y2 x y    curve to
//   5                    close the sub-path
//   6                    paint the path begun last
//   7 opacity            begin a group (its opacity multiplies what it holds)
//   8                    end the group
// Styles: JSON list of {"fill": "#rrggbb" or null, "evenOdd", "stroke": "#rrggbb" or null,
// "width", "cap", "join", "miter", "dash": [...], "dashOffset"}.
#pragma once

#include <string>
#include <vector>

#include "core/document.h"

namespace sl::web {

// The codes, as the numbers they are in the list.
inline constexpr float kBeginPath = 1;
inline constexpr float kMoveTo = 2;
inline constexpr float kLineTo = 3;
inline constexpr float kCurveTo = 4;
inline constexpr float kClose = 5;
inline constexpr float kPaint = 6;
inline constexpr float kBeginGroup = 7;
inline constexpr float kEndGroup = 8;

struct DrawWire {
    std::vector<float> ops;
    std::string styles = "[]";  // JSON
    float pageWidth = 0;        // the document's page, in points
    float pageHeight = 0;
};

DrawWire drawWire(const host::Document& document);

}  // namespace sl::web
