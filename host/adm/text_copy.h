// Copying host-owned text into a caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace sl::host {

// Copies at most maxLength bytes of `text` and a terminating zero into `buffer` (which holds
// maxLength + 1 bytes), never cutting a UTF-8 sequence in two.
inline void copyTruncated(const std::string& text, char* buffer, int32_t maxLength) {
    size_t length = text.size();
    if (maxLength < 0) maxLength = 0;
    if (length > static_cast<size_t>(maxLength)) {
        length = static_cast<size_t>(maxLength);
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u) {
            --length;
        }
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace sl::host
