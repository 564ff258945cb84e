#include "render/cairo_layer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// Pixels given back of at least kMappedBytes come straight from the system, mapped (and so
// zeroed) at once, and go straight back when the surface goes: a page image and its layers are
// the largest blocks a run asks for, and from the heap they stayed resident once freed (the
// heap keeps a freed block of that size for the next and stops giving such blocks back), so
// a heavy PNG's layers, painted on a dozen threads, each thread's heap keeping its own, added
// their bytes to the process's peak again and again (heavy PNG at 612 x 792 on 2 CPUs: 29.4
// MB at its peak from the heap, 21.9 mapped). A painter that paints again keeps the heap:
// there every frame would map, zero and unmap its layers afresh (the canvas's draft frame on
// 15 CPUs: 22 ms from the heap, 32 mapped).
constexpr size_t kMappedBytes = size_t{128} << 10;

struct Pixels {
    void* data = nullptr;
    size_t bytes = 0;
    bool mapped = false;
};

Pixels allocatePixels(size_t bytes, [[maybe_unused]] PixelMemory memory) {
#if defined(__linux__)
    if (memory == PixelMemory::GivenBack && bytes >= kMappedBytes) {
        void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (data == MAP_FAILED) throw std::bad_alloc();
        return {data, bytes, true};  // page-aligned, zeroed
    }
#endif
    void* data = std::aligned_alloc(kAlignment, bytes);
    if (data == nullptr) throw std::bad_alloc();
    populate(data, bytes);
    std::memset(data, 0, bytes);  // transparent, or black
    return {data, bytes, false};
}

void freePixels(const Pixels& pixels) {
#if defined(__linux__)
    if (pixels.mapped) {
        (void)munmap(pixels.data, pixels.bytes);
        return;
    }
#endif
    std::free(pixels.data);
}

void freePixelsOfSurface(void* pixels) {
    auto* owned = static_cast<Pixels*>(pixels);
    freePixels(*owned);
    delete owned;
}

}  // namespace

Surface makeLayer(int width, int height, PixelMemory memory) {
    return makeImage(CAIRO_FORMAT_ARGB32, width, height, memory);
}

Surface makeImage(cairo_format_t format, int width, int height, PixelMemory memory) {
    const int stride = cairo_format_stride_for_width(format, width);
    if (width <= 0 || height <= 0 || stride <= 0) throw std::bad_alloc();
    const size_t used = static_cast<size_t>(stride) * static_cast<size_t>(height);
    const size_t bytes = (used + kAlignment - 1) / kAlignment * kAlignment;
    auto owned = std::make_unique<Pixels>(allocatePixels(bytes, memory));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(owned->data), format, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kPixelsKey, owned.get(), freePixelsOfSurface) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        freePixels(*owned);
        throw std::bad_alloc();
    }
    owned.release();  // the surface's now
    return Surface(surface);
}

}  // namespace sl::host
