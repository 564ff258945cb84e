// The sink through which tracePath (path_trace.h) builds a path in a cairo context: the
// painter's and the stroke benchmark's, so both draw the very same path. Borrows the context.
#pragma once

#include <cairo.h>

namespace sl::host::io {

struct CairoPathSink {
    cairo_t* cr;
    void moveTo(float x, float y) { cairo_move_to(cr, x, y); }
    void lineTo(float x, float y) { cairo_line_to(cr, x, y); }
    void curveTo(float x1, float y1, float x2, float y2, float x, float y) {
        cairo_curve_to(cr, x1, y1, x2, y2, x, y);
    }
    void close() { cairo_close_path(cr); }
};

}  // namespace sl::host::io
