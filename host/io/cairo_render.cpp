#include "io/cairo_render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "io/atomic_file.h"
#include "io/parallel.h"
#include "io/path_trace.h"
#include "io/png_encoder.h"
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

// The drawable part of the document, collected once so that several bands can be painted
// from it at the same time without touching the document. Each item carries a box in artwork
// points that holds everything it paints, so a band skips what lies outside it.
struct Box {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    bool empty = true;

    void add(double x, double y) {
        if (empty) {
            x1 = x2 = x;
            y1 = y2 = y;
            empty = false;
            return;
        }
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
    }
    void add(const Box& other) {
        if (other.empty) return;
        add(other.x1, other.y1);
        add(other.x2, other.y2);
    }
    void grow(double by) {
        x1 -= by;
        y1 -= by;
        x2 += by;
        y2 += by;
    }
    bool meets(const Box& other) const {
        return !empty && !other.empty && x1 <= other.x2 && other.x1 <= x2 && y1 <= other.y2 &&
               other.y1 <= y2;
    }
};

struct DrawItem {
    const ArtNode* node = nullptr;
    std::vector<const ArtNode*> parts;  // compound paths: their paths
    std::vector<DrawItem> children;     // groups
    Box box;                            // what the item paints, in artwork points
};

// A Bezier curve lies within its control points, and a stroke reaches at most half its width
// times the miter limit (or a square cap's diagonal) beyond the path.
void addPathBox(const ArtNode& path, Box& box) {
    for (const SLPathSegment& s : path.segments) {
        box.add(s.p.h, s.p.v);
        box.add(s.in.h, s.in.v);
        box.add(s.out.h, s.out.v);
    }
}

Box paintedBox(const DrawItem& item) {
    Box box;
    if (item.node->type == SL_ART_PATH) {
        addPathBox(*item.node, box);
    } else {
        for (const ArtNode* part : item.parts) addPathBox(*part, box);
    }
    const SLPathStyle& style = item.node->style;
    if (showsStroke(style)) {
        const double reach = style.stroke.join == SL_JOIN_MITER
                                 ? std::max(1.5, static_cast<double>(style.stroke.miterLimit))
                                 : 1.5;
        box.grow(0.5 * static_cast<double>(style.stroke.width) * reach + 1.0);
    } else if (showsFill(style)) {
        box.grow(1.0);
    } else {
        box = Box{};  // paints nothing
    }
    return box;
}

void collect(const Document& document, SLArtHandle first, std::vector<DrawItem>& out) {
    for (SLArtHandle art = first; art != nullptr; art = document.sibling(art)) {
        const ArtNode* node = document.find(art);
        if (node == nullptr || (node->userAttr & SL_ATTR_HIDDEN) != 0) continue;
        DrawItem item;
        item.node = node;
        switch (node->type) {
            case SL_ART_GROUP:
                collect(document, document.firstChild(art), item.children);
                for (const DrawItem& child : item.children) item.box.add(child.box);
                break;
            case SL_ART_PATH:
                item.box = paintedBox(item);
                break;
            case SL_ART_COMPOUND_PATH:
                for (SLArtHandle child = document.firstChild(art); child != nullptr;
                     child = document.sibling(child)) {
                    const ArtNode* part = document.find(child);
                    if (part != nullptr && part->type == SL_ART_PATH) item.parts.push_back(part);
                }
                item.box = paintedBox(item);
                break;
            default:
                continue;  // placed, raster, mesh, symbol and text art: no drawable geometry
        }
        if (!item.box.empty) out.push_back(std::move(item));
    }
}

std::vector<DrawItem> collectDocument(const Document& document) {
    std::vector<DrawItem> items;
    const std::vector<SLArtHandle> top = document.topLevel();
    if (!top.empty()) collect(document, top.front(), items);
    return items;
}

class CairoArtPainter {
public:
    explicit CairoArtPainter(cairo_t* cr) : cr_(cr) {
        cairo_clip_extents(cr_, &target_.x1, &target_.y1, &target_.x2, &target_.y2);
        target_.empty = false;
    }

