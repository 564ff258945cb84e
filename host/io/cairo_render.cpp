#include "io/cairo_render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "io/atomic_file.h"
#include "io/path_trace.h"
#include "io/srgb.h"

namespace sl::host::io {

namespace {

constexpr int kMaxPixels = 32767;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

struct CairoPathSink {
    cairo_t* cr;
    void moveTo(float x, float y) { cairo_move_to(cr, x, y); }
    void lineTo(float x, float y) { cairo_line_to(cr, x, y); }
    void curveTo(float x1, float y1, float x2, float y2, float x, float y) {
        cairo_curve_to(cr, x1, y1, x2, y2, x, y);
    }
    void close() { cairo_close_path(cr); }
};

void setColor(cairo_t* cr, const SLColor& color, double alpha) {
    const Srgb rgb = toSrgb(color);
    if (alpha >= 1.0) {
        cairo_set_source_rgb(cr, rgb.r, rgb.g, rgb.b);
    } else {
        cairo_set_source_rgba(cr, rgb.r, rgb.g, rgb.b, alpha);
    }
}

void setStroke(cairo_t* cr, const SLStrokeStyle& stroke) {
    cairo_set_line_width(cr, stroke.width);
    cairo_set_line_cap(cr, stroke.cap == SL_CAP_ROUND    ? CAIRO_LINE_CAP_ROUND
                           : stroke.cap == SL_CAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                         : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, stroke.join == SL_JOIN_ROUND   ? CAIRO_LINE_JOIN_ROUND
                            : stroke.join == SL_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                           : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, stroke.miterLimit < 1.0f ? 1.0 : static_cast<double>(stroke.miterLimit));
    double dashes[SL_DASH_MAX];
    int count = 0;
    double total = 0.0;
    if (stroke.dash.count > 0 && stroke.dash.count <= SL_DASH_MAX) {
        for (int i = 0; i < stroke.dash.count; ++i) {
            dashes[i] = stroke.dash.array[i] < 0.0f ? 0.0 : static_cast<double>(stroke.dash.array[i]);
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

class CairoArtPainter {
public:
    CairoArtPainter(cairo_t* cr, const Document& document) : cr_(cr), document_(document) {}

    void paintSiblings(SLArtHandle first) {
        for (SLArtHandle art = first; art != nullptr; art = document_.sibling(art)) paint(art);
    }

private:
    void paint(SLArtHandle art) {
        const ArtNode* node = document_.find(art);
        if (node == nullptr || (node->userAttr & SL_ATTR_HIDDEN) != 0) return;
        const double opacity = std::clamp(static_cast<double>(node->opacity), 0.0, 1.0);
        switch (node->type) {
            case SL_ART_GROUP:
                if (opacity >= 1.0) {
                    paintSiblings(document_.firstChild(art));
                } else {
                    // Group opacity applies to the children composited together, within the
                    // children's extent.
                    double extent[4] = {0, 0, 0, 0};
                    bool any = false;
                    unionExtents(document_.firstChild(art), extent, any);
                    if (!any) return;
                    cairo_save(cr_);
                    cairo_new_path(cr_);
                    cairo_rectangle(cr_, extent[0], extent[1], extent[2] - extent[0],
                                    extent[3] - extent[1]);
                    cairo_clip(cr_);
                    cairo_push_group(cr_);
                    paintSiblings(document_.firstChild(art));
                    cairo_pop_group_to_source(cr_);
                    cairo_paint_with_alpha(cr_, opacity);
                    cairo_restore(cr_);
                }
                return;
            case SL_ART_PATH:
                if (node->segments.empty()) return;
                cairo_new_path(cr_);
                {
                    CairoPathSink sink{cr_};
                    tracePath(node->segments, node->closed, sink);
                }
                break;
            case SL_ART_COMPOUND_PATH: {
                cairo_new_path(cr_);
                CairoPathSink sink{cr_};
                for (SLArtHandle child = document_.firstChild(art); child != nullptr;
                     child = document_.sibling(child)) {
                    const ArtNode* part = document_.find(child);
                    if (part != nullptr && part->type == SL_ART_PATH) {
                        tracePath(part->segments, part->closed, sink);
                    }
                }
                break;
            }
            default:
                return;
        }
        paintPath(node->style, opacity);
    }

    // Grows `extent` (x1, y1, x2, y2 in user space) by what the art from `first` on paints.
    void unionExtents(SLArtHandle first, double* extent, bool& any) {
        for (SLArtHandle art = first; art != nullptr; art = document_.sibling(art)) {
            const ArtNode* node = document_.find(art);
            if (node == nullptr || (node->userAttr & SL_ATTR_HIDDEN) != 0) continue;
            if (node->type == SL_ART_GROUP) {
                unionExtents(document_.firstChild(art), extent, any);
                continue;
            }
            cairo_new_path(cr_);
            CairoPathSink sink{cr_};
            if (node->type == SL_ART_PATH) {
                tracePath(node->segments, node->closed, sink);
            } else if (node->type == SL_ART_COMPOUND_PATH) {
                for (SLArtHandle child = document_.firstChild(art); child != nullptr;
                     child = document_.sibling(child)) {
                    const ArtNode* part = document_.find(child);
                    if (part != nullptr && part->type == SL_ART_PATH) {
                        tracePath(part->segments, part->closed, sink);
                    }
                }
            } else {
                continue;
            }
            double box[4] = {0, 0, 0, 0};
            if (showsStroke(node->style)) {
                setStroke(cr_, node->style.stroke);
                cairo_stroke_extents(cr_, &box[0], &box[1], &box[2], &box[3]);
            } else if (showsFill(node->style)) {
                cairo_path_extents(cr_, &box[0], &box[1], &box[2], &box[3]);
            } else {
                continue;
            }
            cairo_new_path(cr_);
            if (!any) {
                std::copy(box, box + 4, extent);
                any = true;
            } else {
                extent[0] = std::min(extent[0], box[0]);
                extent[1] = std::min(extent[1], box[1]);
                extent[2] = std::max(extent[2], box[2]);
                extent[3] = std::max(extent[3], box[3]);
            }
        }
    }

    // The current path with the style; like SVG's opacity attribute, opacity applies to the
    // fill and stroke composited together, which needs a group only when both are shown.
    void paintPath(const SLPathStyle& style, double opacity) {
        const bool fill = showsFill(style);
        const bool stroke = showsStroke(style);
        if ((!fill && !stroke) || opacity <= 0.0) {
            cairo_new_path(cr_);
            return;
        }
        const bool grouped = fill && stroke && opacity < 1.0;
        if (grouped) {
            // Only the object's own extent goes through the group: a page-sized group per
            // object would cost a full-surface composite each time.
            setStroke(cr_, style.stroke);
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            cairo_stroke_extents(cr_, &x1, &y1, &x2, &y2);
            cairo_path_t* path = cairo_copy_path(cr_);
            cairo_save(cr_);
            cairo_new_path(cr_);
            cairo_rectangle(cr_, x1, y1, x2 - x1, y2 - y1);
            cairo_clip(cr_);
            cairo_push_group(cr_);
            cairo_append_path(cr_, path);
            cairo_path_destroy(path);
        }
        const double alpha = grouped ? 1.0 : opacity;
        if (fill) {
            cairo_set_fill_rule(cr_, style.evenOdd != 0 ? CAIRO_FILL_RULE_EVEN_ODD
                                                         : CAIRO_FILL_RULE_WINDING);
            setColor(cr_, style.fill.color, alpha);
            if (stroke) {
                cairo_fill_preserve(cr_);
            } else {
                cairo_fill(cr_);
            }
        }
        if (stroke) {
            setColor(cr_, style.stroke.color, alpha);
            setStroke(cr_, style.stroke);
            cairo_stroke(cr_);
        }
        if (grouped) {
            cairo_pop_group_to_source(cr_);
            cairo_paint_with_alpha(cr_, opacity);
            cairo_restore(cr_);
        }
    }

    cairo_t* cr_;
    const Document& document_;
};

// Page points (y up) onto a target of `width` x `height` units (y down).
void setPageTransform(cairo_t* cr, const PageSize& page, double width, double height) {
    const double sx = width / static_cast<double>(page.width);
    const double sy = height / static_cast<double>(page.height);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, sx, 0.0, 0.0, -sy, 0.0, height);
    cairo_set_matrix(cr, &matrix);
}

void paintPage(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

std::string statusText(cairo_status_t status) { return cairo_status_to_string(status); }

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

Result<Surface> renderSurface(const Document& document, PixelSize requested) {
    auto size = resolvePixelSize(document.page(), requested);
    if (!size) return fail(size.error());
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.value().width,
                                               size.value().height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return fail("cannot make a " + std::to_string(size.value().width) + "x" +
                    std::to_string(size.value().height) + " image: " +
                    statusText(cairo_surface_status(surface.get())));
    }
    Context cr(cairo_create(surface.get()));
    paintPage(cr.get());
    setPageTransform(cr.get(), document.page(), size.value().width, size.value().height);
    drawArt(cr.get(), document);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        return fail("drawing failed: " + statusText(cairo_status(cr.get())));
    }
    cr.reset();
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace

Result<PixelSize> resolvePixelSize(const PageSize& page, PixelSize requested) {
    if (requested.width < 0 || requested.height < 0) {
        return fail("an image size cannot be negative");
    }
    const double pw = static_cast<double>(page.width);
    const double ph = static_cast<double>(page.height);
    if (!(pw > 0.0) || !(ph > 0.0)) return fail("the page has no area");
    double w = requested.width;
    double h = requested.height;
    if (w == 0.0 && h == 0.0) {
        w = pw;
        h = ph;
    } else if (w == 0.0) {
        w = h * pw / ph;
    } else if (h == 0.0) {
        h = w * ph / pw;
    }
    const double width = std::max(1.0, std::round(w));
    const double height = std::max(1.0, std::round(h));
    if (width > kMaxPixels || height > kMaxPixels) {
        return fail("an image can be at most " + std::to_string(kMaxPixels) + " pixels a side");
    }
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

void drawArt(cairo_t* cr, const Document& document) {
    const std::vector<SLArtHandle> top = document.topLevel();
    if (!top.empty()) CairoArtPainter(cr, document).paintSiblings(top.front());
}

Result<RasterImage> renderImage(const Document& document, PixelSize size) {
    auto surface = renderSurface(document, size);
    if (!surface) return fail(surface.error());
    cairo_surface_t* s = surface.value().get();
    RasterImage image;
    image.width = cairo_image_surface_get_width(s);
    image.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width)],
                    data + static_cast<ptrdiff_t>(y) * stride,
                    static_cast<size_t>(image.width) * sizeof(uint32_t));
    }
    for (uint32_t& pixel : image.pixels) pixel &= 0x00FFFFFFu;
    return image;
}

Result<std::string> renderPng(const Document& document, PixelSize size) {
    auto surface = renderSurface(document, size);
    if (!surface) return fail(surface.error());
    std::string bytes;
    const cairo_status_t status =
        cairo_surface_write_to_png_stream(surface.value().get(), appendToString, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) return fail("PNG encoding failed: " + statusText(status));
    return bytes;
}

Status writePngFile(const std::string& path, const Document& document, PixelSize size) {
    auto bytes = renderPng(document, size);
    if (!bytes) return fail(path + ": " + bytes.error());
    return writeFileAtomically(path, bytes.value());
}

Result<std::string> renderPdf(const Document& document) {
    const PageSize page = document.page();
    std::string bytes;
    {
        Surface surface(cairo_pdf_surface_create_for_stream(appendToString, &bytes, page.width,
                                                            page.height));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
            return fail("cannot make a PDF: " + statusText(cairo_surface_status(surface.get())));
        }
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Stormlace");
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                       "2000-01-01T00:00:00Z");
        Context cr(cairo_create(surface.get()));
        paintPage(cr.get());
        setPageTransform(cr.get(), page, page.width, page.height);
        drawArt(cr.get(), document);
        const cairo_status_t drawn = cairo_status(cr.get());
        cr.reset();
        cairo_surface_finish(surface.get());
        if (drawn != CAIRO_STATUS_SUCCESS) return fail("drawing failed: " + statusText(drawn));
        const cairo_status_t status = cairo_surface_status(surface.get());
        if (status != CAIRO_STATUS_SUCCESS) return fail("PDF output failed: " + statusText(status));
    }
    return bytes;
}

Status writePdfFile(const std::string& path, const Document& document) {
    auto bytes = renderPdf(document);
    if (!bytes) return fail(path + ": " + bytes.error());
    return writeFileAtomically(path, bytes.value());
}

}  // namespace sl::host::io
