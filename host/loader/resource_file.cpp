/*
 * Splits a .res image into raw entries and turns the kinds the host uses into plain structures.
 * parseResFile walks the entries and copies out their data; decodeResources then chooses a decoder
 * by numeric type and gathers the results, passing on the first decoder failure. The decoders
 * share helpers for fields that hold either a number or a text, and they read through a
 * ByteReader, testing ok() after a group of reads and before a result is handed on.
 */
#include "loader/resource_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "loader/byte_reader.h"

namespace sl::host {

bool ResourceName::isNamed(const char* name) const {
    // The lengths are compared first, so the loop can index both strings with the same i; a
    // numeric name and a null argument match nothing.
    if (text.empty() || name == nullptr || text.size() != std::strlen(name)) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) !=
            std::toupper(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

namespace {

// A name or ordinal: 0xFFFF then a 16-bit number, or a zero-terminated UTF-16 text.
ResourceName readNameOrId(ByteReader& in) {
    ResourceName name;
    uint16_t first = in.u16();
    if (first == 0xFFFF) {
        name.id = in.u16();
        return name;
    }
    // Not an ordinal: step back and read the whole text.
    in.seek(in.position() - 2);
    name.text = in.utf16z();
    // An empty text cannot be told from a number, since isText() looks at the text alone, so it
    // counts as number 0.
    if (name.text.empty()) name.id = 0;
    return name;
}

// sz_Or_Ord of dialog templates: 0x0000 none, 0xFFFF ordinal, else text.
struct SzOrOrd {
    bool isOrdinal = false;
    uint16_t ordinal = 0;
    std::string text;
};

// The first 16 bits choose the form: 0xFFFF 0x0081 gives ordinal 0x81, while any other non-zero
// unit is already the first character, so the reader steps back before it reads the text.
SzOrOrd readSzOrOrd(ByteReader& in) {
    SzOrOrd value;
    uint16_t first = in.u16();
    if (first == 0x0000) return value;
    if (first == 0xFFFF) {
        value.isOrdinal = true;
        value.ordinal = in.u16();
        return value;
    }
    in.seek(in.position() - 2);
    value.text = in.utf16z();
    return value;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Kind of a dialog control from its window class and style.
std::string itemKind(const SzOrOrd& windowClass, uint32_t style) {
    // Stays 0 for a class text other than the three names below, which then ends in the default
    // case as "other".
    uint16_t ordinal = 0;
    if (windowClass.isOrdinal) {
        ordinal = windowClass.ordinal;
    } else {
        std::string name = lower(windowClass.text);
        if (name == "button")
            ordinal = 0x80;
        else if (name == "edit")
            ordinal = 0x81;
        else if (name == "static")
            ordinal = 0x82;
    }
    switch (ordinal) {
        case 0x80: {
            // The low four bits hold the button type as one number, not as separate flags, so they
            // are masked and compared as a whole: style 0x50010007 gives 7, a frame.
            uint32_t type = style & 0x0F;
            if (type == 0x01) return "defbutton";  // BS_DEFPUSHBUTTON
            if (type == 0x07) return "frame";      // BS_GROUPBOX
            return "button";
        }
        case 0x81: return "edit";
        case 0x82: {
            uint32_t type = style & 0x1F;
            if (type == 0x03) return "icon";                   // SS_ICON
            if (type >= 0x04 && type <= 0x09) return "frame";  // rectangles and frames
            if (type >= 0x10 && type <= 0x12) return "frame";  // etched frames
            return "static";
        }
        default: return "other";
    }
}

constexpr uint32_t kDsSetFont = 0x40;

Status decodeItems(ByteReader& in, bool extended, uint16_t count, DialogTemplate& out) {
    for (uint16_t i = 0; i < count; ++i) {
        // Items begin on a 4-byte boundary, but the texts and extra data of the item before can
        // end anywhere, so the gap is skipped first.
        in.align(4);
        DialogItemTemplate item;
        uint32_t style = 0;
        if (extended) {
            in.u32();  // help id
            in.u32();  // extended style
            style = in.u32();
        } else {
            style = in.u32();
            in.u32();  // extended style
        }
        int16_t x = in.i16(), y = in.i16(), cx = in.i16(), cy = in.i16();
        // The extended form stores a 32-bit id and the older one 16 bits, widened without a sign:
        // 0xFFFF becomes 65535 there, while -1 in the extended form stays -1.
        item.id = extended ? in.i32() : static_cast<int32_t>(in.u16());
        SzOrOrd windowClass = readSzOrOrd(in);
        SzOrOrd title = readSzOrOrd(in);
        // The extra data is not kept, but it must be skipped by its length, or the next item would
        // be read from the middle of it.
        uint16_t extra = in.u16();
        in.skip(extra);
        if (!in.ok())
            return fail("dialog " + std::to_string(out.id) + ": item " + std::to_string(i) +
                        " is truncated");
        item.kind = itemKind(windowClass, style);
        item.text = title.text;
        // The template gives a position and a size, the bounds hold two corners: x 10, y 20, cx
        // 50, cy 14 become 10, 20, 60, 34.
        item.bounds = SLRect{x, y, x + cx, y + cy};
        out.items.push_back(std::move(item));
    }
    return {};
}

}  // namespace

Result<std::vector<RawResource>> parseResFile(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    std::vector<RawResource> out;
    while (true) {
        in.align(4);
        if (in.atEnd()) return out;
        size_t start = in.position();
        // A section that carries the file may be padded with zeros after the last entry.
        if (std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(),
                        [](uint8_t b) { return b == 0; }))
            return out;
        uint32_t dataSize = in.u32();
        uint32_t headerSize = in.u32();
        // headerSize includes the two size fields already read, so the limit adds 8 to what
        // remains: with 24 bytes left after them, 32 is the largest size accepted.
        if (!in.ok() || headerSize < 16 || headerSize > in.remaining() + 8)
            return fail("resource entry at byte " + std::to_string(start) + " has a bad header");
        RawResource res;
        res.type = readNameOrId(in);
        res.name = readNameOrId(in);
        in.align(4);
        in.u32();  // data version
        in.u16();  // memory flags
        res.language = in.u16();
        in.u32();  // version
        in.u32();  // characteristics
        // The type and name vary in length, so the fields are checked against the declared header
        // size only here. A header longer than the known fields is accepted, and the seek below
        // jumps over the rest.
        if (!in.ok() || in.position() > start + headerSize)
            return fail("resource entry at byte " + std::to_string(start) + " has a bad header");
        in.seek(start + headerSize);
        auto data = in.bytes(dataSize);
        if (!in.ok())
            return fail("resource entry at byte " + std::to_string(start) + " is truncated");
        // The file starts with an empty entry (type 0, name 0) that marks the format.
        bool marker = dataSize == 0 && res.type.is(uint16_t{0}) && res.name.is(uint16_t{0});
        if (!marker) {
            res.data.assign(data.begin(), data.end());
            out.push_back(std::move(res));
        }
    }
}

Result<std::vector<std::pair<int32_t, std::string>>> decodeStringBlock(
    uint16_t block, std::span<const uint8_t> data) {
    if (block == 0) return fail("string table block 0 does not exist");
    std::vector<std::pair<int32_t, std::string>> out;
    ByteReader in(data);
    // Block 1 covers ids 0 to 15 and block 3 covers 32 to 47; block 0 would give negative ids,
    // which is why it was refused above.
    int32_t first = (int32_t{block} - 1) * 16;
    for (int32_t i = 0; i < 16; ++i) {
        if (in.atEnd()) break;  // compilers may drop trailing empty entries
        uint16_t length = in.u16();
        std::string text = in.utf16(length);
        if (!in.ok()) return fail("string " + std::to_string(first + i) + " is truncated");
        // An empty entry is left out but still uses up its index, so the ids after it stay
        // correct.
        if (length != 0) out.emplace_back(first + i, std::move(text));
    }
    return out;
}

Result<DialogTemplate> decodeDialog(int32_t id, std::span<const uint8_t> data) {
    ByteReader in(data);
    DialogTemplate out;
    out.id = id;
    uint16_t version = in.u16();
    uint16_t signature = in.u16();
    bool extended = version == 1 && signature == 0xFFFF;
    uint32_t style = 0;
    uint16_t count = 0;
    if (extended) {
        in.u32();  // help id
        in.u32();  // extended style
        style = in.u32();
    } else {
        in.seek(0);
        style = in.u32();
        in.u32();  // extended style
    }
    count = in.u16();
    in.i16();  // x
    in.i16();  // y
    out.width = in.i16();
    out.height = in.i16();
    readSzOrOrd(in);  // menu
    readSzOrOrd(in);  // window class
    out.title = readSzOrOrd(in).text;
    // The font fields are present only with this style bit; reading them without it would consume
    // bytes of the first item.
    if (style & kDsSetFont) {
        out.fontSize = in.u16();
        if (extended) {
            in.u16();  // weight
            in.u8();   // italic
            in.u8();   // character set
        }
        out.font = in.utf16z();
    }
    if (!in.ok()) return fail("dialog " + std::to_string(id) + ": header is truncated");
    SL_PROPAGATE(decodeItems(in, extended, count, out));
    return out;
}

Status checkGroupDirectory(std::span<const uint8_t> data, uint16_t expectedType) {
    ByteReader in(data);
    uint16_t reserved = in.u16();
    uint16_t type = in.u16();
    uint16_t count = in.u16();
    if (!in.ok() || reserved != 0 || type != expectedType)
        return fail("group directory has a bad header");
    // Three images need 42 bytes after the header; the contents of the entries are not looked at,
    // and bytes beyond them are accepted.
    in.skip(size_t{count} * 14);  // one GRPICONDIRENTRY (or cursor entry) each
    if (!in.ok()) return fail("group directory is truncated");
    return {};
}

Result<PluginResources> decodeResources(const std::vector<RawResource>& resources) {
    PluginResources out;
    const RawResource* pipl = nullptr;
    auto piplRank = [](uint16_t language) {
        if (language == kLanguageEnglishUS) return 0;
        if (language == 0) return 1;
        return 2;
    };
    for (const RawResource& res : resources) {
        if (res.type.isNamed("PIPL")) {
            // The strict comparison keeps the first of equal rank, so among languages other than
            // English US and neutral the order of the entries decides.
            if (res.name.is(uint16_t{16000}) &&
                (pipl == nullptr || piplRank(res.language) < piplRank(pipl->language)))
                pipl = &res;
            continue;
        }
        if (res.type.isText() || res.name.isText()) continue;  // named resources: not ours
        int32_t id = res.name.id;
        switch (res.type.id) {
            case restype::string: {
                auto strings = decodeStringBlock(res.name.id, res.data);
                SL_PROPAGATE(strings);
                for (auto& entry : strings.value()) out.strings.push_back(std::move(entry));
                break;
            }
            case restype::dialog: {
                auto dialog = decodeDialog(id, res.data);
                SL_PROPAGATE(dialog);
                out.dialogs.push_back(std::move(dialog).value());
                break;
            }
            case restype::groupIcon:
                if (const Status group = checkGroupDirectory(res.data, 1); !group)
                    return fail("icon group " + std::to_string(id) + ": " + group.error());
                out.iconGroups.push_back(id);
                break;
            case restype::groupCursor:
                if (const Status group = checkGroupDirectory(res.data, 2); !group)
                    return fail("cursor group " + std::to_string(id) + ": " + group.error());
                out.cursorGroups.push_back(id);
                break;
            default: break;
        }
    }
    if (pipl != nullptr) {
        out.pipl = pipl->data;
        out.propertyListLanguage = pipl->language;
    }
    return out;
}

}  // namespace sl::host