    void paintAll(const std::vector<DrawItem>& items) {
        for (const DrawItem& item : items) {
            if (item.box.meets(target_)) paint(item);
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
    void beginGroup(const Box& box) {
        cairo_save(cr_);
        // The clip goes on whole device pixels, which cairo handles as a plain rectangle.
        double xs[2] = {box.x1, box.x2}, ys[2] = {box.y1, box.y2};
        Box device;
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
        const double left = std::floor(device.x1), top = std::floor(device.y1);
        cairo_rectangle(cr_, left, top, std::ceil(device.x2) - left, std::ceil(device.y2) - top);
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
        const double opacity = std::clamp(static_cast<double>(item.node->opacity), 0.0, 1.0);
        if (opacity <= 0.0) return;
        if (item.node->type != SL_ART_GROUP) {
            paintPath(item, opacity);
            return;
        }
        if (opacity >= 1.0) {
            paintAll(item.children);
            return;
        }
        beginGroup(item.box);
        paintAll(item.children);
        endGroup(opacity);
    }

    // Like SVG's opacity attribute, opacity applies to the fill and stroke composited
    // together, which needs a group only when both are shown.
    void paintPath(const DrawItem& item, double opacity) {
        const SLPathStyle& style = item.node->style;
        const bool fill = showsFill(style);
        const bool stroke = showsStroke(style);
        const bool grouped = fill && stroke && opacity < 1.0;
        if (grouped) beginGroup(item.box);
        tracePathOf(item);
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
        if (grouped) endGroup(opacity);
    }

    cairo_t* cr_;
    Box target_;  // the part of the artwork the target shows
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

// Paints rows [top, top + rows) of the page image into `data` (the first of those rows).
void paintBand(const std::vector<DrawItem>& items, const PageSize& page, PixelSize size,
               unsigned char* data, int stride, int top, int rows) {
    Surface band(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, size.width, rows,
                                                     stride));
    Context cr(cairo_create(band.get()));
    paintPage(cr.get());
    setPageTransform(cr.get(), page, size.width, size.height);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr.get(), &matrix);
    matrix.y0 -= top;  // this band's first row is the surface's row 0
    cairo_set_matrix(cr.get(), &matrix);
    CairoArtPainter(cr.get()).paintAll(items);
    cr.reset();
    cairo_surface_flush(band.get());
}

// Large images are painted as horizontal bands on several threads; every band is its own
// surface over its own rows, so the threads share nothing but the read-only draw list. The
// band count depends only on the image height, so the pixels do not depend on the machine.
constexpr int kBands = 16;
constexpr int kMinBandRows = 64;

struct Bands {
    int count = 1;
    int rowsPer = 1;

    explicit Bands(int height)
        : count(std::clamp(height / kMinBandRows, 1, kBands)),
          rowsPer((height + count - 1) / count) {}
};

// The page painted into a new image. `afterBand(band, pixels, rowStride, rows)` runs on the
// thread that painted the band, right after it, while its rows are still in the cache.
template <class AfterBand>
Result<Surface> renderSurface(const Document& document, PixelSize requested,
                              AfterBand&& afterBand) {
    auto resolved = resolvePixelSize(document.page(), requested);
    SL_PROPAGATE(resolved);
    const PixelSize size = resolved.value();
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return fail("cannot make a " + std::to_string(size.width) + "x" +
                    std::to_string(size.height) + " image: " +
                    statusText(cairo_surface_status(surface.get())));
    }
    const std::vector<DrawItem> items = collectDocument(document);
    const PageSize page = document.page();
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const Bands bands(size.height);
    runInParallel(bands.count, [&](int band) {
        const int top = std::min(band * bands.rowsPer, size.height);
        const int rows = std::min(bands.rowsPer, size.height - top);
        if (rows <= 0) return;
        paintBand(items, page, size, data + static_cast<ptrdiff_t>(top) * stride, stride, top,
                  rows);
        afterBand(band,
                  reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(top) * stride),
                  static_cast<size_t>(stride) / sizeof(uint32_t), rows);
    });
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

Result<Surface> renderSurface(const Document& document, PixelSize requested) {
    return renderSurface(document, requested, [](int, const uint32_t*, size_t, int) {});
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
    CairoArtPainter(cr).paintAll(collectDocument(document));
}

Result<RasterImage> renderImage(const Document& document, PixelSize size) {
    auto surface = renderSurface(document, size);
    SL_PROPAGATE(surface);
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
    // Each band is compressed as soon as it is painted, as a piece of its own: its first row
    // is filtered without the row above, which another thread may still be painting.
    auto resolved = resolvePixelSize(document.page(), size);
    SL_PROPAGATE(resolved);
    const int width = resolved.value().width;
    std::vector<PngPiece> pieces(static_cast<size_t>(Bands(resolved.value().height).count));
    auto surface = renderSurface(
        document, resolved.value(),
        [&](int band, const uint32_t* pixels, size_t rowStride, int rows) {
            pieces[static_cast<size_t>(band)] =
                encodePngPiece(pixels, width, rows, rowStride, nullptr,
                               static_cast<size_t>(band) + 1 == pieces.size());
        });
    SL_PROPAGATE(surface);
    cairo_surface_t* s = surface.value().get();
    return assemblePng(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
                       pieces);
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
