// Paints a draw list (draw_list.h) into a cairo context whose user space is artwork points
// (y up) already: fills and strokes in sRGB with the SVG writer's colour conversion, group
// and object opacity, stroke widths, caps, joins and dashes. Items outside the context's clip
// are skipped. The outputs (raster images, PNG, PDF) set up the context: cairo_render.h.
#pragma once

#include <vector>

#include "core/document.h"
#include "io/draw_list.h"

typedef struct _cairo cairo_t;

namespace sl::host::io {

void paintDrawList(cairo_t* cr, const std::vector<DrawItem>& items);

// The document's art, bottom to top: paintDrawList of its drawList.
void drawArt(cairo_t* cr, const Document& document);

}  // namespace sl::host::io
