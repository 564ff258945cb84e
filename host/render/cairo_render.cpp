#include "render/cairo_render.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"
#include "render/cairo_handles.h"
#include "render/cairo_layer.h"
#include "render/cairo_painter.h"
#include "render/paint_plan.h"
#include "platform/parallel.h"
#include "render/png_encoder.h"
#include "platform/thread_policy.h"

namespace sl::host {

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

void paintPage(cairo_t* cr, const RasterBackground& background) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (background.transparent) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    } else {
        cairo_set_source_rgb(cr, background.red, background.green, background.blue);
    }
    cairo_paint(cr);
    cairo_restore(cr);
}

cairo_format_t imageFormat(const RasterBackground& background) {
    return background.transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
}

std::string statusText(cairo_status_t status) { return cairo_status_to_string(status); }

// Page points onto the rows [top, top + surface's height) of a `size` image: the surface's
// row 0 is the image's row `top`.
void setBandTransform(cairo_t* cr, const PageSize& page, PixelSize size, int top) {
    setPageTransform(cr, page, size.width, size.height);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    matrix.y0 -= top;
    cairo_set_matrix(cr, &matrix);
}

// The background, then `items`, over rows [top, top + rows) of the page image, whose first
// row is `data`.
void paintRows(std::span<const DrawItem> items, const PageSize& page, PixelSize size,
               const RasterBackground& background, unsigned char* data, int stride, int top,
               int rows) {
    Surface band(cairo_image_surface_create_for_data(data, imageFormat(background), size.width,
                                                     rows, stride));
    Context cr(cairo_create(band.get()));
    paintPage(cr.get(), background);
    setBandTransform(cr.get(), page, size, top);
    paintDrawList(cr.get(), items);
    cr.reset();
    cairo_surface_flush(band.get());
}

// One group's items over rows [top, top + rows), into a transparent layer of their own.
Surface paintLayer(std::span<const DrawItem> items, const PageSize& page, PixelSize size, int top,
                   int rows) {
    Surface layer = makeLayer(size.width, rows, PixelMemory::GivenBack);
    Context cr(cairo_create(layer.get()));
    setBandTransform(cr.get(), page, size, top);
    paintDrawList(cr.get(), items);
    cr.reset();
    cairo_surface_flush(layer.get());
    return layer;
}

// The background, over rows [top, top + rows) of the page image.
void paintBackground(PixelSize size, const RasterBackground& background, unsigned char* data,
                     int stride, int rows) {
    Surface band(cairo_image_surface_create_for_data(data, imageFormat(background), size.width,
                                                     rows, stride));
    Context cr(cairo_create(band.get()));
    paintPage(cr.get(), background);
    cr.reset();
    cairo_surface_flush(band.get());
}

// One layer over the band's rows, after the background and the layers before it.
void compositeLayer(cairo_surface_t* layer, PixelSize size, const RasterBackground& background,
                    unsigned char* data, int stride, int rows) {
    Surface band(cairo_image_surface_create_for_data(data, imageFormat(background), size.width,
                                                     rows, stride));
    Context cr(cairo_create(band.get()));
    cairo_set_source_surface(cr.get(), layer, 0.0, 0.0);
    cairo_paint(cr.get());
    cr.reset();
    cairo_surface_flush(band.get());
}

// A band's layers on their way into its rows. Each is composited as soon as every layer before
// it has been, by whichever thread finds it next in turn, and let go of at once: so only the
// layers still being painted, and those finished ahead of their turn, are held, rather than
// every layer of every band being painted. One thread composites a band at a time; the others
// leave their layer and go on.
class BandLayers {
public:
    explicit BandLayers(int groups) : waiting_(static_cast<size_t>(groups)) {}

    // Leaves group `group`'s layer; `composite(layer)` is called for each layer whose turn has
    // come, in their order, on one thread at a time. True for the call that composited the last.
    template <class Composite>
    bool arrive(int group, Surface layer, Composite&& composite) {
        std::unique_lock<std::mutex> hold(lock_);
        waiting_[static_cast<size_t>(group)] = std::move(layer);
        if (compositing_) return false;
        compositing_ = true;
        while (next_ < waiting_.size() && waiting_[next_]) {
            Surface turn = std::move(waiting_[next_]);
            hold.unlock();
            composite(turn.get());
            turn.reset();
            hold.lock();
            ++next_;
        }
        compositing_ = false;
        return next_ == waiting_.size();
    }

private:
    std::mutex lock_;
    std::vector<Surface> waiting_;  // by group; empty once composited or not yet painted
    size_t next_ = 0;               // the group whose turn it is
    bool compositing_ = false;
};

