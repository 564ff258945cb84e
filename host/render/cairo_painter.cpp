#include "render/cairo_painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "render/cairo_path_sink.h"
#include "core/path_trace.h"
#include "core/srgb.h"

namespace sl::host {

namespace {

void setColour(cairo_t* cr, const SLColour& colour, double alpha) {
    const Srgb rgb = toSrgb(colour);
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
        for (size_t i = 0; i < items.size(); ++i) {
            if (!meets(items[i].extent, target_)) continue;
            const size_t alike = exact_ ? 1 : paintedAlike(items, i);
            if (alike > 1) {
                paintTogether(items.subspan(i, alike));
                i += alike - 1;
            } else {
                paint(items[i]);
            }
        }
    }

private:
    // A draft paints consecutive paths of one paint and opacity that lie apart (the mirrored
    // copies of a shape, above all) as one path: a third of the fills and strokes for the
    // heavy documents, each of which costs cairo far more than its pixels at a draft's size.
    // Apart (their painted extents do not meet), no pixel is painted by two of them, so the
    // picture is the one they make one by one.
    static constexpr size_t kMostTogether = 8;

    static bool isPath(const DrawItem& item) {
        return item.node->type == SL_ART_PATH || item.node->type == SL_ART_COMPOUND_PATH;
    }

    // How many items from `first` on can be painted as one (1: only the first).
    static size_t paintedAlike(std::span<const DrawItem> items, size_t first) {
        const DrawItem& lead = items[first];
        if (!isPath(lead)) return 1;
        size_t end = first + 1;
        for (; end < items.size() && end - first < kMostTogether; ++end) {
            const DrawItem& next = items[end];
            if (!isPath(next) || next.node->opacity != lead.node->opacity ||
                next.node->strokeSpace != lead.node->strokeSpace ||
                !samePaint(next.node->style, lead.node->style))
                break;
            bool apart = true;
            for (size_t k = first; k < end && apart; ++k)
                apart = !meets(items[k].extent, next.extent);
            if (!apart) break;
        }
        return end - first;
    }

    static bool sameColour(const SLColour& a, const SLColour& b) {
        const Srgb x = toSrgb(a), y = toSrgb(b);
        return x.r == y.r && x.g == y.g && x.b == y.b;
    }

    static bool samePaint(const SLPathStyle& a, const SLPathStyle& b) {
        const bool fill = showsFill(a), stroke = showsStroke(a);
        if (fill != showsFill(b) || stroke != showsStroke(b)) return false;
        if (fill &&
            ((a.evenOdd != 0) != (b.evenOdd != 0) || !sameColour(a.fill.colour, b.fill.colour)))
            return false;
        if (!stroke) return true;
        const SLStrokeStyle &x = a.stroke, &y = b.stroke;
        if (!sameColour(x.colour, y.colour) || x.width != y.width || x.cap != y.cap ||
            x.join != y.join || x.miterLimit != y.miterLimit || x.dash.count != y.dash.count ||
            x.dash.offset != y.dash.offset)
            return false;
        for (int i = 0; i < x.dash.count && i < SL_DASH_MAX; ++i)
            if (x.dash.array[i] != y.dash.array[i]) return false;
        return true;
    }

    void paintTogether(std::span<const DrawItem> items) {
        const double opacity =
            std::clamp(static_cast<double>(items.front().node->opacity), 0.0, 1.0) * inherited_;
        if (opacity <= 0.0) return;
        cairo_new_path(cr_);
        for (const DrawItem& item : items) appendPathOf(item);
        fillAndStroke(*items.front().node, opacity);
    }

    void tracePathOf(const DrawItem& item) {
        cairo_new_path(cr_);
        appendPathOf(item);
    }
    void appendPathOf(const DrawItem& item) {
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
        fillAndStroke(*item.node, grouped ? 1.0 : opacity);
        if (grouped) endGroup(opacity);
    }

    // Fills and strokes the current path, its colours at `alpha`.
    void fillAndStroke(const ArtNode& node, double alpha) {
        const SLPathStyle& style = node.style;
        const bool fill = showsFill(style);
        const bool stroke = showsStroke(style);
        if (fill) {
            cairo_set_fill_rule(
                cr_, style.evenOdd != 0 ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            setColour(cr_, style.fill.colour, alpha);
            if (stroke) {
                cairo_fill_preserve(cr_);
            } else {
                cairo_fill(cr_);
            }
        }
        if (stroke) {
            setColour(cr_, style.stroke.colour, alpha);
            if (strokedInOwnSpace(node)) {
                // The path is already in device space; the pen (width, dashes) is taken in
                // the space the transformation at stroke time gives.
                cairo_save(cr_);
                const auto& m = node.strokeSpace;
                cairo_matrix_t space;
                cairo_matrix_init(&space, m[0], m[1], m[2], m[3], 0.0, 0.0);
                cairo_transform(cr_, &space);
                setCairoStroke(cr_, style.stroke);
                cairo_stroke(cr_);
                cairo_restore(cr_);
            } else {
                setCairoStroke(cr_, style.stroke);
                cairo_stroke(cr_);
            }
        }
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

}  // namespace sl::host
