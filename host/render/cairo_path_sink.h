// A path and its stroke as cairo draws them: the sink through which tracePath (path_trace.h)
// builds a path in a cairo context, and the stroke style set on it. The painter and the stroke
// benchmark both use them, so both draw the very same strokes. Both borrow the context.
#pragma once

#include <cairo.h>

#include "sl_types.h"

namespace sl::host {

struct CairoPathSink {
    cairo_t* cr;
    void moveTo(float x, float y) { cairo_move_to(cr, x, y); }
    void lineTo(float x, float y) { cairo_line_to(cr, x, y); }
    void curveTo(float x1, float y1, float x2, float y2, float x, float y) {
        cairo_curve_to(cr, x1, y1, x2, y2, x, y);
    }
    void close() { cairo_close_path(cr); }
};

inline void setCairoStroke(cairo_t* cr, const SLStrokeStyle& stroke) {
    cairo_set_line_width(cr, stroke.width);
    cairo_set_line_cap(cr, stroke.cap == SL_CAP_ROUND    ? CAIRO_LINE_CAP_ROUND
                           : stroke.cap == SL_CAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                         : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, stroke.join == SL_JOIN_ROUND   ? CAIRO_LINE_JOIN_ROUND
                            : stroke.join == SL_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                           : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr,
                          stroke.miterLimit < 1.0f ? 1.0 : static_cast<double>(stroke.miterLimit));
    double dashes[SL_DASH_MAX];
    int count = 0;
    double total = 0.0;
    if (stroke.dash.count > 0 && stroke.dash.count <= SL_DASH_MAX) {
        for (int i = 0; i < stroke.dash.count; ++i) {
            dashes[i] =
                stroke.dash.array[i] < 0.0f ? 0.0 : static_cast<double>(stroke.dash.array[i]);
            total += dashes[i];
        }
        count = stroke.dash.count;
    }
    if (total > 0.0) {
        cairo_set_dash(cr, dashes, count, stroke.dash.offset);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0.0);
    }
}

}  // namespace sl::host
