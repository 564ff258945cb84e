// The painter's two fidelities on translucent art: Exact composites a translucent object's
// fill and stroke (and a translucent group's contents) together, as SVG does; Draft paints
// each part alone with the product of the opacities, so overlaps show through.
#include "render/cairo_painter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "render/draw_list.h"
#include "sample_document.h"

namespace sl::host {
namespace {

struct Rgb {
    int r, g, b;
};

// The document painted on white, one pixel per point, y up as the artwork's.
class Painted {
public:
    // `oneByOne` paints every item with a call of its own, so no two are painted together.
    Painted(const Document& document, PaintFidelity fidelity, bool oneByOne = false)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize)) {
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_matrix_t flip;
        cairo_matrix_init(&flip, 1, 0, 0, -1, 0, kSize);
        cairo_set_matrix(cr, &flip);
        const std::vector<DrawItem> items = drawList(document);
        if (oneByOne) {
            for (const DrawItem& item : items) paintDrawList(cr, std::span(&item, 1), fidelity);
        } else {
            paintDrawList(cr, items, fidelity);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }
    ~Painted() { cairo_surface_destroy(surface_); }
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;

    // The pixel at artwork point (x, y).
    Rgb at(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface_) +
                                   (kSize - 1 - y) * cairo_image_surface_get_stride(surface_);
        uint32_t pixel = 0;
        std::memcpy(&pixel, row + 4 * x, 4);
        return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                static_cast<int>(pixel & 0xff)};
    }

    bool operator==(const Painted& other) const {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Rgb a = at(x, y), b = other.at(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) return false;
            }
        return true;
    }

    static constexpr int kSize = 100;

private:
    cairo_surface_t* surface_;
};

void expectNear(const Rgb& got, const Rgb& want, const std::string& where) {
    EXPECT_LE(std::abs(got.r - want.r), 2) << where << " red " << got.r << " not " << want.r;
    EXPECT_LE(std::abs(got.g - want.g), 2) << where << " green " << got.g << " not " << want.g;
    EXPECT_LE(std::abs(got.b - want.b), 2) << where << " blue " << got.b << " not " << want.b;
}

// A red square with a 20 pt blue stroke, at half opacity: the stroke's inner half lies on the
// fill.
void translucentStrokedSquare(Document& document) {
    ArtNode square = test::rectangle(
        30, 30, 70, 70, test::paintStyle(true, test::rgb(1, 0, 0), true, test::rgb(0, 0, 1), 20));
    square.opacity = 0.5f;
    document.addArt(square);
}

// A group at half opacity holding two opaque green squares that overlap.
void translucentGroup(Document& document) {
    ArtNode group;
    group.type = SL_ART_GROUP;
    group.opacity = 0.5f;
    const SLArtHandle parent = document.addArt(group);
    const SLPathStyle green = test::paintStyle(true, test::rgb(0, 1, 0), false, test::gray(0), 0);
    document.addArt(test::rectangle(10, 10, 60, 60, green), parent);
    document.addArt(test::rectangle(40, 40, 90, 90, green), parent);
}

TEST(CairoPainter, ExactCompositesTranslucentArtAsOneAndADraftLetsItsPartsShowThrough) {
    struct Case {
        const char* what;
        void (*make)(Document&);
        int x, y;
        Rgb exact, draft;
    };
    const Case cases[] = {
        // Only the fill: the same either way.
        {"fill", translucentStrokedSquare, 50, 50, {255, 128, 128}, {255, 128, 128}},
        // The stroke's outer half, over the paper: the same either way.
        {"outer stroke", translucentStrokedSquare, 25, 50, {128, 128, 255}, {128, 128, 255}},
        // The stroke's inner half, over the fill: Exact shows no fill under it.
        {"inner stroke", translucentStrokedSquare, 35, 50, {128, 128, 255}, {128, 64, 191}},
        // Outside everything: paper.
        {"paper", translucentStrokedSquare, 5, 5, {255, 255, 255}, {255, 255, 255}},
        // One square of the group: half green either way.
        {"one square", translucentGroup, 20, 20, {128, 255, 128}, {128, 255, 128}},
        // Where the squares overlap: Exact composites the group once, a draft twice.
        {"overlap", translucentGroup, 50, 50, {128, 255, 128}, {64, 255, 64}},
    };
    for (const Case& c : cases) {
        Document document;
        c.make(document);
        expectNear(Painted(document, PaintFidelity::Exact).at(c.x, c.y), c.exact,
                   std::string(c.what) + " (exact)");
        expectNear(Painted(document, PaintFidelity::Draft).at(c.x, c.y), c.draft,
                   std::string(c.what) + " (draft)");
    }
}

// A draft paints consecutive paths of one paint that lie apart as one path (mirrored copies):
// the picture must be theirs painted one by one, and paths that overlap must still each be
// painted, so a translucent overlap shows both.
TEST(CairoPainter, ADraftPaintsAlikePathsTogetherOnlyWhereThatChangesNoPixel) {
    Document document;
    const SLPathStyle style =
        test::paintStyle(true, test::rgb(1, 0, 0), true, test::rgb(0, 0, 1), 2);
    for (const auto& [x, y] : {std::pair{5, 5}, {5, 60}, {60, 5}, {60, 60}}) {
        ArtNode copy = test::rectangle(x, y, x + 30, y + 30, style);
        copy.opacity = 0.5f;
        document.addArt(copy);
    }
    for (int x : {38, 46}) {  // overlapping where x is 46 to 50
        ArtNode square = test::rectangle(x, 40, x + 12, 52, style);
        square.opacity = 0.5f;
        document.addArt(square);
    }
    const Painted draft(document, PaintFidelity::Draft);
    EXPECT_TRUE(draft == Painted(document, PaintFidelity::Draft, true));
    const Rgb single = draft.at(42, 46), twice = draft.at(48, 46);
    EXPECT_LT(twice.g, single.g) << "the overlap was painted once";
    expectNear(draft.at(20, 20), {255, 128, 128}, "a copy's fill");
}

}  // namespace
}  // namespace sl::host
