// Transparent layers for painting on several threads (the export's grouped bands, the
// canvas's runs). Their memory is mapped with all its pages at once where the system can:
// a layer is new memory that its painter then touches page by page, and in a process that has
// only just started (every run of the tool) a page fault for each of those pages, taken by a
// dozen threads at once, cost more than painting in layers saved (a heavy page at 1224 x
// 1584: 113 ms with faulted layers, 88 with mapped ones, 95 in bands without layers).
#pragma once

#include "io/cairo_handles.h"

namespace sl::host::io {

// A transparent ARGB32 surface of `width` x `height` pixels; throws std::bad_alloc when there
// is no memory for it.
Surface makeLayer(int width, int height);

}  // namespace sl::host::io
