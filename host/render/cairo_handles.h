// Owning handles of cairo's surfaces and contexts, for the units that draw with cairo.
#pragma once

#include <cairo.h>

#include <memory>

namespace sl::host {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, CairoContextDeleter>;

}  // namespace sl::host
