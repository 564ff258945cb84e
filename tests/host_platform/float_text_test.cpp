// The float text of a library without floating-point <charconv> (float_text.h) against
// libstdc++'s own: every power of two and its neighbours (where the rounding interval is
// lopsided), whole numbers around float's integer limit, subnormals, and a spread of random
// bit patterns; and the reader's acceptance against std::from_chars on a table of texts.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/float_text.h"

namespace {

using sl::host::float_text::readDouble;
using sl::host::float_text::readFloat;
using sl::host::float_text::shortest;

#if defined(_LIBCPP_VERSION)
// libc++ is taken to lack std::to_chars for floats, so the comparisons with the library are
// compiled out there, and the first test is skipped.
constexpr bool kLibraryHasFloatCharconv = false;
#else
constexpr bool kLibraryHasFloatCharconv = true;
#endif

// Comparing bits tells 0 from -0, which == does not; memcpy is the defined way to get at them.
uint32_t bitsOf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float fromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

#if !defined(_LIBCPP_VERSION)
// Without a format or precision, to_chars gives the shortest text that reads back as the same
// value. It writes no terminator, so the string ends at result.ptr.
std::string library(float value) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
#endif

// The values shared by the writing and the round-trip tests. All are finite.
std::vector<float> awkwardFloats() {
    std::vector<float> out;
    // From the smallest subnormal, 2^-149, to the largest power of two a float holds, 2^127.
    for (int e = -149; e <= 127; ++e) {
        const float power = std::ldexp(1.0f, e);
        out.push_back(power);
        for (int step = 1; step <= 3; ++step) {
            out.push_back(std::nextafter(power, 0.0f));
            out.push_back(std::nextafter(power, INFINITY));
        }
    }
    for (uint32_t bits = 1; bits < 5000; ++bits) out.push_back(fromBits(bits));  // subnormals
    // These straddle 2^24 = 16777216, above which odd whole numbers have no float of their own and
    // the cast rounds them.
    for (int i = 16777000; i < 16777300; ++i) out.push_back(static_cast<float>(i));
    for (float f : {123456789.0f, 1e10f, 3e8f, 1100000.0f, 1e5f, 1e-4f, 0.00012f, 0.1f, 2.5e16f,
                    3.4028235e38f, 1e-45f, 12345678.0f, 0.3f, 99999.99f})
        out.push_back(f);
    // The fixed seed repeats the same bit patterns on every run, so a failure can be reproduced.
    std::mt19937 random(20240611u);
    for (int i = 0; i < 40000; ++i) {
        const float f = fromBits(random());
        // Patterns with all exponent bits set are infinities or NaNs and are dropped, so fewer
        // than 40000 may be added.
        if (std::isfinite(f)) out.push_back(f);
    }
    for (int i = 0; i < 20000; ++i)  // the sizes art is made of
        out.push_back(std::uniform_real_distribution<float>(-2000.0f, 2000.0f)(random));
    return out;
}

TEST(FloatText, WritesLibstdcxxBytesForEveryKindOfFloat) {
    if (!kLibraryHasFloatCharconv)
        GTEST_SKIP() << "libc++ has no float std::to_chars to compare with; the native run "
                        "holds this text against libstdc++'s";
#if !defined(_LIBCPP_VERSION)
    int differences = 0;
    for (float f : awkwardFloats()) {
        // Both signs are tried, which also covers -0, as the lower neighbour of 2^-149 is 0.
        for (float value : {f, -f}) {
            const std::string expected = library(value), got = shortest(value);
            // Every difference is counted but only the first ten are printed, so that a general
            // fault does not flood the log.
            if (got != expected && ++differences <= 10)
                ADD_FAILURE() << "bits " << std::hex << bitsOf(value)
                              << ": libstdc++ " << expected << ", ours " << got;
        }
    }
    EXPECT_EQ(differences, 0);
#endif
}

// Needs no library support, so it runs in every build, including those that skip the comparison
// above.
TEST(FloatText, EveryTextReadsBackAsTheSameFloat) {
    for (float f : awkwardFloats()) {
        const auto back = readFloat(shortest(f));
        ASSERT_TRUE(back.has_value()) << shortest(f);
        EXPECT_EQ(bitsOf(*back), bitsOf(f)) << shortest(f);
    }
}

TEST(FloatText, ReadsWhatFromCharsReads) {
    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    // The whole text must be a finite number: no leading plus, no spaces, no hexadecimal, nothing
    // left over. Values too large or too small for a double are refused, while the smallest
    // subnormal, 4.9e-324, is accepted.
    const Case cases[] = {
        {"0", true, 0.0},        {"-1.5", true, -1.5},     {"12.", true, 12.0},
        {".5", true, 0.5},       {"1e3", true, 1000.0},    {"1E-2", true, 0.01},
        {"2e+1", true, 20.0},    {"4.9e-324", true, 4.9e-324},
        {"", false, 0},          {"-", false, 0},          {".", false, 0},
        {"+1", false, 0},        {" 1", false, 0},         {"1 ", false, 0},
        {"1e", false, 0},        {"1e+", false, 0},        {"0x10", false, 0},
        {"inf", false, 0},       {"nan", false, 0},        {"1e999", false, 0},
        {"1e-999", false, 0},    {"--1", false, 0},        {"1.2.3", false, 0},
    };
    for (const Case& c : cases) {
        const auto got = readDouble(c.text);
        EXPECT_EQ(got.has_value(), c.accepted) << '"' << c.text << '"';
        if (got && c.accepted) {
            EXPECT_EQ(*got, c.value) << c.text;
        }
#if !defined(_LIBCPP_VERSION)
        double expected = 0.0;
        const char* end = c.text + std::strlen(c.text);
        const auto r = std::from_chars(c.text, end, expected, std::chars_format::general);
        // from_chars alone is more lenient: it reads "1.2.3" as 1.2 and stops, and it accepts
        // "inf". Requiring the end of the text and a finite value brings it to the reader's rule.
        const bool libraryAccepts = r.ec == std::errc() && r.ptr == end && std::isfinite(expected);
        EXPECT_EQ(got.has_value(), libraryAccepts) << '"' << c.text << '"';
#endif
    }
    EXPECT_FALSE(readFloat("1e39").has_value());  // beyond float, though a double
    // The nearest float is the smallest subnormal, 2^-149 or about 1.4e-45, whose bits are 1.
    EXPECT_EQ(readFloat("1e-45").value(), fromBits(1));
}

}  // namespace
