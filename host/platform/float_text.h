// Floating-point text for a C++ library without <charconv>'s floating-point overloads (libc++
// 13, the WebAssembly build's): the same bytes as libstdc++'s std::to_chars(float) and the same
// acceptance as its std::from_chars(general), built on fmt's shortest digits for writing and
// the C library's correctly rounded strtod for reading. text_number.cpp uses it only where <charconv> lacks the overloads; every
// build tests it against libstdc++'s where that is the library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sl::host::float_text {

// What std::to_chars(first, last, value) writes for a finite float in libstdc++: the shortest
// digits that read back as `value`, in fixed or scientific notation, whichever is shorter
// (fixed on a tie); a whole number in fixed notation is written exactly ("123456792").
std::string shortest(float value);
// The same text appended to `out`.
void appendShortest(std::string& out, float value);

// One decimal number in std::chars_format::general: an optional '-', digits with an optional
// point, an optional exponent; the whole text. Values beyond the type's range are refused;
// subnormal values are kept.
std::optional<double> readDouble(std::string_view text);
std::optional<float> readFloat(std::string_view text);

}  // namespace sl::host::float_text
