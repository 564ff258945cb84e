/*
 * Decides from a module's raw bytes whether it is an ELF shared object for a given target with
 * headers that agree with each other; nothing is mapped or run. checkElfLoadable reads the ELF
 * header and passes the table positions on. checkSegments validates the program headers and fills
 * `loads` with the loadable segments in address order, and checkSections then compares the section
 * table with that list, so the order of the two calls matters. A refusal carries a message saying
 * what is wrong.
 */
#include "loader/elf_loadable.h"

#include <string>
#include <vector>

#include "loader/byte_reader.h"

namespace sl::host {

namespace {

constexpr uint32_t kLoad = 1, kDynamic = 2, kInterp = 3, kNote = 4, kTls = 7;
// GNU additions to the p_type values above.
constexpr uint32_t kEhFrame = 0x6474e550, kRelro = 0x6474e552, kProperty = 0x6474e553;
constexpr uint32_t kReadable = 4, kExecutable = 1;     // p_flags
constexpr uint64_t kAllocated = 2, kThreadLocal = 0x400;  // sh_flags
constexpr uint32_t kNoBits = 8;                         // sh_type
constexpr uint64_t kMaxSpan = uint64_t{1} << 32;        // what a plug-in's segments may span

// One form for both ELF classes: 32-bit fields are widened, so the checks are written once.
struct Segment {
    uint32_t type = 0, flags = 0;
    uint64_t offset = 0, address = 0, fileSize = 0, memorySize = 0, alignment = 0;
};

struct SectionHeader {
    uint32_t type = 0;
    uint64_t flags = 0, address = 0, offset = 0, size = 0;
};

// Whether [start, start + length) lies within [0, limit), without overflow.
bool within(uint64_t start, uint64_t length, uint64_t limit) {
    // Subtracts rather than adds, because start + length can wrap. With start 10, length 2^64 - 1
    // and limit 100 the sum would be 9 and pass, while here the length is compared with 90 and
    // fails.
    return start <= limit && length <= limit - start;
}

std::string hex(uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // Runs at least once, so that 0 gives "0x0".
    do {
        text.insert(text.begin(), digits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return "0x" + text;
}

Segment readSegment(ByteReader& in, bool is64) {
    Segment s;
    s.type = in.u32();
    // The two classes order their fields differently: flags come second in a 64-bit entry and next
    // to last in a 32-bit one.
    if (is64) {
        s.flags = in.u32();
        s.offset = in.u64();
        s.address = in.u64();
        in.u64();  // physical address
        s.fileSize = in.u64();
        s.memorySize = in.u64();
        s.alignment = in.u64();
    } else {
        s.offset = in.u32();
        s.address = in.u32();
        in.u32();
        s.fileSize = in.u32();
        s.memorySize = in.u32();
        s.flags = in.u32();
        s.alignment = in.u32();
    }
    return s;
}

// Reads just the leading fields that checkSections needs, so the reader isn't left at the next
// entry.
SectionHeader readSectionHeader(ByteReader& in, bool is64) {
    SectionHeader s;
    in.u32();  // name
    s.type = in.u32();
    s.flags = is64 ? in.u64() : in.u32();
    s.address = is64 ? in.u64() : in.u32();
    s.offset = is64 ? in.u64() : in.u32();
    s.size = is64 ? in.u64() : in.u32();
    return s;
}

// The loadable segment whose file bytes map [address, address + length) from `offset`, as the
// system's loader will map them; null when none does.
const Segment* mappingSegment(const std::vector<Segment>& loads, uint64_t address,
                              uint64_t length, uint64_t offset) {
    // The range must lie in the part of the segment backed by the file, and be equally far from
    // its start in memory and in the file. With a segment at address 0x2000 and offset 0x1000,
    // address 0x2100 matches offset 0x1100 but not 0x1200. The result points into `loads` and is
    // valid only while that vector is unchanged.
    for (const Segment& load : loads) {
        if (address < load.address || !within(address - load.address, length, load.fileSize))
            continue;
        if (offset >= load.offset && address - load.address == offset - load.offset) return &load;
    }
    return nullptr;
}

Status checkSegments(std::span<const uint8_t> image, bool is64, uint64_t tableOffset,
                     uint16_t count, std::vector<Segment>& loads) {
    const uint64_t size = image.size();
    // checkElfLoadable has already refused any other entry size.
    const size_t entrySize = is64 ? 56 : 32;
    if (count == 0) return fail("not a loadable module: it has no program headers");
    // ELF uses this value to say that the real count is stored elsewhere.
    if (count == 0xFFFF) return fail("not a loadable module: too many program headers");
    if (!within(tableOffset, uint64_t{count} * entrySize, size))
        return fail("not a loadable module: its program headers lie outside the file");
    ByteReader in(image.subspan(static_cast<size_t>(tableOffset), count * entrySize));
    // Segments that must lie inside a loadable one. They can come before it in the table, so they
    // are compared only after the loop.
    std::vector<Segment> others;
    bool dynamic = false, executable = false;
    for (uint16_t i = 0; i < count; ++i) {
        const Segment s = readSegment(in, is64);
        const std::string which = "program header " + std::to_string(i);
        if (s.type == 0) continue;  // unused entry
        if (!within(s.offset, s.fileSize, size))
            return fail("not a loadable module: " + which + " lies outside the file");
        if (s.fileSize > s.memorySize)
            return fail("not a loadable module: " + which + " holds more file bytes than memory");
        // A power of two shares no bit with the number below it: 4096 & 4095 is 0, but 24 & 23 is
        // 16. Zero means no alignment and passes.
        if (s.alignment != 0 && (s.alignment & (s.alignment - 1)) != 0)
            return fail("not a loadable module: " + which + " has an alignment of " +
                        std::to_string(s.alignment) + ", not a power of two");
        // Types not named here have passed the range, size and alignment checks above and are
        // otherwise ignored.
        if (s.type != kLoad) {
            dynamic = dynamic || s.type == kDynamic;
            if (s.type == kDynamic || s.type == kInterp || s.type == kNote || s.type == kTls ||
                s.type == kEhFrame || s.type == kRelro || s.type == kProperty)
                others.push_back(s);
            continue;
        }
        // Files are mapped in whole pages, so offset and address need the same remainder. With
        // alignment 0x1000, offset 0x1e00 fits address 0x2e00 but not 0x3000.
        if (s.alignment > 1 && s.offset % s.alignment != s.address % s.alignment)
            return fail("not a loadable module: " + which +
                        " maps its file bytes off its alignment");
        if ((s.flags & kReadable) == 0)
            return fail("not a loadable module: " + which + " is a segment that cannot be read");
        // Comparing with the previous segment is enough, since those before it are already in
        // order. Segments may touch.
        if (!loads.empty() && loads.back().address + loads.back().memorySize > s.address)
            return fail("not a loadable module: " + which +
                        " is a segment out of address order or over the one before");
        // Also bounds the end address itself by 4 GiB, so the sums here and in the next round's
        // order check cannot wrap.
        if (!within(s.address, s.memorySize, kMaxSpan) ||
            (!loads.empty() && s.address + s.memorySize - loads.front().address > kMaxSpan))
            return fail("not a loadable module: its segments span more than 4 GiB");
        executable = executable || (s.flags & kExecutable) != 0;
        loads.push_back(s);
    }
    if (!in.ok()) return fail("not a loadable module: its program headers are truncated");
    if (loads.empty()) return fail("not a loadable module: it has no loadable segment");
    if (!executable) return fail("not a loadable module: no segment of it is executable");
    if (!dynamic) return fail("not a loadable module: it has no dynamic segment");
    // Entries without file bytes have nothing to compare, such as a thread-local segment that is
    // all zeros.
    for (const Segment& s : others)
        if (s.fileSize > 0 && mappingSegment(loads, s.address, s.fileSize, s.offset) == nullptr)
            return fail("not a loadable module: its segment at " + hex(s.address) +
                        " lies outside its loadable segments");
    return {};
}

Status checkSections(std::span<const uint8_t> image, bool is64, uint64_t tableOffset,
                     uint16_t entrySize, uint16_t count, const std::vector<Segment>& loads) {
    if (tableOffset == 0 || count == 0) return {};  // no section table: nothing to compare
    // Entries may be larger than the standard size, as the loop steps by the file's own entry
    // size, but not smaller than the fields to be read.
    if (entrySize < (is64 ? 64u : 40u) || !within(tableOffset, uint64_t{count} * entrySize,
                                                  image.size()))
        return fail("not a loadable module: its section headers lie outside the file");
    for (uint16_t i = 0; i < count; ++i) {
        ByteReader in(image.subspan(static_cast<size_t>(tableOffset + uint64_t{i} * entrySize),
                                    entrySize));
        const SectionHeader s = readSectionHeader(in, is64);
        if (!in.ok()) return fail("not a loadable module: its section headers are truncated");
        // Sections that are not loaded, such as debug information, have no place in memory to
        // check.
        if ((s.flags & kAllocated) == 0 || s.size == 0) continue;
        // Such a section has no bytes in the file, so its address range is held against the
        // segment's memory size instead. In a segment at 0x3000 with 0x100 file bytes and 0x400 of
        // memory, a .bss at 0x3100 of size 0x300 just fits.
        if (s.type == kNoBits) {
            if ((s.flags & kThreadLocal) != 0) continue;  // .tbss takes no place in a segment
            bool held = false;
            for (const Segment& load : loads)
                held = held || (s.address >= load.address &&
                                within(s.address - load.address, s.size, load.memorySize));
            if (held) continue;
        } else if (within(s.offset, s.size, image.size()) &&
                   mappingSegment(loads, s.address, s.size, s.offset) != nullptr) {
            continue;
        }
        return fail("not a loadable module: section " + std::to_string(i) + " (at " +
                    hex(s.address) + ") is not where its segment maps it");
    }
    return {};
}

}  // namespace

// Chosen at compile time from the compiler's architecture macros. On an architecture not listed,
// `machine` keeps the default of ElfTarget.
ElfTarget hostElfTarget() {
    ElfTarget target;
#if defined(__x86_64__)
    target.machine = 62;
#elif defined(__i386__)
    target.machine = 3;
#elif defined(__aarch64__)
    target.machine = 183;
#elif defined(__arm__)
    target.machine = 40;
#elif defined(__riscv)
    target.machine = 243;
#elif defined(__powerpc64__)
    target.machine = 21;
#endif
    return target;
}

// Used for refusal messages, so it also names machines that hostElfTarget doesn't set; the rest
// appear by number.
std::string elfMachineName(uint16_t machine) {
    switch (machine) {
        case 3: return "x86 (32-bit)";
        case 8: return "MIPS";
        case 20: return "PowerPC";
        case 21: return "PowerPC 64";
        case 40: return "ARM";
        case 62: return "x86-64";
        case 183: return "AArch64";
        case 243: return "RISC-V";
        default: return "ELF machine " + std::to_string(machine);
    }
}

Status checkElfLoadable(std::span<const uint8_t> image, const ElfTarget& target) {
    ByteReader in(image);
    const auto ident = in.bytes(16);
    // ok() has to be tested first: for a file under 16 bytes `ident` is empty and must not be
    // indexed.
    if (!in.ok() || ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F')
        return fail("not a shared object (not an ELF file)");
    if (ident[4] != 1 && ident[4] != 2)
        return fail("not a shared object (ELF file of unknown class " + std::to_string(ident[4]) +
                    ")");
    // The class sets the width of the address and offset fields that follow, so it is settled
    // before they are read.
    const bool is64 = ident[4] == 2;
    if (is64 != target.is64)
        return fail(std::string(is64 ? "a 64-bit" : "a 32-bit") + " module; this host loads " +
                    (target.is64 ? "64-bit" : "32-bit") + " modules");
    // ByteReader decodes little-endian values only.
    if (ident[5] != 1) return fail("not a shared object (ELF file is not little-endian)");
    if (ident[6] != 1) return fail("not a shared object (ELF version " + std::to_string(ident[6]) + ")");
    const uint16_t type = in.u16();
    const uint16_t machine = in.u16();
    const uint32_t version = in.u32();
    in.skip(is64 ? 8 : 4);  // entry
    const uint64_t programOffset = is64 ? in.u64() : in.u32();
    const uint64_t sectionOffset = is64 ? in.u64() : in.u32();
    in.u32();  // flags
    const uint16_t headerSize = in.u16();
    const uint16_t programEntrySize = in.u16();
    const uint16_t programCount = in.u16();
    const uint16_t sectionEntrySize = in.u16();
    const uint16_t sectionCount = in.u16();
    // One test covers all the reads above, since after a failure the reader stays failed and
    // returns zeros.
    if (!in.ok()) return fail("not a shared object (ELF header is truncated)");
    if (type != 3) return fail("not a shared object (ELF type " + std::to_string(type) + ")");
    // A target machine of 0 turns this comparison off.
    if (target.machine != 0 && machine != target.machine)
        return fail("built for " + elfMachineName(machine) + "; this host runs " +
                    elfMachineName(target.machine));
    if (version != 1) return fail("not a shared object (ELF version " + std::to_string(version) + ")");
    if (headerSize < (is64 ? 64u : 52u))
        return fail("not a loadable module: its ELF header is " + std::to_string(headerSize) +
                    " bytes");
    // Must match exactly, because checkSegments steps through the table by these sizes.
    if (programEntrySize != (is64 ? 56u : 32u))
        return fail("not a loadable module: its program headers are " +
                    std::to_string(programEntrySize) + " bytes each");
    std::vector<Segment> loads;
    SL_PROPAGATE(checkSegments(image, is64, programOffset, programCount, loads));
    return checkSections(image, is64, sectionOffset, sectionEntrySize, sectionCount, loads);
}

}  // namespace sl::host
