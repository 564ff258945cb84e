// `stormlace sheet`: a grid of small pictures of many seeds or of every preset, each labelled,
// to PNG or PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "support/tool_process.h"

#if STORMLACE_TOOL_WRITES_PNG
#include <cmath>

#include "png_pixels.h"
#endif

namespace stormlace::cli_test {
namespace {

#if STORMLACE_TOOL_WRITES_PNG
using Image = PngPixels;

Image readPng(const std::string& path) { return readPngPixels(path); }

// The sheet's geometry at 72 dpi: 12 points around and between the pictures, 144 across,
// the page's shape, 16 points for the label under each.
constexpr int kGap = 12, kWidth = 144;
const int kHeight = static_cast<int>(144.0 * 792.0 / 612.0);  // 186 (and a third)

std::vector<uint32_t> block(const Image& image, int left, int top, int width, int height) {
    std::vector<uint32_t> pixels;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) pixels.push_back(image.at(x, y) & 0xFFFFFFu);  // the colour
    return pixels;
}

// A picture's inside, one pixel in from its gray edge.
std::vector<uint32_t> picture(const Image& image, int column, int row = 0) {
    // Column 1 of row 0 starts at 12 + 156 + 1 = 169 across and 13 down, and is 142 by 184 pixels.
    // A row further down adds 186 + 16 + 12 = 214.
    return block(image, kGap + column * (kWidth + kGap) + 1, kGap + row * (kHeight + 16 + kGap) + 1,
                 kWidth - 2, kHeight - 2);
}

// Anything but pure white counts, the pale pixels of smoothed edges included.
size_t inked(const std::vector<uint32_t>& pixels) {
    size_t count = 0;
    for (const uint32_t pixel : pixels) count += pixel != 0xFFFFFFu;
    return count;
}

TEST(Sheet, OnePicturePerSeedInOrderEachLabelledUnderIt) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"sheet", "--seeds", "1..4", "-o", "a.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "a.png: 4 pictures, 4 across\n");
    EXPECT_EQ(run.err, "");
    const Image sheet = readPng(folder.file("a.png"));
    // 12 + 4 * 156 = 636 pixels: one gap on the left, then each picture with the gap after it.
    EXPECT_EQ(sheet.width, kGap + 4 * (kWidth + kGap));
    // Uses the unrounded picture height, unlike kHeight: 12 + 186.35 + 16 + 12 = 226.35, which
    // rounds to 226.
    EXPECT_EQ(sheet.height, static_cast<int>(std::lround(kGap + 144.0 * 792 / 612 + 16 + kGap)));
    for (int column = 0; column < 4; ++column) {
        EXPECT_GT(inked(picture(sheet, column)), 500u) << column;
        // The block begins 2 pixels below the picture and is 12 high, so it stays within the 16
        // points kept for the label and misses the picture's edge.
        const auto label =
            block(sheet, kGap + column * (kWidth + kGap), kGap + kHeight + 2, kWidth, 12);
        EXPECT_GT(inked(label), 20u) << "label " << column;
        // Between the pictures' edges (half a pixel each side of the box) nothing is drawn.
        EXPECT_EQ(inked(block(sheet, column * (kWidth + kGap) + 1, kGap, kGap - 2, kHeight)), 0u)
            << "the gap before picture " << column;
    }
    // Without this, the comparisons after the swap would also hold for a sheet that drew the same
    // art everywhere.
    EXPECT_NE(picture(sheet, 0), picture(sheet, 1));
    // Seeds given the other way round change places: each picture is its seed's art.
    ASSERT_EQ(runTool(folder, {"sheet", "--seeds", "2,1,3,4", "-o", "b.png"}).status, 0);
    const Image swapped = readPng(folder.file("b.png"));
    EXPECT_EQ(picture(swapped, 0), picture(sheet, 1));
    EXPECT_EQ(picture(swapped, 1), picture(sheet, 0));
    // Seed 4 keeps its place in both lists, so its picture must not depend on the order of the
    // seeds before it.
    EXPECT_EQ(picture(swapped, 3), picture(sheet, 3));
}

// The image is made in bands of rows, each compressed once drawn: a picture in the third row
// is exactly what the same seed shows in the first row of a sheet of its own, and the gaps
// between the rows, where the bands meet, stay white. (153 points across make pictures 198
// high and rows 226 apart: whole pixels, so every row lies on the pixel grid alike.)
TEST(Sheet, RowsDrawnBandByBandJoinAsOneImage) {
    ScratchFolder folder;
    ASSERT_EQ(runTool(folder, {"sheet", "--seeds", "1..13", "--cell-width", "153", "-o", "all.png"})
                  .status,
              0);
    ASSERT_EQ(runTool(folder, {"sheet", "--seeds", "13", "--cell-width", "153", "-o", "one.png"})
                  .status,
              0);
    const Image all = readPng(folder.file("all.png")), one = readPng(folder.file("one.png"));
    constexpr int kCellWidth = 153, kCellHeight = 198, kPitch = kCellHeight + 16 + kGap;
    ASSERT_EQ(all.height, kGap + 3 * kPitch);
    const auto cell = [&](const Image& image, int column, int row) {
        return block(image, kGap + column * (kCellWidth + kGap), kGap + row * kPitch - 2,
                     kCellWidth, kPitch - 4);  // the picture, its edge, its label and some gap
    };
    EXPECT_EQ(cell(all, 0, 2), cell(one, 0, 0));
    EXPECT_GT(inked(cell(all, 0, 2)), 500u);
    for (int row = 1; row < 3; ++row)  // the gap above each row, where a band begins
        EXPECT_EQ(inked(block(all, 0, row * kPitch + 1, all.width, kGap - 2)), 0u) << row;
}

