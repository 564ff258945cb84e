/*
 * Checks PNG output by a round trip: pixels are encoded, written to a temporary file, read back by
 * libpng through cairo and compared one by one. The images are random but come from fixed seeds,
 * so a failure can be repeated. Images without alpha go through a shared decoder that drops the
 * top byte, while the alpha test reads the cairo surface itself because it needs that byte. The
 * last test compares the PNG rendered directly from a document with the image rendered from the
 * same document. Mismatches are counted and reported once per image, not once per pixel.
 */
#include "render/png_encoder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "platform/atomic_file.h"
#include "render/cairo_render.h"
#include "sample_document.h"
#include "support/temp_dir.h"

namespace sl::host {
namespace {

// What libpng (through cairo) reads back from the bytes; empty when it refuses them.
std::vector<uint32_t> decode(const std::string& png, const std::string& path, int& width,
                             int& height) {
    // Width and height are set only when reading succeeds, so callers start them at 0 and check
    // them before they index the pixels.
    std::vector<uint32_t> pixels;
    if (!writeFileAtomically(path, png).ok()) return pixels;
    // cairo returns a surface object even on failure, with the error in its status, so the destroy
    // call below is right on both paths.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            // The stride is in bytes and may exceed the width of the row, so the address is worked
            // out on the byte pointer before the cast.
            const auto* row =
                reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x) pixels.push_back(row[x] & 0x00FFFFFFu);
        }
    }
    cairo_surface_destroy(surface);
    return pixels;
}

TEST(PngEncoder, DecodesToTheSamePixels) {
    struct Case {
        int width, height;
        int flatPercent;  // share of pixels that repeat a flat colour (long runs)
    };
    // The sizes run from a single pixel to a thousand rows, and the contents from pure noise (0)
    // to one colour throughout (100).
    const Case cases[] = {
        {1, 1, 0}, {3, 2, 50}, {300, 65, 90}, {257, 700, 75}, {64, 1000, 100}, {500, 130, 0},
    };
    test::TempDir dir;
    std::mt19937 random(42);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The encoder takes its stride in pixels. With a width of 300 the second row starts at
        // index 303, and an encoder that ignored this would take the three filler pixels for
        // picture.
        const size_t stride = static_cast<size_t>(c.width) + 3;  // rows need not be packed
        std::vector<uint32_t> pixels(stride * static_cast<size_t>(c.height), 0xFF000000u);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool flat = static_cast<int>(random() % 100) < c.flatPercent;
                // The top byte is not part of the colour.
                pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] =
                    (random() & 0xFF000000u) | (flat ? 0x00C08040u : (random() & 0x00FFFFFFu));
            }
        }
        int width = 0, height = 0;
        const std::vector<uint32_t> decoded = decode(
            encodePng(pixels.data(), c.width, c.height, stride), dir.file("t.png"), width, height);
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(height, c.height);
        ASSERT_EQ(decoded.size(), static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
        size_t wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // The source is indexed by its stride and the decoded image by its width, since
                // decode packs the rows.
                const uint32_t expected =
                    pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] & 0x00FFFFFFu;
                if (decoded[static_cast<size_t>(y) * static_cast<size_t>(c.width) +
                            static_cast<size_t>(x)] != expected)
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(PngEncoder, PremultipliedPixelsAreWrittenWithStraightAlpha) {
    // cairo's ARGB32 in, an RGBA PNG out: libpng (through cairo) premultiplies it again on
    // reading, which gives back the same pixels within rounding; fully transparent ones are 0
    // and opaque ones exact. One image is cut into many pieces.
    const int sizes[][2] = {{1, 1}, {5, 3}, {257, 700}};
    test::TempDir dir;
    std::mt19937 random(7);
    for (const auto& size : sizes) {
        const int width = size[0], height = size[1];
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (uint32_t& pixel : pixels) {
            const uint32_t pick = random() % 4;
            // A quarter of the pixels are fully transparent and a quarter opaque, the two cases
            // that must come back exactly; the rest take any alpha from 0 to 255.
            const uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() % 256;
            pixel = alpha << 24;
            // A premultiplied component may not exceed its alpha, which the remainder by alpha + 1
            // ensures: with alpha 100 it lies in 0..100.
            for (const int shift : {16, 8, 0})
                pixel |= (alpha == 0 ? 0 : random() % (alpha + 1)) << shift;
        }
        const std::string png =
            encodePng(pixels.data(), width, height, static_cast<size_t>(width), {},
                      PngPixels::Rgba);
        // Byte 25 is the colour type: 8 bytes of signature, 4 of chunk length, 4 of chunk name, 4
        // each for width and height and 1 for the bit depth come before it. The size check keeps
        // the index in range.
        ASSERT_GT(png.size(), 25u);
        EXPECT_EQ(png[25], '\x06');  // truecolour with alpha
        ASSERT_TRUE(writeFileAtomically(dir.file("a.png"), png).ok());
        cairo_surface_t* surface = cairo_image_surface_create_from_png(dir.file("a.png").c_str());
        ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
        // cairo picks this format for a PNG with alpha; without it the top byte compared below
        // would mean nothing.
        ASSERT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_ARGB32);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        size_t wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t got =
                    reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
                const uint32_t want = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                                             static_cast<size_t>(x)];
                const uint32_t alpha = want >> 24;
                if ((got >> 24) != alpha) ++wrong;
                for (const int shift : {16, 8, 0}) {
                    const int g = static_cast<int>((got >> shift) & 0xFFu);
                    const int w = static_cast<int>((want >> shift) & 0xFFu);
                    // Going to straight alpha and back rounds twice. With alpha 100, a component
                    // of 33 is stored as 84 (84.15) and comes back as 32.94, which is 33 again if
                    // rounded and 32 if cut off.
                    if (std::abs(g - w) > (alpha == 255 || alpha == 0 ? 0 : 1)) ++wrong;
                }
            }
        cairo_surface_destroy(surface);
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(PngEncoder, FlatImagesCompress) {
    const std::vector<uint32_t> white(1224 * 1584, 0x00FFFFFFu);
    const std::string png = encodePng(white.data(), 1224, 1584, 1224);
    // The limit is one percent of the raw size: 1224 x 1584 pixels of 3 bytes are 5816448 bytes,
    // so the file must stay below 58164.
    EXPECT_LT(png.size(), white.size() * 3 / 100);  // runs, not literals
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
}

