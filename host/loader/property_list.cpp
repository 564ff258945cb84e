/*
 * Turns the raw bytes of a property list into a checked declaration of the plug-in. A first pass
 * decodes the header and the records into properties that own their data; a second looks up the
 * three required ones and stops at the first that is absent or has an unexpected value. Reads go
 * through a ByteReader whose ok() is tested after a group of reads rather than after each one, so
 * the values count only once that test has passed.
 */
#include "loader/property_list.h"

#include <algorithm>

#include "loader/byte_reader.h"
#include "sl_types.h"

namespace sl::host {

const Property* PropertyList::find(int32_t vendor, int32_t key) const {
    for (const Property& p : properties) {
        if (p.vendor == vendor && p.key == key) return &p;
    }
    return nullptr;
}

std::string fourCharText(int32_t code) {
    auto u = static_cast<uint32_t>(code);
    std::string text = "'";
    // Takes the most significant byte first, so 0x41424344 gives 'ABCD'; a single byte outside
    // 0x20 to 0x7E switches the whole result to the decimal number.
    for (int shift = 24; shift >= 0; shift -= 8) {
        auto c = static_cast<char>((u >> shift) & 0xFF);
        if (c < 0x20 || c > 0x7E) return std::to_string(code);
        text.push_back(c);
    }
    return text + "'";
}

Result<PropertyList> parsePropertyList(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    PropertyList out;
    uint16_t format = in.u16();
    uint32_t version = in.u32();
    uint32_t count = in.u32();
    if (!in.ok()) return fail("property list malformed: shorter than its header");
    if (format != 1 || version != 0)
        return fail("property list malformed: header " + std::to_string(format) + "/" +
                    std::to_string(version) + " instead of 1/0");
    // The count comes from the file and reserves no memory; one larger than the data can hold ends
    // at the first record that cannot be read.
    for (uint32_t i = 0; i < count; ++i) {
        Property p;
        p.vendor = in.i32();
        p.key = in.i32();
        p.id = in.i32();
        uint32_t length = in.u32();
        auto data = in.bytes(length);
        if (!in.ok())
            return fail("property list malformed: property " + std::to_string(i) + " of " +
                        std::to_string(count) + " is truncated");
        p.data.assign(data.begin(), data.end());
        // Data is padded to a multiple of 4; the last property's padding may be cut short.
        size_t pad = (4 - length % 4) % 4;
        // A length of 5 skips 3 bytes, a length of 8 none; clamping to the remaining bytes keeps
        // the reader ok when the data ends early.
        in.skip(std::min(pad, in.remaining()));
        out.properties.push_back(std::move(p));
    }
    return out;
}

namespace {

constexpr int32_t kVendor = SL_FOURCC('A', 'D', 'B', 'E');
constexpr int32_t kKindKey = SL_FOURCC('k', 'i', 'n', 'd');
constexpr int32_t kVersionKey = SL_FOURCC('i', 'v', 'r', 's');
constexpr int32_t kEntryKey = SL_FOURCC('w', 'x', '8', '6');
constexpr int32_t kPluginKind = SL_FOURCC('S', 'P', 'E', 'A');
constexpr int32_t kInterfaceVersion = 2;

// Reads the first four data bytes as little-endian, so 02 00 00 00 gives 2. The caller must have
// checked that the size is 4, since nothing here does.
int32_t word(const Property& p) {
    return static_cast<int32_t>(uint32_t{p.data[0]} | uint32_t{p.data[1]} << 8 |
                                uint32_t{p.data[2]} << 16 | uint32_t{p.data[3]} << 24);
}

}  // namespace

Result<PluginDeclaration> checkPropertyList(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return fail("no property list (resource PIPL 16000)");
    auto parsed = parsePropertyList(bytes);
    SL_PROPAGATE(parsed);
    const PropertyList& list = parsed.value();
    PluginDeclaration out;

    const Property* kind = list.find(kVendor, kKindKey);
    if (kind == nullptr || kind->data.size() != 4)
        return fail("property list has no plug-in kind ('kind')");
    out.kind = word(*kind);
    if (out.kind != kPluginKind)
        return fail("plug-in kind is " + fourCharText(out.kind) + ", not 'SPEA'");

    const Property* version = list.find(kVendor, kVersionKey);
    if (version == nullptr || version->data.size() != 4)
        return fail("property list has no interface version ('ivrs')");
    out.interfaceVersion = word(*version);
    if (out.interfaceVersion != kInterfaceVersion)
        return fail("interface version is " + std::to_string(out.interfaceVersion) + ", not 2");

    const Property* entry = list.find(kVendor, kEntryKey);
    if (entry == nullptr) return fail("property list has no entry point ('wx86')");
    std::string name;
    bool terminated = false;
    // Bytes after the first zero are ignored, so a name stored with extra zeros still matches;
    // data without a zero is refused even when its letters are right.
    for (uint8_t c : entry->data) {
        if (c == 0) {
            terminated = true;
            break;
        }
        name.push_back(static_cast<char>(c));
    }
    if (!terminated) return fail("entry point name is not zero-terminated");
    out.entryName = name;
    if (name != "PluginMain") return fail("entry point is \"" + name + "\", not \"PluginMain\"");
    return out;
}

}  // namespace sl::host
