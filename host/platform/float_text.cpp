#include "platform/float_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace sl::host::float_text {

namespace {

// A float as decimal digits (no leading zero, at most nine) times
// 10^(exponent - count + 1).
struct Decimal {
    char digits[12];
    int count = 0;
    int exponent = 0;
};

// The shortest digits that read back as `value` (positive, finite) and, of several of that
// length, the nearest: what fmt writes for "{}" (the Dragonbox algorithm, on 32-bit and 64-bit
// integers only). Its text is taken apart here because its choice between fixed and scientific
// notation is not libstdc++'s; the layout is ours (scientific, fixed below). The C library's
// printf and strtod would do as well but work in long double, which WebAssembly emulates in
// software at some thirty times the cost. Every text is built in place, without the heap: the
// SVG writer writes every coordinate through here.
Decimal shortestDigits(float value) {
    char text[48];
    const char* const end = fmt::format_to_n(text, sizeof text, "{}", value).out;
    Decimal out;
    int shown = 0;  // digits before the point, or all of them
    int point = -1;
    int leadingZeros = 0;
    const char* c = text;
    for (; c != end && *c != 'e'; ++c) {
        if (*c == '.') {
            point = shown;
            continue;
        }
        ++shown;
        if (out.count == 0 && *c == '0') {
            ++leadingZeros;
        } else if (out.count < static_cast<int>(sizeof out.digits)) {
            out.digits[out.count++] = *c;
        }
    }
    if (point < 0) point = shown;
    int power = 0;
    if (c != end) {  // "e+07", "e-45"
        ++c;
        if (c != end && *c == '+') ++c;
        std::from_chars(c, end, power);
    }
    out.exponent = point - 1 - leadingZeros + power;
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
    return out;
}

// Room for any float's text in either notation: the longest is a subnormal in fixed notation
// ("0." and 44 zeros before its digits), or float's largest whole number (39 digits).
constexpr size_t kTextRoom = 64;

size_t scientific(const Decimal& d, char* out) {
    char* p = out;
    *p++ = d.digits[0];
    if (d.count > 1) {
        *p++ = '.';
        std::memcpy(p, d.digits + 1, static_cast<size_t>(d.count - 1));
        p += d.count - 1;
    }
    *p++ = 'e';
    *p++ = d.exponent < 0 ? '-' : '+';
    const int e = std::abs(d.exponent);
    if (e < 10) *p++ = '0';
    p = std::to_chars(p, out + kTextRoom, e).ptr;
    return static_cast<size_t>(p - out);
}

size_t fixed(const Decimal& d, float value, char* out) {
    const int n = d.count;
    if (d.exponent >= n - 1) {
        // A whole number: its exact value, as libstdc++ writes it.
        return fmt::format_to_n(out, kTextRoom, "{:.0f}", static_cast<double>(value)).size;
    }
    if (d.exponent >= 0) {
        const size_t whole = static_cast<size_t>(d.exponent) + 1;
        std::memcpy(out, d.digits, whole);
        out[whole] = '.';
        std::memcpy(out + whole + 1, d.digits + whole, static_cast<size_t>(n) - whole);
        return static_cast<size_t>(n) + 1;
    }
    const size_t zeros = static_cast<size_t>(-d.exponent - 1);
    out[0] = '0';
    out[1] = '.';
    std::memset(out + 2, '0', zeros);
    std::memcpy(out + 2 + zeros, d.digits, static_cast<size_t>(n));
    return 2 + zeros + static_cast<size_t>(n);
}

// The general grammar of std::from_chars: -?(digits[.digits]|.digits)([eE][+-]?digits)?
bool wellFormed(std::string_view text, bool& nonZero) {
    size_t i = 0;
    nonZero = false;
    if (i < text.size() && text[i] == '-') ++i;
    size_t digits = 0;
    auto digit = [&](char c) { return c >= '0' && c <= '9'; };
    while (i < text.size() && digit(text[i])) nonZero |= text[i++] != '0', ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && digit(text[i])) nonZero |= text[i++] != '0', ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && digit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

template <typename T, typename Read>
std::optional<T> read(std::string_view text, Read strto) {
    bool nonZero = false;
    if (!wellFormed(text, nonZero)) return std::nullopt;
    const std::string copy(text);
    errno = 0;
    const T value = strto(copy.c_str(), nullptr);
    if (!std::isfinite(value) || (value == T(0) && nonZero)) return std::nullopt;
    return value;
}

}  // namespace

void appendShortest(std::string& out, float value) {
    if (value == 0.0f) {
        out += std::signbit(value) ? "-0" : "0";
        return;
    }
    if (value < 0.0f) out += '-';
    const float magnitude = std::fabs(value);
    const Decimal d = shortestDigits(magnitude);
    char sci[kTextRoom], fix[kTextRoom];
    const size_t sciSize = scientific(d, sci), fixSize = fixed(d, magnitude, fix);
    if (fixSize <= sciSize)
        out.append(fix, fixSize);
    else
        out.append(sci, sciSize);
}

std::string shortest(float value) {
    std::string text;
    appendShortest(text, value);
    return text;
}

std::optional<double> readDouble(std::string_view text) {
    return read<double>(text, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::optional<float> readFloat(std::string_view text) {
    return read<float>(text, [](const char* s, char** e) { return std::strtof(s, e); });
}

}  // namespace sl::host::float_text
