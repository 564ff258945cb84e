#include "shell/pascal_string.h"

#include <cstring>

namespace stormlace {

namespace {
constexpr std::size_t kMaxPascalLength = 255;
}

unsigned char* toPascal(char* text) {
    if (text == nullptr) return nullptr;
    // Count no further than one past the longest length a single byte can hold, so an
    // over-long string is recognised without reading all of it.
    std::size_t length = 0;
    while (length <= kMaxPascalLength && text[length] != 0) ++length;
    if (length > kMaxPascalLength) return nullptr;
    // The characters move up by one and take the terminator's place, so the string keeps
    // exactly its length + 1 bytes.
    std::memmove(text + 1, text, length);
    auto* pascal = reinterpret_cast<unsigned char*>(text);
    pascal[0] = static_cast<unsigned char>(length);
    return pascal;
}

char* fromPascal(unsigned char* text) {
    if (text == nullptr) return nullptr;
    const std::size_t length = text[0];
    std::memmove(text, text + 1, length);
    text[length] = 0;
    return reinterpret_cast<char*>(text);
}

}  // namespace stormlace
