#include "platform/utf8_text.h"

#include <gtest/gtest.h>

#include "formats/gimp_palette.h"
#include "formats/json_document.h"

namespace sl::host {
namespace {

struct SequenceCase {
    const char* bytes;
    size_t length;  // of the sequence at the first byte; 0: not well formed
};

TEST(Utf8Text, SequenceLengthsAtTheFirstByte) {
    const SequenceCase cases[] = {
        {"A", 1},
        {"\xC3\xBC", 2},          // ü
        {"\xE2\x82\xAC", 3},      // €
        {"\xF0\x9F\x8C\xA9", 4},  // U+1F329
        {"\xFC", 0},              // Latin-1 ü alone
        {"\x80", 0},              // stray continuation byte
        {"\xC0\xAF", 0},          // overlong '/'
        {"\xE0\x80\xAF", 0},      // overlong, three bytes
        {"\xED\xA0\x80", 0},      // surrogate D800
        {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
        {"\xE2\x82", 0},          // cut off
        {"\xC3\x41", 0},          // continuation missing
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(utf8SequenceLength(c.bytes, 0), c.length);
    }
}

TEST(Utf8Text, Latin1BytesBecomeTheirCharacters) {
    EXPECT_EQ(utf8FromUtf8OrLatin1("Gr\xFCn"), "Gr\xC3\xBCn");
    EXPECT_EQ(utf8FromUtf8OrLatin1("Gr\xC3\xBCn"), "Gr\xC3\xBCn");  // already UTF-8: kept
    EXPECT_EQ(utf8FromUtf8OrLatin1("plain"), "plain");
}

// A Latin-1 palette's names come out readable, and every document the host writes is
// well-formed UTF-8 that its own reader takes back.
TEST(Utf8Text, WrittenDocumentsStayReadable) {
    auto palette = parseGimpPalette("GIMP Palette\nName: Gr\xFCne\n0 255 0 Gr\xFCn\n", "p.gpl");
    ASSERT_TRUE(palette.ok()) << palette.error();
    EXPECT_EQ(palette.value().name, "Gr\xC3\xBCne");
    ASSERT_EQ(palette.value().swatches.size(), 1u);
    EXPECT_EQ(palette.value().swatches[0].name, "Gr\xC3\xBCn");

    DocumentData data;
    data.swatches = {Swatch{}, Swatch{}};
    data.swatches[0].name = "Gr\xFCn";       // not UTF-8
    data.swatches[1].name = "\xE2\x82\xAC";  // €
    const std::string json = formatDocumentJson(data);
    EXPECT_TRUE(isWellFormedUtf8(json));
    auto read = parseDocumentJson(json, "d.json");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().swatches[0].name, "Gr\xEF\xBF\xBDn");  // U+FFFD in its place
    EXPECT_EQ(read.value().swatches[1].name, "\xE2\x82\xAC");
}

}  // namespace
}  // namespace sl::host
