// Transparent layers for painting on several threads (the export's grouped bands, the
// canvas's runs), with all their pages mapped before the painting starts. A layer of new
// memory is otherwise mapped page by page as its painter first touches it, a page fault each,
// taken by a dozen threads at once; in a process that has only just started (every run of the
// tool) that cost more than painting in layers saved: a heavy page at 1224 x 1584 took 113 ms
// with faulting layers, 95 in bands without layers, 88 with the pages mapped at once.
#pragma once

#include "render/cairo_handles.h"

namespace sl::host {

// Where a surface's pixels come from, by what its painter does next.
enum class PixelMemory {
    // The heap: a painter that paints again and again (the canvas's frames) finds the memory
    // it gave back mapped already, and pays nothing more for it.
    Reused,
    // Large pixels mapped from the system in one call and given back as the surface goes: a
    // painting done once whose peak counts (the export's page and layers). From the heap,
    // each painting thread's arena kept the layers it had freed, resident, for itself alone.
    GivenBack,
};

// A transparent ARGB32 surface of `width` x `height` pixels; throws std::bad_alloc when there
// is no memory for it.
Surface makeLayer(int width, int height, PixelMemory memory = PixelMemory::Reused);

// The same for any image format, its pixels all zero: the export's page image, so that its
// bands too lie where they lie in every process.
Surface makeImage(cairo_format_t format, int width, int height,
                  PixelMemory memory = PixelMemory::Reused);

}  // namespace sl::host
