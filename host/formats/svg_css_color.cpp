// CSS colours (see svg_css_colour.h). SVG++'s table of SVG's named colours is used as it is.
#include "formats/svg_css_color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace sl::host {

namespace {

// Turns one CSS colour string into a packed RGB integer and a separate alpha, or nothing when some
// part of it cannot be read. parseCssColour chooses by form: '#' goes to fromHex, text without a
// parenthesis is looked up in the name table, and a function has its arguments split and read
// before fromRgb or fromHsl computes the channels. Channels and alpha outside their range are
// clamped, not refused.
struct NamedColour {
    std::string_view name;
    int rgb;
};

// The included list expands SVGPP_ON once per colour. The lookup compares against lowercased text,
// so a name added here must be in lower case to be found.
constexpr NamedColour kNamedColours[] = {
#define SVGPP_ON(name, r, g, b) {#name, ((r) << 16) | ((g) << 8) | (b)},
#include <svgpp/detail/dict/enumerate_colors.inc>
#undef SVGPP_ON
    {"rebeccapurple", 0x663399},  // CSS Colour 4
};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<CssColour> fromHex(std::string_view digits) {
    std::vector<int> values;
    for (char c : digits) {
        const int value = hexDigit(c);
        if (value < 0) return std::nullopt;
        values.push_back(value);
    }
    // Alpha starts at 255, so the three- and six-digit forms come out opaque.
    std::array<int, 4> channel{0, 0, 0, 255};
    if (values.size() == 3 || values.size() == 4) {
        // A short digit stands for itself doubled, and 17 is 0x11: 'f' gives 255, '8' gives 136
        // (0x88).
        for (size_t i = 0; i < values.size(); ++i) channel[i] = values[i] * 17;
    } else if (values.size() == 6 || values.size() == 8) {
        for (size_t i = 0; i < values.size() / 2; ++i)
            channel[i] = values[2 * i] * 16 + values[2 * i + 1];
    } else {
        return std::nullopt;
    }
    return CssColour{(channel[0] << 16) | (channel[1] << 8) | channel[2], channel[3] / 255.0};
}

// One argument of a colour function: a number, with its '%' when it has one.
struct Argument {
    double value = 0.0;
    bool percent = false;
};

std::optional<Argument> argument(std::string_view text) {
    text = trimmed(text);
    Argument result;
    if (!text.empty() && text.back() == '%') {
        result.percent = true;
        text.remove_suffix(1);
    }
    // Also the units of angles, which hsl() takes for its hue.
    for (std::string_view unit : {"deg", "grad", "rad", "turn"}) {
        // "grad" is tried before "rad", which it ends with; the other way round "100grad" would
        // leave "100g" and fail. As it is, 100 is read and becomes 90 degrees. A unit with no
        // number before it is not taken here and fails as a number below.
        if (!result.percent && text.size() > unit.size() &&
            lower(text.substr(text.size() - unit.size())) == unit) {
            text.remove_suffix(unit.size());
            double angle = 0.0;
            const auto read = std::from_chars(text.data(), text.data() + text.size(), angle);
            if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
            const double degrees = unit == "deg"    ? angle
                                   : unit == "grad" ? angle * 0.9
                                   : unit == "rad"  ? angle * 180.0 / M_PI
                                                    : angle * 360.0;
            return Argument{degrees, false};
        }
    }
    // std::from_chars does not accept a leading '+', which CSS allows.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto read = std::from_chars(text.data(), text.data() + text.size(), result.value);
    // The number must use up the whole text, so "12px" is refused. from_chars also reads "inf" and
    // "nan", hence the check for a finite value.
    if (text.empty() || read.ec != std::errc() || read.ptr != text.data() + text.size() ||
        !std::isfinite(result.value))
        return std::nullopt;
    return result;
}

// The arguments between the parentheses: "a, b, c[, d]" or "a b c[ / d]".
std::optional<std::vector<Argument>> arguments(std::string_view text) {
    std::vector<std::string_view> parts;
    // One comma anywhere selects the comma form. Empty parts are kept, so "1,,3" fails in
    // argument() instead of shifting the later values.
    if (text.find(',') != std::string_view::npos) {
        size_t start = 0;
        for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos;
             start = comma + 1)
            parts.push_back(text.substr(start, comma - start));
        parts.push_back(text.substr(start));
    } else {
        const size_t slash = text.find('/');
        std::string_view colour = text.substr(0, slash);
        size_t i = 0;
        while (i < colour.size()) {
            while (i < colour.size() && blank(colour[i])) ++i;
            const size_t start = i;
            while (i < colour.size() && !blank(colour[i])) ++i;
            if (i > start) parts.push_back(colour.substr(start, i - start));
        }
        if (slash != std::string_view::npos) {
            // Without this check "1 2 / 3" would pass the count below with its alpha taken as the
            // third channel.
            if (parts.size() != 3) return std::nullopt;
            parts.push_back(text.substr(slash + 1));
        }
    }
    // fromRgb and fromHsl index the first three arguments unchecked and rely on this count.
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    std::vector<Argument> result;
    for (std::string_view part : parts) {
        auto value = argument(part);
        if (!value) return std::nullopt;
        result.push_back(*value);
    }
    return result;
}

