// Painting layers and the export's page image: zeroed pixels of the asked size, on the
// boundary that keeps pixman's rounding the same wherever the heap or the system put them.
#include "render/cairo_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace sl::host {
namespace {

TEST(CairoLayer, LayersAreZeroedAlignedAndOfTheirSize) {
    const struct {
        cairo_format_t format;
        int width, height;
    } cases[] = {{CAIRO_FORMAT_ARGB32, 1, 1},
                 {CAIRO_FORMAT_ARGB32, 613, 97},
                 {CAIRO_FORMAT_RGB24, 612, 792}};
    for (const PixelMemory memory : {PixelMemory::Reused, PixelMemory::GivenBack})
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " memory "
                                        << static_cast<int>(memory));
        // Twice: the second comes from memory the first gave back, painted on.
        for (int round = 0; round < 2; ++round) {
            Surface image = makeImage(c.format, c.width, c.height, memory);
            cairo_surface_t* s = image.get();
            ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
            EXPECT_EQ(cairo_image_surface_get_width(s), c.width);
            EXPECT_EQ(cairo_image_surface_get_height(s), c.height);
            unsigned char* data = cairo_image_surface_get_data(s);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 64, 0u);
            const int stride = cairo_image_surface_get_stride(s);
            size_t nonZero = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < 4 * c.width; ++x) nonZero += data[y * stride + x] != 0;
            EXPECT_EQ(nonZero, 0u);
            std::memset(data, 0xAB, static_cast<size_t>(stride) * c.height);
        }
    }
    EXPECT_THROW(makeLayer(0, 10), std::bad_alloc);
    EXPECT_THROW(makeLayer(10, 0, PixelMemory::GivenBack), std::bad_alloc);
}

}  // namespace
}  // namespace sl::host
