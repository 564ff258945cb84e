// What a batch's user asks of its files and its output: seeds padded with zeros in the names,
// a quiet run, a PNG of a given width.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/tool_process.h"
#include "support/web_skips.h"

namespace stormlace::cli_test {
namespace {

// Runs the tool in a scratch folder and judges it by its exit status, its two output streams and
// the files it leaves. Each test makes its own folder, so none depends on what another wrote. The
// two batch tests are skipped under WebAssembly, and the PNG part is built only where the tool
// writes PNG. There the size is read from the image's own header through bigEndian, without
// decoding a pixel.
TEST(BatchNames, SeedsArePaddedWithZerosWhenAsked) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("a batch runs its seeds in worker processes, which it cannot start");
    ScratchFolder folder;
    const ToolResult run =
        runTool(folder, {"generate", "--seeds", "7,42,12345", "-o", "art-{seed:04}-{seed}.svg"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The width is a minimum: 7 becomes 0007, while 12345 already has five digits and is kept
    // whole. The listing must be compared here, before one.svg joins the same folder.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"art-0007-7.svg", "art-0042-42.svg",
                                                          "art-12345-12345.svg"}));
    // The padded file is the seed's own run, as the unpadded name's.
    ASSERT_EQ(runTool(folder, {"generate", "--seed", "42", "-o", "one.svg"}).status, 0);
    EXPECT_EQ(svgArt(folder.read("art-0042-42.svg")), svgArt(folder.read("one.svg")));

    // Only a zero-padded width is a seed field; anything else is no {seed} at all.
    const ToolResult loose = runTool(folder, {"generate", "--seeds", "1..2", "-o", "b-{seed:4}.svg"});
    EXPECT_EQ(loose.status, 1);
    EXPECT_NE(loose.err.find("needs {seed}"), std::string::npos) << loose.err;
}

TEST(BatchOutput, QuietPrintsNothingButWritesEverything) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("a batch runs its seeds in worker processes, which it cannot start");
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"generate", "-q", "--seeds", "1..3", "-o", "a{seed}.svg"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"a1.svg", "a2.svg", "a3.svg"}));
    const ToolResult single = runTool(folder, {"generate", "--quiet", "-o", "b.svg"});
    EXPECT_EQ(single.out, "");
    EXPECT_TRUE(folder.exists("b.svg"));
    // Refusals are still said.
    const ToolResult bad = runTool(folder, {"generate", "-q", "--set", "lineSets=0", "-o", "c.svg"});
    // Quiet must not swallow the reason for a failure, so standard error is expected to hold
    // something here, unlike in the runs above.
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err, "");
}

#if STORMLACE_TOOL_WRITES_PNG
// Reads four bytes, highest first, so 00 00 01 A8 gives 1 * 256 + 168 = 424. The cast matters
// where char is signed: A8 would otherwise extend to FFFFFFA8 and spoil the upper bytes. The
// caller must see that at + 4 lies within the string, as the index is not checked.
uint32_t bigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(PngWidth, SetsThePixelsAcrossAndTheHeightFollowsThePage) {
    ScratchFolder folder;
    struct Case {
        std::string page;
        std::string width;
        uint32_t across, down;
    };
    // Heights are width times page height over page width: 1000 * 792 / 612 = 1294.1, so 1294
    // rows. The last case works out at about 0.7 of a row and still expects 1, never an empty
    // image.
    const Case cases[] = {{"A4", "300", 300, 424}, {"612x792", "1000", 1000, 1294},
                          {"A4-landscape", "1", 1, 1}};
    for (const Case& c : cases) {
        const ToolResult run =
            runTool(folder, {"generate", "--page", c.page, "--width", c.width, "-o", "a.png"});
        // Every case writes the same a.png, so stopping at a failed run keeps the previous case's
        // image from being measured.
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string png = folder.read("a.png");
        // A PNG has an 8-byte signature, then the header chunk's length and type at 4 bytes each,
        // which puts the width at 16 and the height at 20.
        EXPECT_EQ(bigEndian(png, 16), c.across) << c.page;
        EXPECT_EQ(bigEndian(png, 20), c.down) << c.page;
    }
    for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--width", "300", "-o", "a.svg"}, "--width sets the width of PNG output in pixels"},
             {{"--width", "0", "-o", "b.png"}, "--width: expected a width in pixels from 1"},
             {{"--width", "30", "--dpi", "90", "-o", "b.png"}, "give one of them"}}) {
        std::vector<std::string> all{"generate"};
        all.insert(all.end(), args.begin(), args.end());
        const ToolResult refused = runTool(folder, all);
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find(message), std::string::npos) << refused.err;
    }
}
#endif

}  // namespace
}  // namespace stormlace::cli_test
