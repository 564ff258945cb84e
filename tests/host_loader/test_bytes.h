// Little helpers that build byte images for the parser tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sl::host::testing {

// Builds a byte image front to back. Each appender returns *this so calls chain, and integers are
// split by shifts, so the image is little-endian whatever machine runs the tests.
class Bytes {
public:
    Bytes& u8(uint32_t v) {
        data.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Bytes& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    // u32(0x11223344) appends 44 33 22 11. The upper bits are passed down unmasked because the
    // cast in u8 drops them.
    Bytes& u32(uint32_t v) { return u16(v).u16(v >> 16); }
    Bytes& u64(uint64_t v) {
        return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32));
    }
    // Four-character code stored as a little-endian 32-bit integer.
    Bytes& code(const char* c) {
        // c[0] becomes the top byte and so lands last: code("SPEA") appends A, E, P, S. The
        // uint8_t casts stop a negative char from sign-extending over its neighbours.
        return u32(uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
                   uint32_t(uint8_t(c[2])) << 8 | uint32_t(uint8_t(c[3])));
    }
    Bytes& text(const std::string& s) {
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // Zero-terminated UTF-16 (ASCII input).
    Bytes& wide(const std::string& s) {
        for (char c : s) u16(static_cast<uint8_t>(c));
        return u16(0);
    }
    Bytes& raw(const std::vector<uint8_t>& b) {
        data.insert(data.end(), b.begin(), b.end());
        return *this;
    }
    // Pads with zeros to a multiple of n, counted from the start of data: size 5 with n 4 grows to
    // 8. n must not be 0.
    Bytes& align(size_t n) {
        while (data.size() % n != 0) data.push_back(0);
        return *this;
    }
    size_t size() const { return data.size(); }
    std::vector<uint8_t> data;
};

}  // namespace sl::host::testing
