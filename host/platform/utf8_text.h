// UTF-8 checks for text that goes into files: JSON and XML readers refuse ill-formed UTF-8, so
// every name the host writes must be well formed, whatever bytes it came from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sl::host {

// Length of the well-formed UTF-8 sequence that starts at text[at] (1 for ASCII), or 0 when
// the bytes there are not one (a stray continuation byte, an overlong form, a surrogate, a
// cut-off sequence, beyond U+10FFFF).
size_t utf8SequenceLength(std::string_view text, size_t at);

bool isWellFormedUtf8(std::string_view text);

// `text` when it is well-formed UTF-8; otherwise its bytes read as Latin-1 (ISO 8859-1, every
// byte one character), encoded in UTF-8.
std::string utf8FromUtf8OrLatin1(std::string_view text);

}  // namespace sl::host
