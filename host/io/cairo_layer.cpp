/*
 * Creates ARGB32 cairo image surfaces and throws std::bad_alloc instead of handing back one in an
 * error state. Where MAP_POPULATE exists, the pixels live in memory mapped and faulted in up
 * front, and the surface carries the mapping as user data; elsewhere cairo allocates them.
 */
#include "io/cairo_layer.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace sl::host::io {

namespace {

// Wrapped before the check, so the throw also releases the surface.
Surface checked(cairo_surface_t* surface) {
    Surface layer(surface);
    if (cairo_surface_status(layer.get()) != CAIRO_STATUS_SUCCESS) throw std::bad_alloc();
    return layer;
}

}  // namespace

#if defined(MAP_POPULATE)

namespace {

// The mapping a layer's surface paints into; unmapped when cairo lets go of the surface.
struct Mapping {
    void* address;
    size_t bytes;
};
// cairo identifies user data by the key's address; its content is not used.
const cairo_user_data_key_t kMappingKey{};

void unmap(void* data) {
    auto* mapping = static_cast<Mapping*>(data);
    munmap(mapping->address, mapping->bytes);
    delete mapping;
}

}  // namespace

Surface makeLayer(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    // cairo returns -1 for a width it cannot handle, and mmap rejects a length of zero, so such
    // sizes are left to cairo.
    if (stride <= 0 || height <= 0)
        return checked(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
    void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (address == MAP_FAILED) throw std::bad_alloc();  // anonymous pages start as zeros
    auto* mapping = new (std::nothrow) Mapping{address, bytes};
    if (mapping == nullptr) {
        munmap(address, bytes);
        throw std::bad_alloc();
    }
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(address), CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kMappingKey, mapping, unmap) !=
            CAIRO_STATUS_SUCCESS) {
        // The unmap callback is not attached on this path, so the mapping is released by hand,
        // after the surface that points into it.
        cairo_surface_destroy(surface);
        unmap(mapping);
        throw std::bad_alloc();
    }
    return Surface(surface);
}

#else

Surface makeLayer(int width, int height) {
    return checked(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

#endif

}  // namespace sl::host::io
