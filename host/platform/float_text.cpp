#include "platform/float_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace sl::host::float_text {

namespace {

// A float as decimal digits (no leading zero) times 10^(exponent - digits.size() + 1).
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The shortest digits that read back as `value` (positive, finite) and, of several of that
// length, the nearest: what fmt writes for "{}" (the Dragonbox algorithm, on 32-bit and 64-bit
// integers only). Its text is taken apart here because its choice between fixed and scientific
// notation is not libstdc++'s; the layout is ours (scientific, fixed below). The C library's
// printf and strtod would do as well but work in long double, which WebAssembly emulates in
// software at some thirty times the cost.
Decimal shortestDigits(float value) {
    char text[48];
    const auto written = fmt::format_to_n(text, sizeof text - 1, "{}", value);
    const std::string_view shown(text, static_cast<size_t>(written.out - text));
    std::string digits;
    size_t point = std::string_view::npos;
    size_t i = 0;
    for (; i < shown.size() && shown[i] != 'e'; ++i) {
        if (shown[i] == '.')
            point = digits.size();
        else
            digits += shown[i];
    }
    if (point == std::string_view::npos) point = digits.size();
    int power = 0;
    if (i < shown.size()) {  // "e+07", "e-45"
        const char* first = shown.data() + i + 1;
        if (*first == '+') ++first;
        std::from_chars(first, shown.data() + shown.size(), power);
    }
    const size_t zeros = digits.find_first_not_of('0');
    Decimal out;
    out.digits = digits.substr(zeros);
    out.exponent = static_cast<int>(point) - 1 - static_cast<int>(zeros) + power;
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

std::string scientific(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int e = std::abs(d.exponent);
    out += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
}

std::string fixed(const Decimal& d, float value) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= n - 1) {
        // A whole number: its exact value, as libstdc++ writes it.
        return fmt::format("{:.0f}", static_cast<double>(value));
    }
    if (d.exponent >= 0)
        return d.digits.substr(0, static_cast<size_t>(d.exponent) + 1) + "." +
               d.digits.substr(static_cast<size_t>(d.exponent) + 1);
    return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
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

std::string shortest(float value) {
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    const bool negative = value < 0.0f;
    const float magnitude = std::fabs(value);
    const Decimal d = shortestDigits(magnitude);
    std::string sci = scientific(d), fix = fixed(d, magnitude);
    std::string& text = fix.size() <= sci.size() ? fix : sci;
    return negative ? "-" + text : text;
}

std::optional<double> readDouble(std::string_view text) {
    return read<double>(text, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::optional<float> readFloat(std::string_view text) {
    return read<float>(text, [](const char* s, char** e) { return std::strtof(s, e); });
}

}  // namespace sl::host::float_text
