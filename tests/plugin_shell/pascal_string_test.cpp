// The in-place string conversions, on buffers with guard bytes around the string's own bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/pascal_string.h"

namespace stormlace::test {
namespace {

// Converts strings to the length-prefixed form and back inside one buffer and checks contents,
// returned pointers and the guard bytes on both sides. Both forms of an n-character string take n
// + 1 bytes, which is why the conversion can stay in place.
constexpr char kGuard = '\x7E';

// A buffer holding exactly `text` and its terminator, surrounded by guard bytes.
struct Guarded {
    // Text, terminator and eight guards on each side: 14 characters make a buffer of 31 bytes.
    explicit Guarded(const std::string& text) : bytes(text.size() + 1 + 2 * kPad, kGuard) {
        std::memcpy(bytes.data() + kPad, text.c_str(), text.size() + 1);
    }
    char* string() { return bytes.data() + kPad; }
    bool guardsIntact() const {
        for (size_t i = 0; i < kPad; ++i)
            if (bytes[i] != kGuard || bytes[bytes.size() - 1 - i] != kGuard) return false;
        return true;
    }
    static constexpr size_t kPad = 8;
    std::vector<char> bytes;
};

TEST(PascalString, ConvertsBothWaysWithinTheStringsOwnBytes) {
    // 0 and 255 are the limits of what one length byte can hold.
    for (const size_t length : {size_t{0}, size_t{1}, size_t{14}, size_t{65}, size_t{255}}) {
        SCOPED_TRACE(length);
        std::string text;
        // Changing letters reveal a text shifted by one byte, which a repeated character would
        // hide.
        for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
        Guarded buffer(text);

        unsigned char* pascal = toPascal(buffer.string());
        ASSERT_EQ(pascal, reinterpret_cast<unsigned char*>(buffer.string()));
        EXPECT_EQ(pascal[0], length);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(pascal + 1), length), text);
        EXPECT_TRUE(buffer.guardsIntact());

        char* back = fromPascal(pascal);
        ASSERT_EQ(back, buffer.string());
        EXPECT_EQ(std::string(back), text);
        EXPECT_TRUE(buffer.guardsIntact());
    }
}

TEST(PascalString, AStringTooLongForItsLengthByteIsLeftAloneAndNoneIsReturned) {
    // 256 is the first length that does not fit; cut to one byte it would read as 0, and 257 as 1.
    for (const size_t length : {size_t{256}, size_t{257}, size_t{1000}}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');
        Guarded buffer(text);
        EXPECT_EQ(toPascal(buffer.string()), nullptr);
        EXPECT_EQ(std::string(buffer.string()), text);
        EXPECT_TRUE(buffer.guardsIntact());
    }
}

}  // namespace
}  // namespace stormlace::test
