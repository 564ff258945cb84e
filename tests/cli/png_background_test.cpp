// --background: what a PNG's art is painted over. White paper by default (an RGB PNG), a
// colour of the options' syntax, or none: an RGBA PNG whose pixels outside the art are fully
// transparent and whose art, laid over white, is the default PNG's.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/tool_process.h"

#if STORMLACE_TOOL_WRITES_PNG
#include <cstdlib>

#include "png_pixels.h"
#endif

namespace stormlace::cli_test {
namespace {

#if STORMLACE_TOOL_WRITES_PNG
// A PNG file as cairo reads it, with its header's colour type.
struct Image : PngPixels {
    int colourType = -1;
};

Image readPng(const std::string& path, const std::string& bytes) {
    Image image{readPngPixels(path)};
    if (bytes.size() > 25) image.colourType = static_cast<unsigned char>(bytes[25]);
    return image;
}

int channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFFu); }

// Few line sets leave the page's corner empty.
const std::vector<std::string> kRun{"generate", "--seed", "3", "--set", "lineSets=3",
                                    "--page", "200x150"};

Image run(const ScratchFolder& folder, const std::string& name,
          const std::vector<std::string>& extra,
          const std::vector<std::string>& start = kRun) {
    std::vector<std::string> args = start;
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"-o", name});
    const ToolResult result = runTool(folder, args);
    EXPECT_EQ(result.status, 0) << result.err;
    return readPng(folder.file(name), folder.read(name));
}

TEST(PngBackground, NoneIsTransparentOutsideTheArtAndTheArtIsUnchanged) {
    ScratchFolder folder;
    const Image paper = run(folder, "paper.png", {});
    const Image clear = run(folder, "clear.png", {"--background", "none"});
    ASSERT_EQ(paper.width, 200);
    ASSERT_EQ(clear.width, 200);
    ASSERT_EQ(clear.height, paper.height);
    EXPECT_EQ(paper.colourType, 2);  // truecolour: no alpha channel unless asked
    EXPECT_EQ(clear.colourType, 6);  // truecolour with alpha
    EXPECT_EQ(paper.at(0, 0), 0xFFFFFFFFu);  // opaque white outside the art
    EXPECT_EQ(clear.at(0, 0) >> 24, 0u);     // fully transparent there
    EXPECT_EQ(clear.at(0, 0), 0u);
    // Every pixel of the transparent image laid over white is the default image's (within
    // rounding of the alpha), and the art is there: some pixels are covered.
    int covered = 0;
    for (int y = 0; y < paper.height; ++y)
        for (int x = 0; x < paper.width; ++x) {
            const uint32_t over = clear.at(x, y), under = paper.at(x, y);
            const int alpha = channel(over, 24);
            if (alpha == 255) ++covered;
            for (const int shift : {16, 8, 0}) {
                const int onWhite = channel(over, shift) + (255 - alpha);
                ASSERT_LE(std::abs(onWhite - channel(under, shift)), 2)
                    << "pixel " << x << "," << y;
            }
        }
    EXPECT_GT(covered, 0);
}

TEST(PngBackground, NoneHoldsForArtPaintedInBandsAndLayers) {
    // Many objects (over 8000, mirrored) on a large image: painted in bands, each band in
    // layers of its own composited over the background (paint_plan.h).
    ScratchFolder folder;
    const std::vector<std::string> heavy{
        "generate", "--seed", "7", "--set", "lineSets=700", "--set", "shapeKind=26",
        "--set",    "patternMode=1", "--set", "randomOpacity=1", "--dpi", "144"};
    const Image paper = run(folder, "paper.png", {}, heavy);
    const Image clear = run(folder, "clear.png", {"--background", "none"}, heavy);
    ASSERT_GT(paper.width, 0);
    ASSERT_EQ(clear.width, paper.width);
    ASSERT_EQ(clear.height, paper.height);
    int seeThrough = 0;  // art this dense covers the page, but not all of it opaquely
    for (int y = 0; y < paper.height; ++y)
        for (int x = 0; x < paper.width; ++x) {
            const uint32_t over = clear.at(x, y);
            const int alpha = channel(over, 24);
            if (alpha < 255) ++seeThrough;
            for (const int shift : {16, 8, 0})
                ASSERT_LE(std::abs(channel(over, shift) + 255 - alpha -
                                   channel(paper.at(x, y), shift)),
                          2)
                    << "pixel " << x << "," << y;
        }
    EXPECT_GT(seeThrough, 0);
}

TEST(PngBackground, AColourPaintsThePageAndStaysOpaque) {
    ScratchFolder folder;
    const struct {
        std::string colour;
        uint32_t pixel;
    } cases[] = {{"#ff8000", 0xFFFF8000u}, {"rgb:0,0,1", 0xFF0000FFu}, {"gray:1", 0xFF000000u}};
    for (const auto& c : cases) {
        const Image image = run(folder, "c.png", {"--background", c.colour});
        EXPECT_EQ(image.colourType, 2) << c.colour;
        ASSERT_GT(image.width, 0) << c.colour;
        EXPECT_EQ(image.at(0, 0), c.pixel) << c.colour;
    }
}

TEST(PngBackground, ABadValueIsRefusedInOneLineAndNothingIsWritten) {
    ScratchFolder folder;
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--background", "transparent", "-o", "a.png"},
         "--background: expected none or a colour"},
        {{"--background", "#12345", "-o", "a.png"}, "got '#12345'"},
        {{"--background", "", "-o", "a.png"}, "--background: expected none or a colour"},
        {{"--background", "none", "-o", "a.svg"}, "--background sets what PNG output"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"generate", "--seed", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolResult refused = runTool(folder, args);
        EXPECT_EQ(refused.status, 1) << c.message;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1) << refused.err;
        EXPECT_FALSE(std::filesystem::exists(folder.file("a.png"))) << c.message;
        EXPECT_FALSE(std::filesystem::exists(folder.file("a.svg"))) << c.message;
    }
}
#endif

}  // namespace
}  // namespace stormlace::cli_test
