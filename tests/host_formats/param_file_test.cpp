/*
 * Checks the binary form of FilterParams: 228 bytes of little-endian words in record order. One
 * sample record is encoded, compared byte by byte, decoded again, and sent through a real file in
 * a temporary folder. The remaining tests hand decodeParams() a wrong size or a non-finite real
 * and expect an error that names the source and the cause.
 */
#include "formats/param_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace sl::host {
namespace {

// The values make byte mistakes visible: 0x01020304 has four different bytes, -2 sets the high
// bytes, and the first word and the last one, at offset 224, are both non-zero.
FilterParams sampleParams() {
    FilterParams params{};
    params.randomShapeAngle = 1;
    params.lineSets = 0x01020304;
    params.stepX = -70.5f;
    params.curvatureY = 1e-7f;
    params.dialogBoundsLeft = -2;
    params.dialogBoundsValid = 1;
    return params;
}

TEST(ParamFile, WordsAreLittleEndianInRecordOrder) {
    const std::string bytes = encodeParams(sampleParams());
    ASSERT_EQ(bytes.size(), 228u);
    EXPECT_EQ(bytes.substr(152, 4), std::string("\x04\x03\x02\x01", 4));  // lineSets
    // The length is passed because the literal holds zero bytes; without it the string would end
    // at the first of them.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x00\x00\x00", 4));    // randomShapeAngle
    EXPECT_EQ(bytes.substr(208, 4), std::string("\xFE\xFF\xFF\xFF", 4));  // dialogBoundsLeft
    uint32_t bits = 0;
    const float stepX = -70.5f;
    std::memcpy(&bits, &stepX, 4);
    for (int i = 0; i < 4; ++i) {
        // The cast keeps a byte of 0x80 or more from turning negative where char is signed. stepX
        // sits at offset 68, and its byte i holds bits 8 * i and up.
        EXPECT_EQ(static_cast<unsigned char>(bytes[68 + i]), (bits >> (8 * i)) & 0xFF);
    }
}

TEST(ParamFile, RoundTripsEveryByte) {
    const FilterParams params = sampleParams();
    auto decoded = decodeParams(encodeParams(params), "mem");
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    // Comparing memory and not members also tells 0 from -0 and covers fields the sample leaves at
    // zero.
    EXPECT_EQ(std::memcmp(&decoded.value(), &params, sizeof params), 0);

    test::TempDir dir;
    const std::string path = dir.file("run.slp");
    ASSERT_TRUE(writeParamFile(path, params).ok());
    auto read = readParamFile(path);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(std::memcmp(&read.value(), &params, sizeof params), 0);
}

TEST(ParamFile, RefusesAnyOtherSize) {
    // 227 and 229 miss the size by one, and 456 is two records end to end, which must not be read
    // as the first of them.
    for (const size_t size : {size_t{0}, size_t{4}, size_t{227}, size_t{229}, size_t{456}}) {
        auto decoded = decodeParams(std::string(size, '\0'), "p.bin");
        ASSERT_FALSE(decoded.ok()) << size;
        EXPECT_NE(decoded.error().find("p.bin"), std::string::npos);
        EXPECT_NE(decoded.error().find("228 bytes"), std::string::npos);
        EXPECT_NE(decoded.error().find("has " + std::to_string(size)), std::string::npos)
            << decoded.error();
    }
}

TEST(ParamFile, RefusesNaNAndInfinityNamingTheField) {
    struct Case {
        size_t offset;
        float value;
        const char* message;
    };
    // The offsets pick real fields. A negative infinity gives the same message as a positive one,
    // and a signaling NaN must be caught like a quiet one.
    const Case cases[] = {
        {72, std::numeric_limits<float>::quiet_NaN(), "field stepY holds NaN"},
        {48, std::numeric_limits<float>::infinity(), "field viewZoom holds infinity"},
        {128, -std::numeric_limits<float>::infinity(), "field radiusFactor holds infinity"},
        {124, std::numeric_limits<float>::signaling_NaN(), "field curvatureY holds NaN"},
    };
    for (const Case& c : cases) {
        std::string bytes = encodeParams(FilterParams{});
        std::memcpy(&bytes[c.offset], &c.value, 4);  // this machine is little-endian too
        auto decoded = decodeParams(bytes, "p.bin");
        ASSERT_FALSE(decoded.ok()) << c.message;
        EXPECT_NE(decoded.error().find(c.message), std::string::npos) << decoded.error();
    }
    // The same bit pattern in an integer field is an ordinary number.
    std::string bytes = encodeParams(FilterParams{});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&bytes[152], &nan, 4);
    EXPECT_TRUE(decodeParams(bytes, "p.bin").ok());
}

TEST(ParamFile, MissingFileNamesIt) {
    auto read = readParamFile("/nonexistent/folder/p.bin");
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("/nonexistent/folder/p.bin"), std::string::npos);
}

}  // namespace
}  // namespace sl::host
