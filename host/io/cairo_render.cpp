#include "io/cairo_render.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "io/atomic_file.h"
#include "io/cairo_handles.h"
#include "io/cairo_painter.h"
#include "io/parallel.h"
#include "io/png_encoder.h"
#include "io/thread_policy.h"

namespace sl::host::io {

namespace {

constexpr int kMaxPixels = 32767;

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

// Paints rows [top, top + rows) of the page image into `data` (the first of those rows).
void paintBand(const std::vector<DrawItem>& items, const PageSize& page, PixelSize size,
               unsigned char* data, int stride, int top, int rows) {
    Surface band(
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, size.width, rows, stride));
    Context cr(cairo_create(band.get()));
    paintPage(cr.get());
    setPageTransform(cr.get(), page, size.width, size.height);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr.get(), &matrix);
    matrix.y0 -= top;  // this band's first row is the surface's row 0
    cairo_set_matrix(cr.get(), &matrix);
    paintDrawList(cr.get(), items);
    cr.reset();
    cairo_surface_flush(band.get());
}

// Large images are painted as horizontal bands, on several threads where the picture is large
// enough to pay for them (thread_policy.h); every band is its own surface over its own rows, so
// the threads share nothing but the read-only draw list. The band count depends only on the
// image height, never on the threads, so the pixels (and the PNG's pieces) are the same on
// every machine and under every CPU affinity.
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
Result<Surface> renderSurface(const Document& document, PixelSize requested, int threads,
                              AfterBand&& afterBand) {
    auto resolved = resolvePixelSize(document.page(), requested);
    SL_PROPAGATE(resolved);
    const PixelSize size = resolved.value();
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return fail("cannot make a " + std::to_string(size.width) + "x" +
                    std::to_string(size.height) +
                    " image: " + statusText(cairo_surface_status(surface.get())));
    }
    const std::vector<DrawItem> items = drawList(document);
    const PageSize page = document.page();
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const Bands bands(size.height);
    if (threads <= 0)
        threads = paintingThreads(bands.count, size.width, size.height, document.artCount());
    runInParallel(bands.count, threads, [&](int band) {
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
    return renderSurface(document, requested, 0, [](int, const uint32_t*, size_t, int) {});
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

Result<std::string> renderPng(const Document& document, PixelSize size,
                              const std::vector<PngChunk>& extra, int threads) {
    // Each band is compressed as soon as it is painted, as a piece of its own: its first row
    // is filtered without the row above, which another thread may still be painting.
    auto resolved = resolvePixelSize(document.page(), size);
    SL_PROPAGATE(resolved);
    const int width = resolved.value().width;
    std::vector<PngPiece> pieces(static_cast<size_t>(Bands(resolved.value().height).count));
    auto surface = renderSurface(document, resolved.value(), threads,
                                 [&](int band, const uint32_t* pixels, size_t rowStride, int rows) {
                                     pieces[static_cast<size_t>(band)] = encodePngPiece(
                                         pixels, width, rows, rowStride, nullptr,
                                         static_cast<size_t>(band) + 1 == pieces.size());
                                 });
    SL_PROPAGATE(surface);
    cairo_surface_t* s = surface.value().get();
    return assemblePng(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), pieces,
                       extra);
}

Status writePngFile(const std::string& path, const Document& document, PixelSize size) {
    auto bytes = renderPng(document, size);
    if (!bytes) return fail(path + ": " + bytes.error());
    return writeFileAtomically(path, bytes.value());
}

}  // namespace sl::host::io
