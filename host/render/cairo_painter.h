// Paints a draw list (draw_list.h) into a cairo context whose user space is artwork points
// (y up) already: fills and strokes in sRGB with the SVG writer's colour conversion, group
// and object opacity, stroke widths, caps, joins and dashes. Items outside the context's clip
// are skipped. The outputs (raster images, PNG, PDF) set up the context: cairo_render.h.
#pragma once

#include <span>
#include <vector>

#include "core/document.h"
#include "render/draw_list.h"

typedef struct _cairo cairo_t;

namespace sl::host {

// Exact paints translucent art as SVG composites it: a translucent object's fill and stroke,
// and a translucent group's contents, are composited together, through a group surface. Draft
// paints each fill and stroke alone with the product of the opacities: no surface per object,
// different only where translucent parts overlap; and it paints consecutive paths of one
// paint that lie apart (mirrored copies) as one path, the same pixels for a third of the work.
// For quick pictures replaced moments later.
enum class PaintFidelity { Exact, Draft };

// `items` may be any consecutive part of a draw list: painting a list part by part, in order,
// into the same target paints the whole list.
void paintDrawList(cairo_t* cr, std::span<const DrawItem> items,
                   PaintFidelity fidelity = PaintFidelity::Exact);

// The document's art, bottom to top: paintDrawList of its drawList.
void drawArt(cairo_t* cr, const Document& document);

}  // namespace sl::host
