/*
 * Finds a section of an ELF image by name and returns a view of its bytes, so the image must
 * outlive the result. readHeader checks the identification and works out where the section table
 * lies and how many entries it has. findElfSection then decodes the entries one by one with
 * readSection and compares their names, which are offsets into a separate name table. Malformed
 * headers come back as failures, while a section that is absent is an empty success.
 */
#include "loader/elf_sections.h"

#include "loader/byte_reader.h"

namespace sl::host {

namespace {

// What the search needs from the file header. The count is 64 bits wide because it may come from
// the size field of section 0.
struct ElfHeader {
    ElfInfo info;
    uint64_t sectionOffset = 0;
    uint16_t sectionEntrySize = 0;
    uint64_t sectionCount = 0;
    uint32_t namesIndex = 0;
};

// The fields used of one section header, wide enough for both classes.
struct Section {
    uint32_t name = 0;
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t link = 0;
};

constexpr uint32_t kNoBits = 8;  // SHT_NOBITS: occupies no file space

bool readSection(std::span<const uint8_t> image, const ElfHeader& h, uint64_t index, Section& s) {
    uint64_t at = h.sectionOffset + index * h.sectionEntrySize;
    // Testing the start first keeps the subtraction from wrapping.
    if (at > image.size() || h.sectionEntrySize > image.size() - at) return false;
    ByteReader in(image.subspan(static_cast<size_t>(at), h.sectionEntrySize));
    s.name = in.u32();
    s.type = in.u32();
    if (h.info.is64) {
        // Unused fields are still read, because each read moves the position on. Flags and address
        // take 8 bytes each here and 4 in the 32-bit layout.
        in.u64();  // flags
        in.u64();  // address
        s.offset = in.u64();
        s.size = in.u64();
    } else {
        in.u32();
        in.u32();
        s.offset = in.u32();
        s.size = in.u32();
    }
    s.link = in.u32();
    return in.ok();
}

Result<ElfHeader> readHeader(std::span<const uint8_t> image) {
    ElfHeader h;
    ByteReader in(image);
    auto ident = in.bytes(16);
    // ok() must be tested before the indexing, since a short image yields an empty span.
    if (!in.ok() || ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F')
        return fail("not an ELF file");
    // Class 1 is 32-bit, class 2 is 64-bit.
    if (ident[4] != 1 && ident[4] != 2)
        return fail("ELF file of unknown class " + std::to_string(ident[4]));
    if (ident[5] != 1) return fail("ELF file is not little-endian");
    h.info.is64 = ident[4] == 2;
    h.info.type = in.u16();
    in.u16();  // machine
    in.u32();  // version
    if (h.info.is64) {
        in.u64();  // entry
        in.u64();  // program headers
        h.sectionOffset = in.u64();
    } else {
        in.u32();
        in.u32();
        h.sectionOffset = in.u32();
    }
    in.u32();  // flags
    in.u16();  // header size
    in.u16();  // program header entry size
    in.u16();  // program header count
    h.sectionEntrySize = in.u16();
    h.sectionCount = in.u16();
    h.namesIndex = in.u16();
    if (!in.ok()) return fail("ELF header is truncated");
    // A file without a section table is valid; the zero count makes findElfSection answer "no such
    // section" instead of failing.
    if (h.sectionOffset == 0) {
        h.sectionCount = 0;
        return h;
    }
    // These are the standard header sizes. Larger entries are accepted, because readSection steps
    // by the size the file states.
    if (h.sectionEntrySize < (h.info.is64 ? 64u : 40u))
        return fail("ELF section headers have a bad size");
    // Many sections: the real count and names index live in section 0.
    if (h.sectionCount == 0 || h.namesIndex == 0xFFFF) {
        Section zero;
        // readSection uses only the class, table offset and entry size, which are all set by now,
        // so it can run before the count is known.
        if (!readSection(image, h, 0, zero)) return fail("ELF section header 0 is truncated");
        if (h.sectionCount == 0) h.sectionCount = zero.size;
        if (h.namesIndex == 0xFFFF) h.namesIndex = zero.link;
    }
    // Dividing avoids an overflowing product, and the size check above rules out a zero divisor.
    // An image of 6,400 bytes with 64-byte entries can claim at most 100 sections.
    if (h.sectionCount > image.size() / h.sectionEntrySize)
        return fail("ELF section table lies outside the file");
    return h;
}

}  // namespace

Result<ElfInfo> readElfInfo(std::span<const uint8_t> image) {
    auto header = readHeader(image);
    SL_PROPAGATE(header);
    return header.value().info;
}

Result<std::optional<std::span<const uint8_t>>> findElfSection(std::span<const uint8_t> image,
                                                               const std::string& name) {
    using Found = std::optional<std::span<const uint8_t>>;
    auto header = readHeader(image);
    SL_PROPAGATE(header);
    const ElfHeader& h = header.value();
    if (h.sectionCount == 0) return Found{};
    Section names;
    if (h.namesIndex >= h.sectionCount || !readSection(image, h, h.namesIndex, names) ||
        names.offset > image.size() || names.size > image.size() - names.offset) {
        return fail("ELF section names lie outside the file");
    }
    auto table = image.subspan(static_cast<size_t>(names.offset), static_cast<size_t>(names.size));
    for (uint64_t i = 0; i < h.sectionCount; ++i) {
        Section s;
        if (!readSection(image, h, i, s))
            return fail("ELF section header " + std::to_string(i) + " is truncated");
        // A section whose name cannot be read is skipped, so it does not hide the others.
        if (s.name >= table.size()) continue;
        size_t end = s.name;
        while (end < table.size() && table[end] != 0) ++end;
        if (end == table.size()) continue;  // unterminated name
        std::string sectionName(reinterpret_cast<const char*>(table.data()) + s.name, end - s.name);
        if (sectionName != name) continue;
        // This must come before the bounds check: such a section's size describes memory, not file
        // bytes, and could wrongly look out of range.
        if (s.type == kNoBits) return Found{};
        if (s.offset > image.size() || s.size > image.size() - s.offset)
            return fail("ELF section " + name + " lies outside the file");
        // The first section of that name wins.
        return Found{image.subspan(static_cast<size_t>(s.offset), static_cast<size_t>(s.size))};
    }
    return Found{};
}

}  // namespace sl::host
