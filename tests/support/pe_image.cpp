/*
 * Parses a PE module held in memory into its machine, flags, export names, imported DLL names and
 * resource size. Reader checks the bounds of its reads, so a truncated file gives zeros or nullopt
 * instead of an access past the end. The headers are read first because they locate the section
 * table, which is needed to turn the relative virtual addresses in the export and import
 * directories into file offsets. A failed check sets `error` and discards what was collected so
 * far.
 */
#include "support/pe_image.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace stormlace::test {

namespace {

class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    // Compares by subtraction because at + n could wrap around. With 100 bytes, at = 98 and n = 4,
    // the test is 4 <= 2, so the range is refused.
    bool has(size_t at, size_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
    // Little-endian: the bytes 4D 5A read as 0x5A4D. Outside the data the result is 0, so a caller
    // that must tell a real zero from a missing field calls has() first.
    uint16_t u16(size_t at) const {
        return has(at, 2) ? static_cast<uint16_t>(bytes_[at] | bytes_[at + 1] << 8) : 0;
    }
    uint32_t u32(size_t at) const {
        return has(at, 4)
                   ? static_cast<uint32_t>(u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16)
                   : 0;
    }
    // Reads up to a zero byte; text that runs into the end of the data without one is nullopt, not
    // a shortened string.
    std::optional<std::string> text(size_t at) const {
        std::string s;
        for (size_t i = at; i < bytes_.size(); ++i) {
            if (bytes_[i] == 0) return s;
            s.push_back(static_cast<char>(bytes_[i]));
        }
        return std::nullopt;
    }

private:
    const std::vector<uint8_t>& bytes_;
};

struct Section {
    uint32_t address, size, offset;
};

}  // namespace

std::optional<PeImage> readPeImage(const std::vector<uint8_t>& bytes, std::string& error) {
    const Reader r(bytes);
    if (!r.has(0, 0x40) || r.u16(0) != 0x5A4D) {
        error = "no MZ header";
        return std::nullopt;
    }
    const size_t pe = r.u32(0x3C);
    if (!r.has(pe, 24) || r.u32(pe) != 0x4550) {
        error = "no PE header";
        return std::nullopt;
    }
    PeImage image;
    image.machine = r.u16(pe + 4);
    const uint16_t sectionCount = r.u16(pe + 6);
    const size_t optional = pe + 24;
    const size_t optionalSize = r.u16(pe + 20);
    image.characteristics = r.u16(pe + 22);
    const uint16_t magic = r.u16(optional);
    if (magic != 0x10b && magic != 0x20b) {
        error = "unknown optional header";
        return std::nullopt;
    }
    // The fixed part of the optional header is 96 bytes long for magic 0x10b and 112 for 0x20b.
    // The directory count is its last four bytes, at 92 or 108, and the directories follow
    // directly.
    const size_t directories = optional + (magic == 0x10b ? 96 : 112);
    const uint32_t directoryCount = r.u32(optional + (magic == 0x10b ? 92 : 108));
    auto directory = [&](uint32_t index) {
        // A directory past the declared count reads as address 0 and size 0, which the blocks
        // below treat as absent.
        return index < directoryCount
                   ? std::pair{r.u32(directories + 8 * index), r.u32(directories + 8 * index + 4)}
                   : std::pair{0u, 0u};
    };

    std::vector<Section> sections;
    // The section table is found by the header's declared size, not by the size the magic implies.
    const size_t table = optional + optionalSize;
    for (uint16_t i = 0; i < sectionCount; ++i) {
        const size_t at = table + 40u * i;
        if (!r.has(at, 40)) {
            error = "section table outside the file";
            return std::nullopt;
        }
        const uint32_t virtualSize = r.u32(at + 8), rawSize = r.u32(at + 16);
        sections.push_back({r.u32(at + 12), std::max(virtualSize, rawSize), r.u32(at + 20)});
    }
    // Maps an address to a file offset through the section holding it. For a section at address
    // 0x1000 with offset 0x400, rva 0x1010 gives 0x400 + 0x10 = 0x410. An address in no section
    // gives nullopt.
    auto offsetOf = [&](uint32_t rva) -> std::optional<size_t> {
        for (const Section& s : sections) {
            if (rva >= s.address && rva - s.address < s.size) return s.offset + (rva - s.address);
        }
        return std::nullopt;
    };
    auto textAt = [&](uint32_t rva) -> std::optional<std::string> {
        const auto at = offsetOf(rva);
        return at ? r.text(*at) : std::nullopt;
    };

    if (const auto [rva, size] = directory(0); size != 0) {
        const auto at = offsetOf(rva);
        // The field at 32 is itself an address, of an array of 4-byte name addresses, so reaching
        // a name takes three translations: directory, array, string.
        const auto names = at ? offsetOf(r.u32(*at + 32)) : std::nullopt;
        if (!at || !names) {
            error = "export directory outside the file";
            return std::nullopt;
        }
        for (uint32_t i = 0; i < r.u32(*at + 24); ++i) {
            const auto name = textAt(r.u32(*names + 4u * i));
            if (!name) {
                error = "export name outside the file";
                return std::nullopt;
            }
            image.exports.push_back(*name);
        }
    }
    if (const auto [rva, size] = directory(1); size != 0) {
        auto at = offsetOf(rva);
        // Entries are 20 bytes each, and one whose name address at 12 is zero ends the list.
        for (; at && r.has(*at, 20) && r.u32(*at + 12) != 0; *at += 20) {
            const auto name = textAt(r.u32(*at + 12));
            if (!name) break;
            image.imports.push_back(*name);
        }
        // Tells a proper end from the other ways out of the loop: after a break on an unreadable
        // name, `at` still points to an entry with a nonzero name address, so that is reported
        // here too.
        if (!at || !r.has(*at, 20) || r.u32(*at + 12) != 0) {
            error = "import directory outside the file";
            return std::nullopt;
        }
    }
    image.resourceSize = directory(2).second;
    return image;
}

std::optional<PeImage> readPeFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return readPeImage(bytes, error);
}

}  // namespace stormlace::test
