// Bounds-checked little-endian reads over a byte span: every parser of the loader reads
// through this, so a truncated or hostile file yields `ok() == false`, never a read past the
// end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace sl::host {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

    uint8_t u8() { return static_cast<uint8_t>(take(1)); }
    uint16_t u16() { return static_cast<uint16_t>(take(2)); }
    uint32_t u32() { return static_cast<uint32_t>(take(4)); }
    uint64_t u64() { return take(8); }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i32() { return static_cast<int32_t>(u32()); }

    void skip(size_t count) {
        if (!ok_ || count > bytes_.size() - pos_) {
            ok_ = false;
            return;
        }
        pos_ += count;
    }
    // Moves to the next multiple of `alignment` measured from the start of the span; moving
    // past the end is allowed only onto the end itself.
    void align(size_t alignment) {
        size_t target = (pos_ + alignment - 1) / alignment * alignment;
        if (target > bytes_.size()) target = bytes_.size();
        if (ok_) pos_ = target;
    }
    void seek(size_t position) {
        if (position > bytes_.size()) {
            ok_ = false;
            return;
        }
        pos_ = position;
    }
    std::span<const uint8_t> bytes(size_t count) {
        if (!ok_ || count > bytes_.size() - pos_) {
            ok_ = false;
            return {};
        }
        auto view = bytes_.subspan(pos_, count);
        pos_ += count;
        return view;
    }
    // A zero-terminated UTF-16 string, converted to UTF-8.
    std::string utf16z();
    // `count` UTF-16 code units, converted to UTF-8.
    std::string utf16(size_t count);
    void fail() { ok_ = false; }

private:
    uint64_t take(size_t count) {
        if (!ok_ || count > bytes_.size() - pos_) {
            ok_ = false;
            return 0;
        }
        uint64_t value = 0;
        for (size_t i = 0; i < count; ++i) value |= uint64_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += count;
        return value;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Appends the UTF-8 form of `codePoint` (invalid ones become U+FFFD).
void appendUtf8(std::string& out, uint32_t codePoint);

}  // namespace sl::host
