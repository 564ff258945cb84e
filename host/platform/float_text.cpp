#include "platform/float_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace sl::host::float_text {

namespace {

// A float as decimal digits (no leading zero) times 10^(exponent - digits.size() + 1).
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// `value` (positive) rounded to `precision` significant digits, as printf rounds it.
Decimal rounded(float value, int precision) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
    Decimal out;
    const char* c = text;
    for (; *c != 'e'; ++c)
        if (*c != '.') out.digits += *c;
    out.exponent = std::atoi(c + 1);
    return out;
}

// The float the decimal reads back as.
float readBack(const Decimal& d) {
    const std::string text = d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    return std::strtof(text.c_str(), nullptr);
}

// `d` moved by `step` units of its last digit (the digit count kept; null when it would change).
std::optional<Decimal> neighbour(const Decimal& d, int step) {
    Decimal out = d;
    int carry = step;
    for (size_t i = out.digits.size(); i-- > 0 && carry != 0;) {
        int digit = out.digits[i] - '0' + carry;
        carry = digit < 0 ? -1 : digit > 9 ? 1 : 0;
        out.digits[i] = static_cast<char>('0' + (digit + 10) % 10);
    }
    if (carry != 0 || out.digits[0] == '0') return std::nullopt;
    return out;
}

// The distance of the decimal from `value`, exactly enough to pick the nearer of two.
long double distance(const Decimal& d, float value) {
    const std::string text = d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    return std::fabs(std::strtold(text.c_str(), nullptr) - static_cast<long double>(value));
}

// The shortest digits that read back as `value` (positive, finite); of several of that length,
// the nearest. printf's rounding gives the nearest of each length; beside a power of two the
// rounding interval is lopsided, so its neighbours are tried as well.
Decimal shortestDigits(float value) {
    for (int precision = 1; precision < 9; ++precision) {
        const Decimal nearest = rounded(value, precision);
        std::optional<Decimal> best;
        for (int step : {0, -1, 1}) {
            const auto candidate = step == 0 ? std::optional<Decimal>(nearest) : neighbour(nearest, step);
            if (!candidate || readBack(*candidate) != value) continue;
            if (!best || distance(*candidate, value) < distance(*best, value)) best = candidate;
        }
        if (best) {
            while (best->digits.size() > 1 && best->digits.back() == '0') best->digits.pop_back();
            return *best;
        }
    }
    Decimal nine = rounded(value, 9);  // nine digits always read back
    while (nine.digits.size() > 1 && nine.digits.back() == '0') nine.digits.pop_back();
    return nine;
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
        char text[64];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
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
