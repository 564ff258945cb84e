/*
 * Turns strings into XML-safe text or hexadecimal digits and back, working byte by byte. The two
 * encoders append to the caller's string and cannot reject input, while the two decoders build a
 * new string and give it up whole at the first fault, so a caller never gets a partial result.
 * Both decoders read hexadecimal digits through one shared helper, and no state is kept between
 * calls.
 */
#include "formats/svg_text.h"

#include <cstdint>

namespace sl::host {

namespace {

// Either case is accepted; -1 marks a character that is no digit, so callers must test the sign
// before using the value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects a code of at most 0x10FFFF, which the caller checks. The lead byte tells the length and
// each later byte carries six bits: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

void appendXmlText(std::string& out, std::string_view text, bool attribute) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // Apostrophes pass through unescaped, so an attribute value must stand in double
            // quotes.
            case '"':
                if (attribute) {
                    out += "&quot;";
                } else {
                    out += c;
                }
                break;
            default: out += c;
        }
    }
}

std::optional<std::string> unescapeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const size_t end = text.find(';', i);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view entity = text.substr(i + 1, end - i - 1);
        if (entity == "amp")
            out += '&';
        else if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            uint32_t code = 0;
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            // Eight digits at most keep the sum within 32 bits, even for ffffffff; leading zeros
            // count towards the eight.
            if (digits.empty() || digits.size() > 8) return std::nullopt;
            for (const char d : digits) {
                const int v = hex ? hexValue(d) : (d >= '0' && d <= '9' ? d - '0' : -1);
                if (v < 0) return std::nullopt;
                code = code * (hex ? 16u : 10u) + static_cast<uint32_t>(v);
            }
            if (code == 0 || code > 0x10FFFF) return std::nullopt;
            appendUtf8(out, code);
        } else {
            return std::nullopt;
        }
        // Leaves i on the semicolon, which the loop's own increment then steps over.
        i = end;
    }
    return out;
}

void appendHex(std::string& out, std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    for (const char c : bytes) {
        // Without the unsigned cast, a byte above 127 could be negative and index outside the
        // digits.
        const auto byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
}

std::optional<std::string> decodeHex(std::string_view hex) {
    // An even length also guarantees that hex[i + 1] exists below.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "e9" this is 14 * 16 + 9 = 233.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

}  // namespace sl::host
