// The standard resource format and the decoding of strings, dialogs, groups and the property
// list: against the compiled resources of the test module and against small built images.
#include "loader/resource_file.h"

#include <gtest/gtest.h>

#include "loader/platform.h"
#include "loader_fixture.h"
#include "test_bytes.h"

namespace sl::host {
namespace {

using testing::Bytes;

// One .res entry; type/name given as number or text.
struct Entry {
    ResourceName type;
    ResourceName name;
    // English (US) unless a case sets it, the language the property list lookup prefers.
    uint16_t language = kLanguageEnglishUS;
    std::vector<uint8_t> data;
};

// A name is written either as wide text or as the marker 0xFFFF followed by a number; the marker
// is how a reader tells the two apart.
void nameOrId(Bytes& b, const ResourceName& n) {
    if (n.isText())
        b.wide(n.text);
    else
        b.u16(0xFFFF).u16(n.id);
}

std::vector<uint8_t> resImage(const std::vector<Entry>& entries) {
    Bytes b;
    // The empty entry that opens every file.
    b.u32(0).u32(32).u16(0xFFFF).u16(0).u16(0xFFFF).u16(0).u32(0).u16(0).u16(0).u32(0).u32(0);
    for (const Entry& e : entries) {
        // Built in its own buffer because its length has to be written in front of it.
        Bytes header;
        nameOrId(header, e.type);
        nameOrId(header, e.name);
        // Text names can end off a 4-byte boundary, and the fields after them must start on one.
        // Aligning within this buffer is enough, since entries start aligned and the two size
        // words before it take eight bytes.
        header.align(4);
        header.u32(0).u16(0x30).u16(e.language).u32(0).u32(0);
        // The header size includes these two size words, hence the 8. With two numbered names it
        // is 8 + 8 + 16 = 32.
        b.u32(static_cast<uint32_t>(e.data.size())).u32(static_cast<uint32_t>(header.size() + 8));
        // The padding after the data is not part of the size written above; it only puts the next
        // entry on a 4-byte boundary.
        b.raw(header.data).raw(e.data).align(4);
    }
    return b.data;
}

ResourceName id(uint16_t n) { return ResourceName{n, {}}; }
ResourceName named(const char* s) { return ResourceName{0, s}; }

// The compiled resources of the test module, read the way the loader reads them.
class TestModuleResources : public ::testing::Test {
protected:
    // Runs in two stages, reading and then decoding, and keeps both results. A failed assertion
    // here stops the test body from running, so the tests can use res without checking it again.
    void SetUp() override {
        auto read = platform::readModuleResources(testing::testModule("TestPlugin"));
        ASSERT_TRUE(read) << read.error();
        raw = std::move(read).value();
        auto decoded = decodeResources(raw);
        ASSERT_TRUE(decoded) << decoded.error();
        res = std::move(decoded).value();
    }
    // Undecoded entries, kept for the check that counts single icon and cursor images.
    std::vector<RawResource> raw;
    PluginResources res;
};

TEST_F(TestModuleResources, StringListsByListAndIndex) {
    struct Case {
        int32_t list, index;
        std::optional<std::string> text;
    };
    // A string's id is list plus index, and ids are stored in blocks of 16: the block is id / 16 +
    // 1 and the entry id % 16. So 16050 is entry 2 of block 1004, and a list may run on into the
    // next block. An id without text gives no value instead of an empty string, and blanks at
    // either end are kept.
    const Case cases[] = {
        {16000, 0, "<First Mac index is 1>"},
        {16000, 1, "Test <Category>"},
        {16000, 2, "Test Filter..."},
        {16000, 3, std::nullopt},
        {16000, -1, std::nullopt},
        {16050, 0, "  leading and trailing blanks  "},
        {16050, 1,
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC"},                      // UTF-16 to UTF-8
        {16050, 13, "last of its block"},        // 16063: entry 15 of block 1004
        {16050, 14, "first of the next block"},  // 16064: entry 0 of block 1005
        {16100, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(res.string(c.list, c.index), c.text) << c.list << "/" << c.index;
    }
}

TEST_F(TestModuleResources, DialogTemplatesOfBothFormats) {
    const DialogTemplate* about = res.dialog(16050);  // DIALOGEX with a font
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->title, "Test About");
    EXPECT_EQ(about->width, 299);
    EXPECT_EQ(about->height, 167);
    EXPECT_EQ(about->font, "MS Sans Serif");
    EXPECT_EQ(about->fontSize, 8);

    struct Item {
        int32_t id;
        const char* kind;
        const char* text;
        // Edges, not a position with a size: the OK button from 240 to 290 and 146 to 160 is 50
        // wide and 14 high.
        SLRect bounds;
    };
    auto expectItems = [](const DialogTemplate& d, const std::vector<Item>& want) {
        // An assertion in a lambda leaves only the lambda. That is enough to keep the loop from
        // indexing past the decoded items, and the caller goes on.
        ASSERT_EQ(d.items.size(), want.size()) << d.id;
        for (size_t i = 0; i < want.size(); ++i) {
            const DialogItemTemplate& got = d.items[i];
            EXPECT_EQ(got.id, want[i].id) << d.id << " item " << i;
            EXPECT_EQ(got.kind, want[i].kind) << d.id << " item " << i;
            EXPECT_EQ(got.text, want[i].text) << d.id << " item " << i;
            EXPECT_EQ(got.bounds.left, want[i].bounds.left) << d.id << " item " << i;
            EXPECT_EQ(got.bounds.top, want[i].bounds.top) << d.id << " item " << i;
            EXPECT_EQ(got.bounds.right, want[i].bounds.right) << d.id << " item " << i;
            EXPECT_EQ(got.bounds.bottom, want[i].bounds.bottom) << d.id << " item " << i;
        }
    };
    expectItems(*about, {{1, "defbutton", "OK", {240, 146, 290, 160}},
                         {3, "static", "About text", {10, 10, 210, 18}},
                         {4, "icon", "", {10, 30, 10, 30}},  // icons size themselves
                         {5, "frame", "Frame", {5, 5, 294, 135}}});

    const DialogTemplate* error = res.dialog(16051);  // classic DIALOG, no font
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title, "Test Error");
    EXPECT_EQ(error->width, 185);
    EXPECT_EQ(error->height, 92);
    // A template without a font gives an empty name; the decoder does not fill in a default.
    EXPECT_EQ(error->font, "");
    expectItems(*error,
                {{2, "button", "Cancel", {120, 70, 170, 84}}, {7, "edit", "", {10, 10, 170, 50}}});
    // An id without a dialog gives null, so callers have to test the pointer.
    EXPECT_EQ(res.dialog(16100), nullptr);
}

TEST_F(TestModuleResources, GroupsAndPropertyList) {
    // Groups are looked up by type and id together: 16051 is an icon group and no cursor group,
    // 16000 the reverse.
    EXPECT_TRUE(res.hasIconGroup(16051));
    EXPECT_FALSE(res.hasIconGroup(16000));
    EXPECT_TRUE(res.hasCursorGroup(16000));
    EXPECT_FALSE(res.hasCursorGroup(16051));
    EXPECT_EQ(res.propertyList().size(), 79u);
    EXPECT_EQ(res.propertyListLanguage, kLanguageEnglishUS);
    // The plain icon and cursor images travel too, under their own types.
    int icons = 0, cursors = 0;
    // Goes through the raw entries because the decoded resources are only asked about groups. Each
    // comparison adds 0 or 1.
    for (const RawResource& r : raw) {
        icons += r.type.is(restype::icon);
        cursors += r.type.is(restype::cursor);
    }
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(cursors, 1);
}

TEST(ResourceFile, ParsesNamedAndNumberedEntries) {
    // Covers the three naming forms: text type with number, both text, both numbers. The last
    // entry has no data at all, which is valid.
    auto image = resImage({{named("PIPL"), id(16000), 0x0409, {1, 2, 3}},
                           {named("CUSTOM"), named("THING"), 0, {9}},
                           {id(restype::string), id(1), 0x0407, {}}});
    const auto parsed = parseResFile(image);
    ASSERT_TRUE(parsed) << parsed.error();
    const std::vector<RawResource>& out = parsed.value();
    // Three, not four: the empty entry at the start of the image is skipped.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(out[0].type.isNamed("pipl"));  // names compare without case
    EXPECT_TRUE(out[0].name.is(uint16_t{16000}));
    EXPECT_EQ(out[0].data, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(out[1].name.text, "THING");
    EXPECT_EQ(out[2].language, 0x0407);
    EXPECT_TRUE(out[2].data.empty());
}

TEST(ResourceFile, MalformedImagesAreRefusedAtTheirEntry) {
    // The opening entry fills bytes 0 to 31, so this one starts at 32, with its data size at 32,
    // its header size at 36 and its eight data bytes at 64 to 71. The cases below change the image
    // by these offsets.
    auto good = resImage({{id(restype::dialog), id(5), 0x0409, {1, 2, 3, 4, 5, 6, 7, 8}}});
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
        std::string error;
    };
    auto truncatedData = good;
    // Removes the last four of the eight data bytes, leaving the header whole, so the error must
    // speak of truncation and not of the header.
    truncatedData.resize(good.size() - 4);
    auto smallHeader = good;
    smallHeader[36] = 8;  // header size of the second entry below 16
    // The last image is twelve bytes long but claims a header of 32, so a header that runs past
    // the end counts as bad, the same as one that is too small.
    std::vector<Case> cases = {
        {"data cut", truncatedData, "resource entry at byte 32 is truncated"},
        {"header size", smallHeader, "resource entry at byte 32 has a bad header"},
        {"only sizes", Bytes().u32(0).u32(32).u32(4).data,
         "resource entry at byte 0 has a bad header"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseResFile(c.image);
        EXPECT_FALSE(parsed) << c.what;
        EXPECT_EQ(parsed.error(), c.error) << c.what;
    }
    // Zero padding after the last entry (as a section may carry) is not an entry.
    auto padded = good;
    padded.resize(good.size() + 12, 0);
    const auto parsed = parseResFile(padded);
    ASSERT_TRUE(parsed) << parsed.error();
    // Twelve zero bytes are too few for an entry, yet they are neither an error nor a second
    // result.
    EXPECT_EQ(parsed.value().size(), 1u);
}

TEST(ResourceFile, PropertyListPrefersEnglishUSThenNeutral) {
    struct Case {
        std::vector<uint16_t> languages;  // one property list each, data = its index
        uint8_t chosen;
    };
    // English (US) wins even when it is not first. Without it the neutral language 0 is taken,
    // then whatever there is, and of two equal languages the first one stays.
    const Case cases[] = {
        {{0x0407, 0x0409, 0x0000}, 1},
        {{0x0407, 0x0000}, 1},
        {{0x0407}, 0},
        {{0x0409, 0x0409}, 0},
    };
    for (const Case& c : cases) {
        std::vector<RawResource> raw;
        // The single data byte is the entry's position, so the decoded list shows which one was
        // picked.
        for (size_t i = 0; i < c.languages.size(); ++i)
            raw.push_back({named("PIPL"), id(16000), c.languages[i], {static_cast<uint8_t>(i)}});
        raw.push_back({named("PIPL"), id(16001), 0x0409, {99}});  // another id: never chosen
        const auto res = decodeResources(raw);
        ASSERT_TRUE(res) << res.error();
        ASSERT_EQ(res.value().pipl.size(), 1u);
        EXPECT_EQ(res.value().pipl[0], c.chosen);
    }
}

TEST(ResourceFile, MalformedResourcesNameTheirKindAndId) {
    struct Case {
        const char* what;
        RawResource res;
        std::string error;
    };
    // Block 3 starts at string (3 - 1) * 16 = 32, which is why that error names 32; blocks count
    // from 1, so block 0 is refused. The dialog announces one item and ends inside it. The icon
    // group carries type 2, which marks cursors, while the cursor group has the right type but
    // lacks the one entry it announces.
    std::vector<Case> cases = {
        {"string",
         {id(restype::string), id(3), 0, Bytes().u16(5).u16('a').data},
         "string 32 is truncated"},
        {"string block 0",
         {id(restype::string), id(0), 0, {}},
         "string table block 0 does not exist"},
        {"dialog",
         {id(restype::dialog), id(77), 0, Bytes().u32(0).data},
         "dialog 77: header is truncated"},
        {"dialog item",
         {id(restype::dialog), id(78), 0,
          Bytes()
              .u32(0)
              .u32(0)
              .u16(1)
              .u16(0)
              .u16(0)
              .u16(10)
              .u16(10)
              .u16(0)
              .u16(0)
              .wide("T")
              .align(4)
              .u32(0)
              .data},
         "dialog 78: item 0 is truncated"},
        {"icon group",
         {id(restype::groupIcon), id(9), 0, Bytes().u16(0).u16(2).u16(0).data},
         "icon group 9: group directory has a bad header"},
        {"cursor group",
         {id(restype::groupCursor), id(8), 0, Bytes().u16(0).u16(2).u16(1).data},
         "cursor group 8: group directory is truncated"},
    };
    for (const Case& c : cases) {
        // Each resource is decoded alone, so the error can only come from that one, and a single
        // malformed resource makes the whole decoding fail.
        const auto res = decodeResources({c.res});
        EXPECT_FALSE(res) << c.what;
        EXPECT_EQ(res.error(), c.error) << c.what;
    }
}

TEST(ResourceFile, Utf16SurrogatePairsBecomeOneCharacter) {
    // Block 1, entry 0: U+1F600 as a surrogate pair, then a lone high surrogate.
    auto data = Bytes().u16(2).u16(0xD83D).u16(0xDE00).u16(2).u16(0xD800).u16('x').data;
    // The lengths in the block count UTF-16 units, so the pair has length 2 although it is one
    // character.
    const auto decoded = decodeStringBlock(1, data);
    ASSERT_TRUE(decoded) << decoded.error();
    const auto& out = decoded.value();
    // The data stops after two of a block's 16 entries; that is accepted, and the entries not
    // present are left out.
    ASSERT_EQ(out.size(), 2u);
    // The two halves join into one code point of four UTF-8 bytes; converting each half by itself
    // would give invalid text.
    EXPECT_EQ(out[0].second, "\xF0\x9F\x98\x80");
    // The lone half becomes the replacement character U+FFFD, and the x after it is kept rather
    // than swallowed as a second half.
    EXPECT_EQ(out[1].second, "\xEF\xBF\xBDx");
    // The first member is the string id: block 1, entry 1 gives (1 - 1) * 16 + 1 = 1.
    EXPECT_EQ(out[1].first, 1);
}

}  // namespace
}  // namespace sl::host
