/*
 * Turns UTF-16 units into UTF-8 text. Both string readers give decodeUtf16 a lambda that pulls
 * units through u16, so bounds checks and the ok_ flag stay in ByteReader while the decoder joins
 * surrogate pairs.
 */
#include "loader/byte_reader.h"

namespace sl::host {

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

namespace {

// Decodes UTF-16 units pulled by `next` (which answers false at the end).
template <typename Next>
std::string decodeUtf16(Next next) {
    std::string out;
    uint16_t unit = 0;
    bool havePending = false;
    uint16_t pending = 0;
    // A unit put back by the previous round must be handled before another is pulled.
    while (havePending || next(unit)) {
        if (havePending) {
            unit = pending;
            havePending = false;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            uint16_t low = 0;
            if (next(low)) {
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                    appendUtf8(out, 0x10000 + ((uint32_t{unit} - 0xD800) << 10) + (low - 0xDC00u));
                    continue;
                }
                // The unit after an unpaired high surrogate stands for itself: D800 0041 gives
                // U+FFFD, then "A".
                pending = low;
                havePending = true;
            }
            appendUtf8(out, 0xFFFD);
            continue;
        }
        // A lone low surrogate also arrives here, and appendUtf8 replaces it.
        appendUtf8(out, unit);
    }
    return out;
}

}  // namespace

std::string ByteReader::utf16z() {
    bool terminated = false;
    std::string text = decodeUtf16([&](uint16_t& unit) {
        // The decoder may call again after a false answer, when a high surrogate stands just
        // before the terminator; the flag keeps it from reading beyond the string.
        if (terminated || !ok_) return false;
        unit = u16();
        if (!ok_) return false;
        if (unit == 0) {
            terminated = true;
            return false;
        }
        return true;
    });
    // The text decoded so far is still returned, so callers must check ok().
    if (!terminated) ok_ = false;
    return text;
}

std::string ByteReader::utf16(size_t count) {
    size_t left = count;
    return decodeUtf16([&](uint16_t& unit) {
        // Only the count ends this string; a zero unit is decoded like any other.
        if (left == 0 || !ok_) return false;
        --left;
        unit = u16();
        return ok_;
    });
}

}  // namespace sl::host
