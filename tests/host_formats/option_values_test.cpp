// Colours and random value lists as the tool's options give them.
#include <gtest/gtest.h>

#include "core/colour_spec.h"
#include "formats/random_values.h"

namespace sl::host {
namespace {

struct GoodColour {
    const char* text;
    int32_t kind;
    // The test compares all four slots, so those a kind does not use are given as 0: gray:0.25
    // expects 0.25, 0, 0, 0.
    float values[4];
};

// A hex pair is expected as its byte over 255, so #ff8000 gives 1, 128/255 and 0, and the mixed
// case of #00FFaa shows that hex digits are read in either case.
const GoodColour kGoodColours[] = {
    {"none", SL_COLOUR_NONE, {0, 0, 0, 0}},
    {"gray:0", SL_COLOUR_GRAY, {0, 0, 0, 0}},
    {"gray:0.25", SL_COLOUR_GRAY, {0.25f, 0, 0, 0}},
    {"gray:1", SL_COLOUR_GRAY, {1, 0, 0, 0}},
    {"process:0.1,0.2,0.3,0.4", SL_COLOUR_PROCESS, {0.1f, 0.2f, 0.3f, 0.4f}},
    {"rgb:1,0.5,0", SL_COLOUR_RGB, {1, 0.5f, 0, 0}},
    {"#ff8000", SL_COLOUR_RGB, {1, 128.0f / 255.0f, 0, 0}},
    {"#00FFaa", SL_COLOUR_RGB, {0, 1, 170.0f / 255.0f, 0}},
};

TEST(ColourSpec, ParsesEveryForm) {
    for (const GoodColour& c : kGoodColours) {
        SCOPED_TRACE(c.text);
        auto spec = parseColourSpec(c.text);
        ASSERT_TRUE(spec.ok()) << spec.error();
        EXPECT_EQ(spec.value().painted, c.kind != SL_COLOUR_NONE);
        EXPECT_EQ(spec.value().colour.kind, c.kind);
        // Equality is exact here, so the parser must yield the very float that the literal does; a
        // result that differs in the last bit fails.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(spec.value().colour.values[i], c.values[i]) << i;
        EXPECT_EQ(spec.value().colour.reference, 0);
    }
}

struct BadColour {
    const char* text;
    const char* message;
};

// None is refused although none is accepted, so kind names are matched by exact case. Spaces are
// not skipped (' 0' fails), and an empty amount between commas is an error of its own, not a zero.
const BadColour kBadColours[] = {
    {"", "use none, gray:G"},
    {"red", "use none, gray:G"},
    {"None", "use none"},
    {"grey:0.5", "unknown colour kind 'grey'"},
    {"gray:", "'' is not a number"},
    {"gray:1.5", "'1.5' is outside 0..1"},
    {"gray:-0.1", "outside 0..1"},
    {"gray:0.5,0.5", "gray takes 1 amount, found 2"},
    {"process:0,0,0", "process takes 4 amounts, found 3"},
    {"rgb:1,0,0,0", "rgb takes 3 amounts, found 4"},
    {"rgb:1, 0,0", "' 0' is not a number"},
    {"rgb:1,,0", "'' is not a number"},
    {"rgb:nan,0,0", "not a number"},
    {"#ff800", "six hexadecimal digits"},
    {"#ff80000", "six hexadecimal digits"},
    {"#gg8000", "six hexadecimal digits"},
};

TEST(ColourSpec, RefusesWithTheReason) {
    for (const BadColour& c : kBadColours) {
        SCOPED_TRACE(c.text);
        auto spec = parseColourSpec(c.text);
        ASSERT_FALSE(spec.ok());
        EXPECT_NE(spec.error().find(c.message), std::string::npos) << spec.error();
        // Whatever the reason given, the error must also quote the full input, as in colour
        // 'gray:1.5'.
        EXPECT_NE(spec.error().find(std::string("colour '") + c.text + "'"), std::string::npos)
            << spec.error();
    }
}

TEST(RandomValues, ReadsWhitespaceSeparatedNumbersInOrder) {
    auto values = parseRandomValues("0 0.5\n\t0.25  0.999999\r\n1e-3\n", "r.txt");
    ASSERT_TRUE(values.ok()) << values.error();
    const std::vector<float> expected = {0.0f, 0.5f, 0.25f, 0.999999f, 0.001f};
    EXPECT_EQ(values.value(), expected);
}

struct BadValues {
    const char* text;
    const char* message;
};

const BadValues kBadValues[] = {
    {"", "r.txt: holds no random values"},
    {" \n\t", "r.txt: holds no random values"},
    {"0.5 1", "r.txt:1: value 2 '1' is outside [0, 1)"},
    {"0.1\n0.2\n-0.5", "r.txt:3: value 3 '-0.5' is outside [0, 1)"},
    {"0.1\n\n0.2 x", "r.txt:3: value 3 'x' is not a number"},
    {"0.5,0.25", "r.txt:1: value 1 '0.5,0.25' is not a number"},
    {"nan", "value 1 'nan' is not a number"},
    {"0.99999999", "is outside [0, 1)"},  // rounds to 1 as a float
    {"2e40", "is outside [0, 1)"},
};

TEST(RandomValues, ErrorsNameThePosition) {
    for (const BadValues& c : kBadValues) {
        SCOPED_TRACE(c.text);
        auto values = parseRandomValues(c.text, "r.txt");
        ASSERT_FALSE(values.ok());
        EXPECT_NE(values.error().find(c.message), std::string::npos) << values.error();
    }
}

}  // namespace
}  // namespace sl::host
