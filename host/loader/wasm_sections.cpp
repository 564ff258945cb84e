/*
 * Walks a WebAssembly image section by section after checking its eight-byte header. Each section
 * is an id byte, a LEB128 size and that many bytes; custom sections (id 0) begin with a name, and
 * the rest is returned as a view, so the image must outlive the result.
 */
#include "loader/wasm_sections.h"

#include <cstring>

namespace sl::host {

namespace {

// An unsigned LEB128 number of at most 32 bits at `at`; false when it is cut off or too long.
bool readLeb(std::span<const uint8_t> image, size_t& at, uint32_t& value) {
    // Seven bits per byte, lowest group first: E5 8E 26 gives 101 + (14 << 7) + (38 << 14) =
    // 624485.
    value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= image.size()) return false;
        const uint8_t byte = image[at++];
        value |= static_cast<uint32_t>(byte & 0x7F) << shift;
        // The fifth byte (shift 28) has room for only four more bits; a higher one would overflow
        // 32 bits, so the number is refused.
        if ((byte & 0x80) == 0) return shift < 28 || (byte >> 4) == 0;
    }
    return false;
}

}  // namespace

Result<std::map<std::string, std::span<const uint8_t>>> readWasmCustomSections(
    std::span<const uint8_t> image) {
    static constexpr uint8_t kMagic[8] = {0x00, 0x61, 0x73, 0x6D, 0x01, 0x00, 0x00, 0x00};
    if (image.size() < 8 || std::memcmp(image.data(), kMagic, 4) != 0)
        return fail("not a WebAssembly module");
    if (std::memcmp(image.data() + 4, kMagic + 4, 4) != 0)
        return fail("WebAssembly version " + std::to_string(image[4]) + " is not 1");
    std::map<std::string, std::span<const uint8_t>> out;
    size_t at = 8;
    while (at < image.size()) {
        const size_t start = at;
        const uint8_t id = image[at++];
        uint32_t size = 0;
        // Compares with the bytes left rather than adding to the position, so a huge size cannot
        // wrap around.
        if (!readLeb(image, at, size) || size > image.size() - at)
            return fail("section at byte " + std::to_string(start) + " runs past the end");
        const size_t end = at + size;
        if (id == 0) {
            uint32_t nameSize = 0;
            if (!readLeb(image, at, nameSize) || nameSize > end - at)
                return fail("custom section at byte " + std::to_string(start) + " has a bad name");
            std::string name(reinterpret_cast<const char*>(image.data() + at), nameSize);
            at += nameSize;
            out.emplace(std::move(name), image.subspan(at, end - at));
        }
        // Continues from the declared size, which also skips the contents of sections that are not
        // custom.
        at = end;
    }
    return out;
}

}  // namespace sl::host
