// ELF section lookup over synthetic 32- and 64-bit images, and over the built test module.
#include "loader/elf_sections.h"

#include <gtest/gtest.h>

#include "loader/platform.h"
#include "test_bytes.h"
#include "support/web_skips.h"

namespace sl::host {
namespace {

using testing::Bytes;

// An ELF image with a section-name table and the named sections, each holding its payload.
std::vector<uint8_t> elfImage(bool is64, uint16_t type,
                              const std::vector<std::pair<std::string, std::string>>& sections,
                              uint32_t sectionType = 1) {
    // Layout: header | payloads | names | section headers.
    const size_t headerSize = is64 ? 64 : 52;
    // Size of one section header: ten 4-byte fields make 40; in the 64-bit form six of the ten
    // grow to 8 bytes, which makes 64.
    const size_t entrySize = is64 ? 64 : 40;
    Bytes payloads;
    std::vector<std::pair<size_t, size_t>> places;  // offset, size
    for (const auto& [name, payload] : sections) {
        // The offset is taken before the payload is appended. With .text "code" and .slres
        // "resources!" in a 64-bit image, the places are (64, 4) and (68, 10).
        places.emplace_back(headerSize + payloads.size(), payload.size());
        payloads.text(payload);
    }
    // The table opens with a zero byte, so name offset 0 is the empty name used by the headers
    // without one. The first real name starts at 1; after ".text" and its zero byte, ".slres"
    // starts at 7.
    std::string names(1, '\0');
    std::vector<size_t> nameOffsets;
    for (const auto& [name, payload] : sections) {
        nameOffsets.push_back(names.size());
        names += name + '\0';
    }
    // In the same example the names start at 64 + 14 = 78 and take 14 bytes, so the section
    // headers start at 92.
    size_t namesOffset = headerSize + payloads.size();
    size_t shoff = namesOffset + names.size();
    uint16_t count = static_cast<uint16_t>(sections.size() + 2);  // null + sections + names

    Bytes b;
    // Identification bytes: the magic, then at index 4 the class (1 for 32-bit, 2 for 64-bit), at
    // index 5 the byte order (1 is little-endian) and at index 6 the version. The refusal test
    // below patches indexes 4 and 5.
    b.u8(0x7F).text("ELF").u8(is64 ? 2 : 1).u8(1).u8(1);
    while (b.size() < 16) b.u8(0);
    // The file type, then the machine (62 is x86-64, 3 is 32-bit x86) and the format version.
    b.u16(type).u16(is64 ? 62 : 3).u32(1);
    if (is64)
        b.u64(0).u64(0).u64(shoff);
    else
        b.u32(0).u32(0).u32(static_cast<uint32_t>(shoff));
    // There are no program headers, so their entry size and count are zero.
    b.u32(0).u16(static_cast<uint32_t>(headerSize)).u16(0).u16(0);
    // The last number is the index of the section holding the names. Its header is written last,
    // hence count - 1.
    b.u16(static_cast<uint32_t>(entrySize)).u16(count).u16(count - 1u);
    // The header fields add up to exactly headerSize, 64 or 52 bytes, at this point. The offsets
    // computed above hold only because of that, so a field added or dropped would shift every
    // section.
    b.raw(payloads.data).text(names);

    // Writes one section header: name, type, flags, address, offset, size, link and info. The
    // alignment and entry size are left as zeros by the padding up to entrySize.
    auto header = [&](uint32_t name, uint32_t shType, size_t offset, size_t size) {
        size_t start = b.size();
        b.u32(name).u32(shType);
        if (is64)
            b.u64(0).u64(0).u64(offset).u64(size);
        else
            b.u32(0).u32(0).u32(static_cast<uint32_t>(offset)).u32(static_cast<uint32_t>(size));
        b.u32(0).u32(0);
        while (b.size() - start < entrySize) b.u8(0);
    };
    // ELF reserves section index 0 for an all-zero header, so the real sections start at index 1.
    header(0, 0, 0, 0);
    for (size_t i = 0; i < sections.size(); ++i)
        header(static_cast<uint32_t>(nameOffsets[i]), sectionType, places[i].first,
               places[i].second);
    // Type 3 is a string table. It has name offset 0, so it can't be found by name.
    header(0, 3, namesOffset, names.size());
    return b.data;
}

std::string text(std::span<const uint8_t> s) { return std::string(s.begin(), s.end()); }

// The parameter is true for a 64-bit image and false for a 32-bit one.
class ElfClasses : public ::testing::TestWithParam<bool> {};

TEST_P(ElfClasses, FindsNamedSectionsAndNothingElse) {
    auto image = elfImage(GetParam(), 3, {{".text", "code"}, {".slres", "resources!"}});
    const auto info = readElfInfo(image);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info.value().is64, GetParam());
    EXPECT_EQ(info.value().type, 3);

