/*
 * Converts between text and numbers, and trims blanks. The parsers share one pattern: drop a
 * leading '+', convert, then accept the result only if the conversion consumed the whole text.
 * Floating-point work goes to the standard charconv functions or to float_text, chosen at compile
 * time, while integers use charconv in both builds.
 */
#include "platform/text_number.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/float_text.h"

// libc++ (the WebAssembly build's) has no floating-point std::to_chars or std::from_chars;
// float_text.h gives libstdc++'s bytes there.
#if defined(_LIBCPP_VERSION)
#define STORMLACE_FLOAT_CHARCONV 0
#else
#define STORMLACE_FLOAT_CHARCONV 1
#endif

namespace sl::host {

std::optional<double> parseReal(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // std::from_chars takes no leading '+', so one is dropped beforehand; a lone "+" and "++5" are
    // refused here.
    if (text.empty() || text.front() == '+') return std::nullopt;
#if STORMLACE_FLOAT_CHARCONV
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // "12px" stops before the end and is refused; from_chars accepts "inf" and "nan", so these
    // need the finiteness check.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
#else
    return float_text::readDouble(text);
#endif
}

std::optional<float> parseReal32(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
#if STORMLACE_FLOAT_CHARCONV
    float value = 0.0f;
    const char* end = text.data() + text.size();
    // Converts straight to float, since going through double would round twice and could land on a
    // neighbouring value.
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
#else
    return float_text::readFloat(text);
#endif
}

std::optional<int32_t> parseInt32(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // "2147483648" is refused through ec as out of range, "12.5" because reading stops at the
    // point.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void appendReal(std::string& out, float value) {
    if (!std::isfinite(value)) value = 0.0f;
    // Negative zero compares equal to 0.0f, so this assignment drops its sign.
    if (value == 0.0f) value = 0.0f;  // no "-0"
#if STORMLACE_FLOAT_CHARCONV
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;  // 32 characters always hold a float
    out.append(buffer, ptr);
#else
    float_text::appendShortest(out, value);
#endif
}

void appendInt(std::string& out, int64_t value) {
    // The longest value, "-9223372036854775808", takes 20 characters, and to_chars adds no
    // terminator.
    char buffer[24];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    out.append(buffer, ptr);
}

std::string formatReal(float value) {
    std::string text;
    appendReal(text, value);
    return text;
}

std::string_view trimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    // The result is a view into the caller's text: for " a b\t", first is 1 and last is 3, giving
    // the three characters "a b".
    return text.substr(first, last - first + 1);
}

}  // namespace sl::host
