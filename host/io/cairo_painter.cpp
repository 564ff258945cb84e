#include "io/cairo_painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "io/cairo_path_sink.h"
#include "io/path_trace.h"
#include "io/srgb.h"

namespace sl::host::io {

namespace {

void setColor(cairo_t* cr, const SLColor& color, double alpha) {
    const Srgb rgb = toSrgb(color);
    if (alpha >= 1.0) {
        cairo_set_source_rgb(cr, rgb.r, rgb.g, rgb.b);
    } else {
        cairo_set_source_rgba(cr, rgb.r, rgb.g, rgb.b, alpha);
    }
}

class CairoArtPainter {
public:
    CairoArtPainter(cairo_t* cr, PaintFidelity fidelity)
        : cr_(cr), exact_(fidelity == PaintFidelity::Exact) {
        cairo_clip_extents(cr_, &target_.left, &target_.bottom, &target_.right, &target_.top);
        target_.empty = false;
    }

    void paintAll(std::span<const DrawItem> items) {
        for (const DrawItem& item : items) {
            if (meets(item.extent, target_)) paint(item);
        }
    }

private:
    void tracePathOf(const DrawItem& item) {
        cairo_new_path(cr_);
        CairoPathSink sink{cr_};
        if (item.node->type == SL_ART_PATH) {
            tracePath(item.node->segments, item.node->closed, sink);
        } else {
            for (const ArtNode* part : item.parts) tracePath(part->segments, part->closed, sink);
        }
    }

    // Opacity applies to what is painted in between composited together: a group limited to
    // the item's own box (a page-sized group per object would cost a full composite each).
    void beginGroup(const Extent& extent) {
        cairo_save(cr_);
        // The clip goes on whole device pixels, which cairo handles as a plain rectangle.
        double xs[2] = {extent.left, extent.right}, ys[2] = {extent.bottom, extent.top};
        Extent device;  // y down
        for (double x : xs) {
            for (double y : ys) {
                double dx = x, dy = y;
                cairo_user_to_device(cr_, &dx, &dy);
                device.add(dx, dy);
            }
        }
        cairo_matrix_t matrix;
        cairo_get_matrix(cr_, &matrix);
        cairo_identity_matrix(cr_);
        cairo_new_path(cr_);
        const double left = std::floor(device.left), top = std::floor(device.bottom);
        cairo_rectangle(cr_, left, top, std::ceil(device.right) - left,
                        std::ceil(device.top) - top);
        cairo_clip(cr_);
        cairo_set_matrix(cr_, &matrix);
        cairo_push_group(cr_);
    }
    void endGroup(double opacity) {
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, opacity);
        cairo_restore(cr_);
    }

    void paint(const DrawItem& item) {
        const double opacity =
            std::clamp(static_cast<double>(item.node->opacity), 0.0, 1.0) * inherited_;
        if (opacity <= 0.0) return;
        if (item.node->type != SL_ART_GROUP) {
            paintPath(item, opacity);
            return;
        }
        if (opacity >= 1.0) {
            paintAll(item.children);
            return;
        }
        if (!exact_) {
            // A draft hands the group's opacity down to what it holds.
            const double outer = inherited_;
            inherited_ = opacity;
            paintAll(item.children);
            inherited_ = outer;
            return;
        }
        beginGroup(item.extent);
        paintAll(item.children);
        endGroup(opacity);
    }

    // Like SVG's opacity attribute, opacity applies to the fill and stroke composited
    // together, which needs a group only when both are shown.
    void paintPath(const DrawItem& item, double opacity) {
        const SLPathStyle& style = item.node->style;
        const bool fill = showsFill(style);
        const bool stroke = showsStroke(style);
        const bool grouped = exact_ && fill && stroke && opacity < 1.0;
        if (grouped) beginGroup(item.extent);
        tracePathOf(item);
        const double alpha = grouped ? 1.0 : opacity;
        if (fill) {
            cairo_set_fill_rule(
                cr_, style.evenOdd != 0 ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            setColor(cr_, style.fill.color, alpha);
            if (stroke) {
                cairo_fill_preserve(cr_);
            } else {
                cairo_fill(cr_);
            }
        }
        if (stroke) {
            setColor(cr_, style.stroke.color, alpha);
            setCairoStroke(cr_, style.stroke);
            cairo_stroke(cr_);
        }
        if (grouped) endGroup(opacity);
    }

    cairo_t* cr_;
    bool exact_;              // else a draft: no groups for opacity
    double inherited_ = 1.0;  // a draft's opacity of the groups around the item
    Extent target_;           // the part of the artwork the target shows
};

}  // namespace

void paintDrawList(cairo_t* cr, std::span<const DrawItem> items, PaintFidelity fidelity) {
    CairoArtPainter(cr, fidelity).paintAll(items);
}

void drawArt(cairo_t* cr, const Document& document) { paintDrawList(cr, drawList(document)); }

}  // namespace sl::host::io
