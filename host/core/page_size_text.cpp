/*
 * Turns a written page size into points and back. parsePageSize normalises the text, takes off a
 * trailing "landscape", then looks the rest up in kPages or has measuredSize read it as numbers
 * with a unit; both results pass the same range check before they are narrowed to float.
 * pageSizeText goes the other way through the same table, narrowing its values alike so that a
 * parsed name is recognised again.
 */
#include "core/page_size_text.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/text_number.h"

namespace sl::host {

namespace {

// 72 points and 25.4 millimetres both make an inch, so 210 mm is about 595.28 points.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// ISO 216 sizes in millimetres, the US sizes in inches (both as points).
constexpr NamedPageSize kPages[] = {
    {"a0", 841 * kPointsPerMillimetre, 1189 * kPointsPerMillimetre},
    {"a1", 594 * kPointsPerMillimetre, 841 * kPointsPerMillimetre},
    {"a2", 420 * kPointsPerMillimetre, 594 * kPointsPerMillimetre},
    {"a3", 297 * kPointsPerMillimetre, 420 * kPointsPerMillimetre},
    {"a4", 210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre},
    {"a5", 148 * kPointsPerMillimetre, 210 * kPointsPerMillimetre},
    {"a6", 105 * kPointsPerMillimetre, 148 * kPointsPerMillimetre},
    {"letter", 612, 792},
    {"legal", 612, 1008},
    {"tabloid", 792, 1224},
};

struct Unit {
    const char* suffix;
    double points;
};
constexpr Unit kUnits[] = {
    {"mm", kPointsPerMillimetre}, {"cm", 10 * kPointsPerMillimetre}, {"in", 72.0}, {"pt", 1.0}};

constexpr double kMaxPoints = 1e6;

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 may have.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

Error expected(std::string_view text) {
    return fail(
        "expected A0 .. A6, letter, legal, tabloid or WIDTHxHEIGHT with an "
        "optional unit pt, mm, cm or in (e.g. A4, 210x297mm, 8.5x11in, 612x792), "
        "and 'landscape' after it to turn it, got '" +
        std::string(text) + "'");
}

// "WIDTHxHEIGHT[unit]" in points.
Result<std::pair<double, double>> measuredSize(const std::string& size, std::string_view text) {
    // `size` is the lower-case text without "landscape"; `text` is what the user typed and serves
    // the error only. For "210x297mm" the suffix sets the factor to about 2.835 and is cut off,
    // 'x' splits the rest into 210 and 297, and the result is about 595.28 by 841.89. The one unit
    // applies to both numbers.
    double perUnit = 1.0;
    std::string numbers = size;
    for (const Unit& unit : kUnits) {
        const std::string_view suffix = unit.suffix;
        // The strict comparison leaves a text that is nothing but a unit uncut.
        if (numbers.size() > suffix.size() &&
            std::string_view(numbers).substr(numbers.size() - suffix.size()) == suffix) {
            perUnit = unit.points;
            numbers.resize(numbers.size() - suffix.size());
            break;
        }
    }
    const size_t x = numbers.find('x');
    if (x == std::string::npos) return expected(text);
    const auto width = parseReal(std::string_view(numbers).substr(0, x));
    const auto height = parseReal(std::string_view(numbers).substr(x + 1));
    if (!width || !height) return expected(text);
    return std::pair<double, double>{*width * perUnit, *height * perUnit};
}

}  // namespace

std::span<const NamedPageSize> namedPageSizes() { return kPages; }

Result<PageSize> parsePageSize(std::string_view text) {
    std::string size = lowered(trimBlanks(text));
    bool landscape = false;
    constexpr std::string_view kLandscape = "landscape";
    // The text must be longer than the word, which also guarantees that there is a character
    // before it to look at. "landscape" alone falls through and is refused for having no 'x'.
    if (size.size() > kLandscape.size() &&
        std::string_view(size).substr(size.size() - kLandscape.size()) == kLandscape) {
        // For "a4 landscape", 12 characters long, this is index 2, the blank; the part before it,
        // "a4", is kept. "a4landscape" has '4' there and is refused.
        const char before = size[size.size() - kLandscape.size() - 1];
        if (before != ' ' && before != '-' && before != ',') return expected(text);
        size = std::string(
            trimBlanks(std::string_view(size).substr(0, size.size() - kLandscape.size() - 1)));
        landscape = true;
    }
    std::pair<double, double> points{0.0, 0.0};
    const auto named = std::find_if(std::begin(kPages), std::end(kPages),
                                    [&](const NamedPageSize& page) { return size == page.name; });
    if (named != std::end(kPages)) {
        points = {named->width, named->height};
    } else {
        auto measured = measuredSize(size, text);
        if (!measured) return measured.failure();
        points = measured.value();
    }
    // The document keeps the size as floats: a width that rounds to 0 there is 0.
    const auto asFloat = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    // Written as "not above 0" so that a NaN is refused too. A width of 1e-50 is positive as a
    // double but 0 as a float, and so is refused; exactly 1000000 is accepted.
    if (!(asFloat(points.first) > 0.0) || !(asFloat(points.second) > 0.0) ||
        points.first > kMaxPoints || points.second > kMaxPoints)
        return fail("width and height must be above 0 and at most 1000000 points, got '" +
                    std::string(text) + "'");
    // Swaps only a portrait page, so "792x612 landscape" stays as it is instead of being turned
    // upright.
    if (landscape && points.first < points.second) std::swap(points.first, points.second);
    return PageSize{static_cast<float>(points.first), static_cast<float>(points.second)};
}

std::string pageSizeText(PageSize page) {
    for (const NamedPageSize& named : kPages) {
        // Exact comparison works because parsePageSize narrows the same doubles in the same way.
        // Compared as doubles, A4's 595.27... would not equal the float stored in the page.
        const auto w = static_cast<float>(named.width);
        const auto h = static_cast<float>(named.height);
        std::string name = named.name;
        // Only the ISO names have two characters.
        if (name.size() == 2) name[0] = 'A';  // "A4"; the US names stay lower case
        if (page.width == w && page.height == h) return name;
        if (page.width == h && page.height == w) return name + " landscape";
    }
    return formatReal(page.width) + "x" + formatReal(page.height);
}

}  // namespace sl::host
