// Transparent layers for painting on several threads (the export's grouped bands, the
// canvas's runs), with all their pages mapped before the painting starts. A layer of new
// memory is otherwise mapped page by page as its painter first touches it, a page fault each,
// taken by a dozen threads at once; in a process that has only just started (every run of the
// tool) that cost more than painting in layers saved: a heavy page at 1224 x 1584 took 113 ms
// with faulting layers, 95 in bands without layers, 88 with the pages mapped at once. Large
// pixels are mapped from the system in one call and given back when their surface goes, so a
// finished layer's memory does not stay in the process (cairo_layer.cpp); small ones come from
// the heap.
#pragma once

#include "render/cairo_handles.h"

namespace sl::host {

// A transparent ARGB32 surface of `width` x `height` pixels; throws std::bad_alloc when there
// is no memory for it.
Surface makeLayer(int width, int height);

// The same for any image format, its pixels all zero: the export's page image, so that its
// bands too lie where they lie in every process.
Surface makeImage(cairo_format_t format, int width, int height);

}  // namespace sl::host