// A rendered PNG is compressed band by band as the bands are painted, each band's first row
// filtered without the row above it; the file must still show exactly the rendered pixels.
TEST(PngEncoder, RenderedPngDecodesToTheRenderedImage) {
    Document document;
    ASSERT_EQ(document.setPage(160.0f, 100.0f), SL_ERR_NONE);
    // Translucent overlapping shapes and a diagonal line across every band.
    for (int i = 0; i < 12; ++i) {
        // The shapes climb from the bottom left to the top right. The last starts at (138, 81) and
        // reaches (168, 106), so it also runs over the edges of the page.
        const float x = 6.0f + 12.0f * static_cast<float>(i),
                    y = 4.0f + 7.0f * static_cast<float>(i);
        ArtNode shape = test::rectangle(
            x, y, x + 30.0f, y + 25.0f,
            test::paintStyle(true, test::rgb(0.1f * static_cast<float>(i % 10), 0.5f, 0.9f), true,
                             test::gray(0.2f), 3.0f));
        shape.opacity = 0.6f;
        document.addArt(shape);
    }
    document.addArt(
        test::polygon({{0, 0}, {160, 100}}, false,
                      test::paintStyle(false, test::gray(0), true, test::rgb(1, 0, 0), 2)));
    struct Case {
        int width, height;  // 1, several and the most bands; bands compressed in pieces
    };
    const Case cases[] = {{160, 100}, {333, 700}, {400, 1600}, {2000, 1024}};
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto image = renderImage(document, {c.width, c.height});
        auto png = renderPng(document, {c.width, c.height});
        ASSERT_TRUE(image.ok()) << image.error();
        ASSERT_TRUE(png.ok()) << png.error();
        int width = 0, height = 0;
        const std::vector<uint32_t> decoded = decode(png.value(), dir.file("r.png"), width, height);
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(height, c.height);
        // Both sides hold packed rows, so one index serves for both. The decoded pixels have a
        // zero top byte, and the comparison needs the same of the rendered image.
        ASSERT_EQ(decoded.size(), image.value().pixels.size());
        size_t wrong = 0;
        for (size_t i = 0; i < decoded.size(); ++i)
            wrong += decoded[i] != image.value().pixels[i] ? 1 : 0;
        EXPECT_EQ(wrong, 0u);
        // A second rendering must give the same bytes, not just the same picture, whatever order
        // the bands were finished in.
        EXPECT_EQ(renderPng(document, {c.width, c.height}).value(), png.value());  // deterministic
    }
}

}  // namespace
}  // namespace sl::host
