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
    for (int shift = 24; shift >= 0; shift -= 8) {
        auto c = static_cast<char>((u >> shift) & 0xFF);
        if (c < 0x20 || c > 0x7E) return std::to_string(code);
        text.push_back(c);
    }
    return text + "'";
}

bool parsePropertyList(std::span<const uint8_t> bytes, PropertyList& out, std::string& error) {
    ByteReader in(bytes);
    out.properties.clear();
    uint16_t format = in.u16();
    uint32_t version = in.u32();
    uint32_t count = in.u32();
    if (!in.ok()) {
        error = "property list malformed: shorter than its header";
        return false;
    }
    if (format != 1 || version != 0) {
        error = "property list malformed: header " + std::to_string(format) + "/" +
                std::to_string(version) + " instead of 1/0";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        Property p;
        p.vendor = in.i32();
        p.key = in.i32();
        p.id = in.i32();
        uint32_t length = in.u32();
        auto data = in.bytes(length);
        if (!in.ok()) {
            error = "property list malformed: property " + std::to_string(i) + " of " +
                    std::to_string(count) + " is truncated";
            return false;
        }
        p.data.assign(data.begin(), data.end());
        // Data is padded to a multiple of 4; the last property's padding may be cut short.
        size_t pad = (4 - length % 4) % 4;
        in.skip(std::min(pad, in.remaining()));
        out.properties.push_back(std::move(p));
    }
    return true;
}

namespace {

constexpr int32_t kVendor = SL_FOURCC('A', 'D', 'B', 'E');
constexpr int32_t kKindKey = SL_FOURCC('k', 'i', 'n', 'd');
constexpr int32_t kVersionKey = SL_FOURCC('i', 'v', 'r', 's');
constexpr int32_t kEntryKey = SL_FOURCC('w', 'x', '8', '6');
constexpr int32_t kPluginKind = SL_FOURCC('S', 'P', 'E', 'A');
constexpr int32_t kInterfaceVersion = 2;

int32_t word(const Property& p) {
    return static_cast<int32_t>(uint32_t{p.data[0]} | uint32_t{p.data[1]} << 8 |
                                uint32_t{p.data[2]} << 16 | uint32_t{p.data[3]} << 24);
}

}  // namespace

bool checkPropertyList(std::span<const uint8_t> bytes, PluginDeclaration& out,
                       std::string& error) {
    if (bytes.empty()) {
        error = "no property list (resource PIPL 16000)";
        return false;
    }
    PropertyList list;
    if (!parsePropertyList(bytes, list, error)) return false;

    const Property* kind = list.find(kVendor, kKindKey);
    if (kind == nullptr || kind->data.size() != 4) {
        error = "property list has no plug-in kind ('kind')";
        return false;
    }
    out.kind = word(*kind);
    if (out.kind != kPluginKind) {
        error = "plug-in kind is " + fourCharText(out.kind) + ", not 'SPEA'";
        return false;
    }

    const Property* version = list.find(kVendor, kVersionKey);
    if (version == nullptr || version->data.size() != 4) {
        error = "property list has no interface version ('ivrs')";
        return false;
    }
    out.interfaceVersion = word(*version);
    if (out.interfaceVersion != kInterfaceVersion) {
        error = "interface version is " + std::to_string(out.interfaceVersion) + ", not 2";
        return false;
    }

    const Property* entry = list.find(kVendor, kEntryKey);
    if (entry == nullptr) {
        error = "property list has no entry point ('wx86')";
        return false;
    }
    std::string name;
    bool terminated = false;
    for (uint8_t c : entry->data) {
        if (c == 0) {
            terminated = true;
            break;
        }
        name.push_back(static_cast<char>(c));
    }
    if (!terminated) {
        error = "entry point name is not zero-terminated";
        return false;
    }
    out.entryName = name;
    if (name != "PluginMain") {
        error = "entry point is \"" + name + "\", not \"PluginMain\"";
        return false;
    }
    return true;
}

}  // namespace sl::host