double unitClamp(double value) { return std::clamp(value, 0.0, 1.0); }

double alphaOf(const std::vector<Argument>& args) {
    if (args.size() < 4) return 1.0;
    // "50%" and "0.5" both give 0.5.
    return unitClamp(args[3].percent ? args[3].value / 100.0 : args[3].value);
}

// Clamping comes before rounding, so lround stays within a byte. Halves round away from zero: 50%
// of 255 is 127.5 and becomes 128.
int byte(double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0))); }

int packed(double r, double g, double b) { return (byte(r) << 16) | (byte(g) << 8) | byte(b); }

std::optional<CssColour> fromRgb(const std::vector<Argument>& args) {
    std::array<double, 3> channel{};
    // Each channel is scaled by its own '%', so numbers and percentages may be mixed.
    for (size_t i = 0; i < 3; ++i)
        channel[i] = args[i].percent ? args[i].value * 255.0 / 100.0 : args[i].value;
    return CssColour{packed(channel[0], channel[1], channel[2]), alphaOf(args)};
}

// CSS Colour 4's hsl-to-rgb.
std::optional<CssColour> fromHsl(const std::vector<Argument>& args) {
    if (args[0].percent) return std::nullopt;
    double hue = std::fmod(args[0].value, 360.0);
    // fmod keeps the sign of its first operand: -30 stays -30 and becomes 330 here.
    if (hue < 0.0) hue += 360.0;
    const double saturation = unitClamp(args[1].value / 100.0);
    const double lightness = unitClamp(args[2].value / 100.0);
    // `n` shifts the hue, counted in steps of 30 degrees, for each channel: 0 for red, 8 for
    // green, 4 for blue. For hsl(120, 100%, 50%) `a` is 0.5 and the hue is 4 steps. Red has k = 4
    // and blue k = 8, and both give 0.5 - 0.5 = 0. Green has k = 0, where the lower bound of -1
    // gives 0.5 + 0.5, so 255.
    auto channel = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        const double a = saturation * std::min(lightness, 1.0 - lightness);
        return 255.0 * (lightness - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0})));
    };
    return CssColour{packed(channel(0), channel(8), channel(4)), alphaOf(args)};
}

}  // namespace

std::optional<CssColour> parseCssColour(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') return fromHex(text.substr(1));
    const size_t open = text.find('(');
    if (open == std::string_view::npos) {
        const std::string name = lower(text);
        // Not in the table because its alpha is zero, while names found there come back opaque.
        if (name == "transparent") return CssColour{0, 0.0};
        for (const NamedColour& colour : kNamedColours)
            if (colour.name == name) return CssColour{colour.rgb, 1.0};
        return std::nullopt;
    }
    // With ')' last and '(' somewhere before it, the length computed below cannot underflow;
    // "rgb()" gives 0.
    if (text.back() != ')') return std::nullopt;
    const std::string function = lower(trimmed(text.substr(0, open)));
    auto args = arguments(text.substr(open + 1, text.size() - open - 2));
    if (!args) return std::nullopt;
    if (function == "rgb" || function == "rgba") return fromRgb(*args);
    if (function == "hsl" || function == "hsla") return fromHsl(*args);
    return std::nullopt;
}

}  // namespace sl::host