    const auto resources = findElfSection(image, ".slres");
    // Two layers: the outer result says whether the file could be read, the inner optional whether
    // the section exists.
    ASSERT_TRUE(resources && resources.value()) << resources.error();
    EXPECT_EQ(text(*resources.value()), "resources!");
    const auto code = findElfSection(image, ".text");
    ASSERT_TRUE(code && code.value()) << code.error();
    EXPECT_EQ(text(*code.value()), "code");

    const auto prefix = findElfSection(image, ".slre");  // prefixes do not match
    // A section that isn't there is an ordinary answer, so the call succeeds with an empty
    // optional.
    ASSERT_TRUE(prefix) << prefix.error();
    EXPECT_FALSE(prefix.value());
}

TEST_P(ElfClasses, SectionWithoutFileBytesIsAbsent) {
    auto image = elfImage(GetParam(), 3, {{".slres", ""}}, /*SHT_NOBITS*/ 8);
    const auto found = findElfSection(image, ".slres");
    ASSERT_TRUE(found) << found.error();
    EXPECT_FALSE(found.value());
}

TEST_P(ElfClasses, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
    auto image = elfImage(GetParam(), 3, {{".slres", "payload"}});
    for (size_t cut = 0; cut < image.size(); ++cut) {
        // Each cut is copied into a vector of its own length, so a read past the cut leaves the
        // allocation and a memory checker can report it.
        std::vector<uint8_t> part(image.begin(), image.begin() + static_cast<long>(cut));
        // The section headers come last, so no cut leaves them whole.
        const auto found = findElfSection(part, ".slres");
        // Either an error or "absent" will do; what must not happen is a section found in a file
        // cut short.
        EXPECT_FALSE(found && found.value()) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, ElfClasses, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Elf64" : "Elf32"; });

TEST(ElfSections, RefusesWhatIsNotLittleEndianElf) {
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
        const char* error;
    };
    auto bigEndian = elfImage(true, 3, {});
    // Index 5 is the byte order, where 2 stands for big-endian.
    bigEndian[5] = 2;
    auto badClass = elfImage(false, 3, {});
    // Index 4 is the class; 7 is neither 1 nor 2, and the message has to repeat the number found.
    badClass[4] = 7;
    std::vector<Case> cases = {
        {"text", Bytes().text("this is not a module").data, "not an ELF file"},
        {"empty", {}, "not an ELF file"},
        {"big-endian", bigEndian, "ELF file is not little-endian"},
        {"unknown class", badClass, "ELF file of unknown class 7"},
    };
    for (const Case& c : cases) {
        const auto info = readElfInfo(c.image);
        EXPECT_FALSE(info) << c.what;
        EXPECT_EQ(info.error(), c.error) << c.what;
    }
}

TEST(ElfSections, SectionPointingOutsideTheFileIsAnError) {
    auto image = elfImage(true, 3, {{".slres", "abc"}});
    // Section 1's offset field (64-bit: header at shoff + 64, offset at +24) made huge.
    size_t shoff = image.size() - 3 * 64;
    // There are three headers of 64 bytes, the null one, .slres and the names, so the table starts
    // 192 bytes before the end. Within a header the offset follows name (4), type (4), flags (8)
    // and address (8).
    size_t field = shoff + 64 + 24;
    // The offset becomes 2^64 - 1. Adding the size 3 to it in 64 bits wraps round to 2, so a plain
    // "offset + size <= file size" check would let it through.
    for (int i = 0; i < 8; ++i) image[field + static_cast<size_t>(i)] = 0xFF;
    const auto found = findElfSection(image, ".slres");
    EXPECT_FALSE(found);
    EXPECT_EQ(found.error(), "ELF section .slres lies outside the file");
}

#if !defined(_WIN32)  // the Windows build's modules are PE files: pe_modules_test.cpp
TEST(ElfSections, BuiltTestModuleCarriesItsResources) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("the modules are WebAssembly files, not ELF (wasm_sections_test.cpp)");
    const auto image = platform::readFile(STORMLACE_TEST_MODULE_DIR "/TestPlugin.so");
    ASSERT_TRUE(image) << image.error();
    const auto info = readElfInfo(image.value());
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info.value().type, 3);
    const auto found = findElfSection(image.value(), ".slres");
    ASSERT_TRUE(found && found.value()) << found.error();
    const std::span<const uint8_t> section = *found.value();
    // The standard resource format opens with an empty entry: sizes 0 and 32.
    ASSERT_GE(section.size(), 32u);
    EXPECT_EQ(section[0], 0);
    // Sizes are 4-byte little-endian numbers, so index 4 is the low byte of the second one.
    EXPECT_EQ(section[4], 32);
}

#endif

}  // namespace
}  // namespace sl::host