TEST(Sheet, OnePicturePerPresetTheBuiltInOnesAndTheUsersOwn) {
    ScratchFolder folder;
    ASSERT_EQ(runTool(folder, {"generate", "--seed", "2", "--preset", "Bits", "--set",
                               "lineSets=20", "--save-preset", "Few bits", "-o", "a.svg"})
                  .status,
              0);
    const ToolResult run = runTool(folder, {"sheet", "--presets", "--seed", "5", "-o", "p.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "p.png: 18 pictures, 6 across\n");
    const Image sheet = readPng(folder.file("p.png"));
    EXPECT_EQ(sheet.width, kGap + 6 * (kWidth + kGap));
    for (int i = 0; i < 18; ++i) EXPECT_GT(inked(picture(sheet, i % 6, i / 6)), 100u) << i;
}
#endif

#if STORMLACE_TOOL_WRITES_PNG && STORMLACE_TOOL_WRITES_PDF
TEST(Sheet, AlsoToPdf) {
    ScratchFolder folder;
    const ToolResult run =
        runTool(folder, {"sheet", "--seeds", "1..8", "--columns", "4", "-o", "a.pdf"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "a.pdf: 8 pictures, 4 across\n");
    EXPECT_EQ(folder.read("a.pdf").substr(0, 5), "%PDF-");
}

// A page is at most 200 inches tall (what PDF readers show): a taller sheet goes on as many
// pages as it needs, each of whole rows. Pictures 2000 points wide are 2588 high; five rows
// fit a page, six make two.
TEST(Sheet, APdfTallerThanAPageTakesMorePages) {
    ScratchFolder folder;
    for (const auto& [seeds, pages] : {std::pair{"1..5", 1}, std::pair{"1..6", 2}}) {
        const std::string name = std::string("sheet-") + seeds + ".pdf";
        ASSERT_EQ(runTool(folder, {"sheet", "--seeds", seeds, "--columns", "1", "--cell-width",
                                   "2000", "-o", name})
                      .status,
                  0);
        const std::string pdf = folder.read(name);
        int found = 0;
        for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
             at = pdf.find("/Type /Page", at + 1))
            found += pdf.compare(at, 12, "/Type /Pages") != 0;
        EXPECT_EQ(found, pages) << seeds;
        for (size_t at = pdf.find("/MediaBox"); at != std::string::npos;
             at = pdf.find("/MediaBox", at + 1)) {
            double left = 0, bottom = 0, right = 0, top = 0;
            ASSERT_EQ(std::sscanf(pdf.c_str() + at, "/MediaBox [ %lf %lf %lf %lf", &left, &bottom,
                                  &right, &top),
                      4)
                << pdf.substr(at, 40);
            EXPECT_LE(top - bottom, 14400.0) << seeds;
        }
    }
}
#endif

struct BadSheet {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters
    // and digits.
    const char* name;
    std::vector<std::string> args;  // after "sheet"
    std::string message;
};

void PrintTo(const BadSheet& c, std::ostream* out) { *out << c.name; }

class SheetRefused : public ::testing::TestWithParam<BadSheet> {};

// Several cases give no -o at all, and still expect the message about their seeds or columns.
TEST_P(SheetRefused, WithOneLineAndNoFile) {
    ScratchFolder folder;
    std::vector<std::string> args{"sheet"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    expectRefused(runTool(folder, args), folder, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SheetRefused,
    ::testing::Values(
        BadSheet{"NeitherSeedsNorPresets",
                 {"-o", "a.png"},
                 "sheet: give either --seeds (one picture per seed) or --presets (one per preset)"},
        BadSheet{"Both",
                 {"--seeds", "1..3", "--presets"},
                 "sheet: give either --seeds (one picture per seed) or --presets (one per preset)"},
        BadSheet{"Svg",
                 {"--seeds", "1..3", "-o", "a.svg"},
                 "-o a.svg: a contact sheet is a .png or .pdf file"},
        BadSheet{"NoColumns",
                 {"--seeds", "1..3", "--columns", "0"},
                 "--columns: expected 1 to 100 pictures across, got '0'"},
        BadSheet{"ColumnsNotANumber",
                 {"--seeds", "1..3", "--columns", "abc"},
                 "--columns: expected 1 to 100 pictures across, got 'abc'"},
        BadSheet{"ColumnsBeyondAnInteger",
                 {"--seeds", "1..3", "--columns", "99999999999"},
                 "--columns: expected 1 to 100 pictures across, got '99999999999'"},
        BadSheet{"ReversedSeeds",
                 {"--seeds", "3..1"},
                 "--seeds 3..1: the range 3..1 runs backwards (give seeds as FIRST..LAST or a "
                 "list, e.g. 1..24 or 1,5,9)"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace stormlace::cli_test
