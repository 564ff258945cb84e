/*
 * Checks how GIMP palette text becomes named RGB swatches and how those enter a document. One
 * sample text is parsed for its header and rows, then parsed again and applied to a fresh
 * document. Bad texts must give an error that names the file and the line, and an unreadable path
 * must give an error as well. Parsing returns a result that is tested with ok() before its value
 * or error is read.
 */
#include "formats/gimp_palette.h"

#include <gtest/gtest.h>

namespace sl::host {
namespace {

// Mixes CR LF with bare LF, tabs with spaces, padding before and after the fields, and comments
// with and without an indent. The row "12 34 56" has no name and is read as "Untitled".
constexpr const char* kPalette =
    "GIMP Palette\r\n"
    "Name: Storm colours\r\n"
    "Columns: 4\r\n"
    "# a comment\r\n"
    "\r\n"
    "255   0   0\tBright red\r\n"
    "  0 128 255 Sky blue  \r\n"
    "  # indented comment\n"
    "12 34 56\n"
    "0 0 0 Black";  // no final line end

TEST(GimpPalette, ReadsHeaderRowsAndNames) {
    auto palette = parseGimpPalette(kPalette, "p.gpl");
    ASSERT_TRUE(palette.ok()) << palette.error();
    EXPECT_EQ(palette.value().name, "Storm colours");
    EXPECT_EQ(palette.value().columns, 4);
    const auto& swatches = palette.value().swatches;
    // Fatal, because the loop below indexes `expected`, which has four rows, by the position in
    // `swatches`.
    ASSERT_EQ(swatches.size(), 4u);
    struct Expected {
        const char* name;
        int r, g, b;
    };
    const Expected expected[] = {{"Bright red", 255, 0, 0},
                                 {"Sky blue", 0, 128, 255},
                                 {"Untitled", 12, 34, 56},
                                 {"Black", 0, 0, 0}};
    for (size_t i = 0; i < swatches.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(swatches[i].name, expected[i].name);
        EXPECT_EQ(swatches[i].colour.kind, SL_COLOUR_RGB);
        // The expected value is worked out with the same float division, for example 128 / 255.0f,
        // so exact equality holds without a tolerance.
        EXPECT_EQ(swatches[i].colour.values[0], static_cast<float>(expected[i].r) / 255.0f);
        EXPECT_EQ(swatches[i].colour.values[1], static_cast<float>(expected[i].g) / 255.0f);
        EXPECT_EQ(swatches[i].colour.values[2], static_cast<float>(expected[i].b) / 255.0f);
        EXPECT_EQ(swatches[i].colour.values[3], 0.0f);
    }
}

TEST(GimpPalette, SwatchesFollowNoneAndRegistration) {
    auto palette = parseGimpPalette(kPalette, "p.gpl");
    ASSERT_TRUE(palette.ok());
    Document document;
    applyPalette(document, palette.value());
    const auto& swatches = document.swatches();
    // Four colours from the text after the two fixed swatches, so the first row of the text has
    // index 2.
    ASSERT_EQ(swatches.size(), 6u);
    EXPECT_EQ(swatches[0].name, "[None]");
    EXPECT_EQ(swatches[1].name, "[Registration]");
    EXPECT_EQ(swatches[2].name, "Bright red");
    EXPECT_EQ(swatches[5].name, "Black");
    // Index 3 is "Sky blue", whose blue component 255 is scaled to 1.
    EXPECT_EQ(swatches[3].colour.values[2], 1.0f);
}

struct BadPalette {
    const char* text;
    const char* message;
};

const BadPalette kBadPalettes[] = {
    {"", "p.gpl:1: not a GIMP palette"},
    {"JASC-PAL\n0100\n", "p.gpl:1: not a GIMP palette"},
    {"GIMP Palette\n255 0\n", "p.gpl:2: expected 'R G B name', the row has fewer than three"},
    {"GIMP Palette\nName: x\n\n10 20 thirty name\n",
     "p.gpl:4: expected 'R G B name', found 'thirty'"},
    {"GIMP Palette\n1 2 3 a\n256 0 0 too bright\n",
     "p.gpl:3: colour component 256 is outside 0..255"},
    {"GIMP Palette\n-1 0 0 x\n", "p.gpl:2: colour component -1 is outside 0..255"},
    {"GIMP Palette\nColumns: many\n", "p.gpl:2: Columns must be a whole number"},
    {"GIMP Palette\nDescription: rgb\n", "p.gpl:2: expected 'R G B name', found 'Description:'"},
};

TEST(GimpPalette, ErrorsGiveTheLine) {
    for (const BadPalette& c : kBadPalettes) {
        SCOPED_TRACE(c.text);
        auto palette = parseGimpPalette(c.text, "p.gpl");
        ASSERT_FALSE(palette.ok());
        // A substring match, so a table entry may give just the start of a longer message.
        EXPECT_NE(palette.error().find(c.message), std::string::npos) << palette.error();
    }
}

TEST(GimpPalette, MissingFileIsAnError) {
    auto palette = readGimpPalette("/nonexistent/p.gpl");
    ASSERT_FALSE(palette.ok());
    EXPECT_NE(palette.error().find("cannot read /nonexistent/p.gpl"), std::string::npos);
}

}  // namespace
}  // namespace sl::host
