#include "render/cairo_layer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace sl::host {

namespace {

// Every layer starts on the same boundary, so pixman takes the same vector paths for it (and
// rounds the same way) whatever the heap handed out: the pixels never depend on where the
// memory lies.
constexpr size_t kAlignment = 64;

// Maps every page of `bytes` at `data` at once. Memory the heap hands out again is mapped
// already, and this costs next to nothing; new memory is mapped in one call instead of a page
// fault per page. A system without the call just takes the faults.
void populate([[maybe_unused]] void* data, [[maybe_unused]] size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return;
    const auto mask = static_cast<uintptr_t>(page) - 1;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(data) + mask) & ~mask;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~mask;
    if (end > first)
        (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
}

const cairo_user_data_key_t kPixelsKey{};

void freePixels(void* pixels) { std::free(pixels); }

}  // namespace

Surface makeLayer(int width, int height) { return makeImage(CAIRO_FORMAT_ARGB32, width, height); }

Surface makeImage(cairo_format_t format, int width, int height) {
    const int stride = cairo_format_stride_for_width(format, width);
    if (width <= 0 || height <= 0 || stride <= 0) throw std::bad_alloc();
    const size_t used = static_cast<size_t>(stride) * static_cast<size_t>(height);
    const size_t bytes = (used + kAlignment - 1) / kAlignment * kAlignment;
    void* pixels = std::aligned_alloc(kAlignment, bytes);
    if (pixels == nullptr) throw std::bad_alloc();
    populate(pixels, bytes);
    std::memset(pixels, 0, used);  // transparent, or black
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(pixels), format, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kPixelsKey, pixels, freePixels) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        std::free(pixels);
        throw std::bad_alloc();
    }
    return Surface(surface);
}

}  // namespace sl::host
