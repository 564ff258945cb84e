// The property list: parsing and the loader's checks of kind, interface version and entry.
#include "loader/property_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sl_types.h"
#include "test_bytes.h"

namespace sl::host {
namespace {

using testing::Bytes;

// One property; the data is kept inline (at most 16 bytes) so cases copy trivially.
struct Prop {
    const char* vendor;
    const char* key;
    // Fixed storage, so a property with more than 16 bytes of data cannot be described here.
    uint8_t bytes[16];
    // Number of bytes in use; the rest of the array stays zero and is not written to the list.
    size_t size;
};

Prop prop(const char* vendor, const char* key, const std::vector<uint8_t>& data) {
    Prop p{vendor, key, {}, data.size()};
    // Precondition: data holds at most 16 bytes, the size of the array it is copied into.
    std::copy(data.begin(), data.end(), p.bytes);
    return p;
}
std::vector<uint8_t> word(uint32_t v) { return Bytes().u32(v).data; }
std::vector<uint8_t> codeData(const char* c) { return Bytes().code(c).data; }
std::vector<uint8_t> textData(const std::string& s) { return Bytes().text(s).data; }

// A property list in the resource layout, with an extra trailing zero byte like the plug-in's.
std::vector<uint8_t> pipl(const std::vector<Prop>& props, bool trailingZero = true) {
    Bytes b;
    // The header takes ten bytes: a 16-bit 1, a 32-bit 0 and the number of properties.
    b.u16(1).u32(0).u32(static_cast<uint32_t>(props.size()));
    for (const Prop& p : props) {
        // Each property is four 32-bit fields and then its data. The size field holds the unpadded
        // length, which lets a parser drop the padding again.
        b.code(p.vendor)
            .code(p.key)
            .u32(0)
            .u32(static_cast<uint32_t>(p.size))
            .raw(std::vector<uint8_t>(p.bytes, p.bytes + p.size));
        while ((b.size() - 10) % 4 != 0) b.u8(0);
    }
    if (trailingZero) b.u8(0);
    return b.data;
}

std::vector<Prop> standard() {
    // The explicit length 12 keeps the two zeros after the ten letters; without it the string
    // would end at the first zero and the name would be unterminated.
    return {prop("ADBE", "kind", codeData("SPEA")), prop("ADBE", "ivrs", word(2)),
            prop("ADBE", "wx86", textData(std::string("PluginMain\0\0", 12)))};
}

TEST(PropertyList, StandardListIs79BytesAndPasses) {
    auto bytes = pipl(standard());
    // 10 bytes of header, 20 each for kind and version (16 of fields, 4 of data), 28 for the entry
    // (16 and 12) and the trailing zero: 10 + 20 + 20 + 28 + 1 = 79.
    EXPECT_EQ(bytes.size(), 79u);
    const auto checked = checkPropertyList(bytes);
    ASSERT_TRUE(checked) << checked.error();
    const PluginDeclaration& d = checked.value();
    EXPECT_EQ(d.kind, SL_FOURCC('S', 'P', 'E', 'A'));
    EXPECT_EQ(d.interfaceVersion, 2);
    EXPECT_EQ(d.entryName, "PluginMain");
}

TEST(PropertyList, ParsesEveryPropertyInOrderWithoutPadding) {
    auto props = standard();
    props.insert(props.begin(), prop("XTRA", "odd!", textData("abcde")));  // padded to 8
    // Built without the trailing zero, so the parser must accept a list that ends exactly with its
    // last property.
    const auto parsed = parsePropertyList(pipl(props, false));
    ASSERT_TRUE(parsed) << parsed.error();
    const PropertyList& list = parsed.value();
    ASSERT_EQ(list.properties.size(), 4u);
    EXPECT_EQ(list.properties[0].vendor, SL_FOURCC('X', 'T', 'R', 'A'));
    // Five bytes come back, not the eight stored; the properties after it are found only if the
    // parser skips the three padding bytes.
    EXPECT_EQ(list.properties[0].data, textData("abcde"));
    EXPECT_EQ(list.properties[1].key, SL_FOURCC('k', 'i', 'n', 'd'));
    ASSERT_NE(list.find(SL_FOURCC('A', 'D', 'B', 'E'), SL_FOURCC('w', 'x', '8', '6')), nullptr);
    // The vendor exists but the key does not, and find needs both to match.
    EXPECT_EQ(list.find(SL_FOURCC('A', 'D', 'B', 'E'), SL_FOURCC('n', 'o', 'n', 'e')), nullptr);
    // Other properties in front do not disturb the checks.
    const auto checked = checkPropertyList(pipl(props));
    EXPECT_TRUE(checked) << checked.error();
}

TEST(PropertyList, RefusalsSayWhatIsWrong) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    // The standard list with property `index` replaced by `p`, or left out (p null).
    auto changed = [](size_t index, const Prop* p) {
        // Rebuilds the list from the standard one each time, so a case differs from a valid list
        // in a single property and no case affects another.
        std::vector<Prop> props;
        const std::vector<Prop> base = standard();
        for (size_t i = 0; i < base.size(); ++i) {
            if (i != index)
                props.push_back(base[i]);
            else if (p != nullptr)
                props.push_back(*p);
        }
        return pipl(props);
    };
    auto with = [&](size_t index, const Prop& p) { return changed(index, &p); };
    auto without = [&](size_t index) { return changed(index, nullptr); };
    auto badHeader = pipl(standard());
    // The first byte is the low half of the 16-bit header word, so the word reads 2 and the error
    // shows 2/0.
    badHeader[0] = 2;
    auto truncated = pipl(standard());
    // The third property starts at byte 50 and its four fields end at 66, so a cut at 60 falls
    // inside them. The message counts from zero, hence "property 2 of 3".
    truncated.resize(60);
    // A kind under another vendor counts as missing, not as wrong. The entry name has to match in
    // full and end with a zero inside its own data, so the ten bare letters of "PluginMain" are
    // refused.
    std::vector<Case> cases = {
        {"empty", {}, "no property list (resource PIPL 16000)"},
        {"short header", {1, 0, 0}, "property list malformed: shorter than its header"},
        {"header", badHeader, "property list malformed: header 2/0 instead of 1/0"},
        {"truncated", truncated, "property list malformed: property 2 of 3 is truncated"},
        {"kind", with(0, prop("ADBE", "kind", codeData("SPEX"))),
         "plug-in kind is 'SPEX', not 'SPEA'"},
        {"unprintable kind", with(0, prop("ADBE", "kind", word(7))),
         "plug-in kind is 7, not 'SPEA'"},
        {"kind of another vendor", with(0, prop("ACME", "kind", codeData("SPEA"))),
         "property list has no plug-in kind ('kind')"},
        {"no kind", without(0), "property list has no plug-in kind ('kind')"},
        {"version", with(1, prop("ADBE", "ivrs", word(3))), "interface version is 3, not 2"},
        {"no version", without(1), "property list has no interface version ('ivrs')"},
        {"entry", with(2, prop("ADBE", "wx86", textData(std::string("OtherMain\0\0\0", 12)))),
         "entry point is \"OtherMain\", not \"PluginMain\""},
        {"entry prefix", with(2, prop("ADBE", "wx86", textData(std::string("PluginMai\0", 10)))),
         "entry point is \"PluginMai\", not \"PluginMain\""},
        {"unterminated entry", with(2, prop("ADBE", "wx86", textData("PluginMain"))),
         "entry point name is not zero-terminated"},
        {"no entry", without(2), "property list has no entry point ('wx86')"},
    };
    for (const Case& c : cases) {
        const auto checked = checkPropertyList(c.bytes);
        EXPECT_FALSE(checked) << c.what;
        // The full text is compared, so rewording a loader message means changing this table too.
        EXPECT_EQ(checked.error(), c.error) << c.what;
    }
}

TEST(PropertyList, FourCharTextShowsCodesOrNumbers) {
    // Punctuation is printable and still counts as a code; values that do not form four printable
    // characters are shown as signed decimal numbers.
    EXPECT_EQ(fourCharText(SL_FOURCC('S', '!', 'F', 'd')), "'S!Fd'");
    EXPECT_EQ(fourCharText(-108), "-108");
    EXPECT_EQ(fourCharText(0), "0");
}

}  // namespace
}  // namespace sl::host