// The page painted into a new image, as `PaintPlan` divides the work (paint_plan.h).
// `planned(plan, size)` is told the plan and the image size before the painting starts;
// `afterBand(band, pixels, rowStride, rows)` runs once a band's rows are final, on the thread that
// finished them, while they are still in the cache.
template <class Planned, class AfterBand>
Result<Surface> renderSurface(const Document& document, PixelSize requested, int threads,
                              const RasterBackground& background, Planned&& planned,
                              AfterBand&& afterBand) {
    auto resolved = resolvePixelSize(document.page(), requested);
    SL_PROPAGATE(resolved);
    const PixelSize size = resolved.value();
    Surface surface;
    try {
        surface =
            makeImage(imageFormat(background), size.width, size.height, PixelMemory::GivenBack);
    } catch (const std::bad_alloc&) {
        return fail("cannot make a " + std::to_string(size.width) + "x" +
                    std::to_string(size.height) + " image: " + statusText(CAIRO_STATUS_NO_MEMORY));
    }
    const std::vector<DrawItem> items = drawList(document);
    const PageSize page = document.page();
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const PaintPlan plan =
        PaintPlan::forImage(size.width, size.height, document.artCount(), items.size());
    planned(plan, size);
    if (threads <= 0)
        threads = paintingThreads(plan.tasks(), size.width, size.height, document.artCount());
    const auto rowsOf = [&](int band) {
        const int top = std::min(band * plan.rowsPerBand, size.height);
        return std::pair(top, std::min(plan.rowsPerBand, size.height - top));
    };
    const auto finished = [&](int band, int top, int rows) {
        afterBand(band,
                  reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(top) * stride),
                  static_cast<size_t>(stride) / sizeof(uint32_t), rows);
    };

    if (plan.groups == 1) {
        runInParallel(plan.bands, threads, [&](int band) {
            const auto [top, rows] = rowsOf(band);
            if (rows <= 0) return;
            paintRows(items, page, size, background, data + static_cast<ptrdiff_t>(top) * stride,
                      stride, top, rows);
            finished(band, top, rows);
        });
    } else {
        // Task t paints group t % groups of band t / groups. The tasks are taken in order, so
        // the bands finish one after another; a band's background is painted before its first
        // layer is painted, and its layers are composited in their order as they come.
        std::vector<std::unique_ptr<BandLayers>> bands(static_cast<size_t>(plan.bands));
        for (auto& band : bands) band = std::make_unique<BandLayers>(plan.groups);
        const std::span<const DrawItem> all(items);
        runInParallel(plan.tasks(), threads, [&](int task) {
            const int band = task / plan.groups, group = task % plan.groups;
            // Named copies, not a structured binding: the lambda below captures them, which
            // clang before 16 refuses for bindings.
            const auto bandRows = rowsOf(band);
            const int top = bandRows.first, rows = bandRows.second;
            if (rows <= 0) return;
            unsigned char* const bandData = data + static_cast<ptrdiff_t>(top) * stride;
            if (group == 0) paintBackground(size, background, bandData, stride, rows);
            const size_t from = items.size() * static_cast<size_t>(group) / plan.groups;
            const size_t to = items.size() * static_cast<size_t>(group + 1) / plan.groups;
            Surface layer = paintLayer(all.subspan(from, to - from), page, size, top, rows);
            const bool last = bands[static_cast<size_t>(band)]->arrive(
                group, std::move(layer), [&](cairo_surface_t* turn) {
                    compositeLayer(turn, size, background, bandData, stride, rows);
                });
            if (last) finished(band, top, rows);
        });
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

Result<Surface> renderSurface(const Document& document, PixelSize requested) {
    return renderSurface(
        document, requested, 0, RasterBackground{}, [](const PaintPlan&, PixelSize) {},
        [](int, const uint32_t*, size_t, int) {});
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

namespace {

// A band of more than kPiecePixels pixels is compressed in pieces of about that many (about a
// millisecond each), at most kPiecesPerBand. Measured on the heavy record at 612 x 792 (three
// bands of 162,000 pixels): 41 ms painted and compressed with a piece per band, 38 with four.
// The default record's bands (40,000 pixels at 612 x 792) stay whole.
constexpr int kPiecesPerBand = 4;
constexpr int kPiecePixels = 40000;

int piecesOfBand(int width, int rows) {
    const long long pixels = static_cast<long long>(width) * rows;
    return static_cast<int>(
        std::clamp<long long>(pixels / kPiecePixels, 1, std::min(rows, kPiecesPerBand)));
}

}  // namespace

Result<std::string> renderPng(const Document& document, PixelSize size,
                              const std::vector<PngChunk>& extra, int threads,
                              const RasterBackground& background) {
    // Each band is compressed as soon as it is painted, as pieces of its own: its first row is
    // filtered without the row above, which another thread may still be painting. A large band
    // is compressed in up to kPiecesPerBand pieces at once, on threads the painting has left
    // idle (the bands of a grouped plan all finish near the end).
    std::vector<PngPiece> pieces;
    int width = 0;
    const PngPixels kind = background.transparent ? PngPixels::Rgba : PngPixels::Rgb;
    auto surface = renderSurface(
        document, size, threads, background,
        [&](const PaintPlan& plan, PixelSize image) {
            pieces.resize(static_cast<size_t>(plan.bands) * kPiecesPerBand);
            width = image.width;
        },
        [&](int band, const uint32_t* pixels, size_t rowStride, int rows) {
            const int wanted = piecesOfBand(width, rows);
            const int rowsPer = (rows + wanted - 1) / wanted;
            const int count = (rows + rowsPer - 1) / rowsPer;  // none of them empty
            const size_t firstPiece = static_cast<size_t>(band) * kPiecesPerBand;
            runInParallel(count, count, [&](int piece) {
                const int first = piece * rowsPer;
                const uint32_t* at = pixels + static_cast<size_t>(first) * rowStride;
                const bool last = static_cast<size_t>(band + 1) * kPiecesPerBand == pieces.size() &&
                                  piece + 1 == count;
                pieces[firstPiece + static_cast<size_t>(piece)] =
                    encodePngPiece(at, width, std::min(rowsPer, rows - first), rowStride,
                                   first > 0 ? at - rowStride : nullptr, last, kind);
            });
        });
    SL_PROPAGATE(surface);
    cairo_surface_t* s = surface.value().get();
    return assemblePng(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), pieces,
                       extra, kind);
}

Status writePngFile(const std::string& path, const Document& document, PixelSize size) {
    auto bytes = renderPng(document, size);
    if (!bytes) return fail(path + ": " + bytes.error());
    return writeFileAtomically(path, bytes.value());
}

}  // namespace sl::host
