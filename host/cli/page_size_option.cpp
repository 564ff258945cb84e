// --page: page sizes by name or by width and height in a unit.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "cli_error.h"
#include "platform/text_number.h"
#include "option_values.h"

namespace sl::cli {

namespace {

struct NamedPage {
    const char* name;
    double width, height;  // portrait, in points
};

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// ISO 216 sizes in millimetres, the US sizes in inches (both as points).
constexpr NamedPage kPages[] = {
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

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

[[noreturn]] void refuse(const std::string& text) {
    throw BadInput(
        "--page: expected A0 .. A6, letter, legal, tabloid or WIDTHxHEIGHT with an "
        "optional unit pt, mm, cm or in (e.g. A4, 210x297mm, 8.5x11in, 612x792), "
        "and 'landscape' after it to turn it, got '" +
        text + "'");
}

// "WIDTHxHEIGHT[unit]" in points; refuses what is not.
std::pair<double, double> measuredSize(const std::string& size, const std::string& text) {
    double perUnit = 1.0;
    std::string numbers = size;
    for (const Unit& unit : kUnits) {
        const std::string_view suffix = unit.suffix;
        if (numbers.size() > suffix.size() &&
            std::string_view(numbers).substr(numbers.size() - suffix.size()) == suffix) {
            perUnit = unit.points;
            numbers.resize(numbers.size() - suffix.size());
            break;
        }
    }
    const size_t x = numbers.find('x');
    if (x == std::string::npos) refuse(text);
    const auto width = host::parseReal(std::string_view(numbers).substr(0, x));
    const auto height = host::parseReal(std::string_view(numbers).substr(x + 1));
    if (!width || !height) refuse(text);
    return {*width * perUnit, *height * perUnit};
}

}  // namespace

host::PageSize parsePageSize(const std::string& text) {
    std::string size = lowered(host::trimBlanks(text));
    bool landscape = false;
    constexpr std::string_view kLandscape = "landscape";
    if (size.size() > kLandscape.size() &&
        std::string_view(size).substr(size.size() - kLandscape.size()) == kLandscape) {
        const char before = size[size.size() - kLandscape.size() - 1];
        if (before != ' ' && before != '-' && before != ',') refuse(text);
        size = std::string(host::trimBlanks(
            std::string_view(size).substr(0, size.size() - kLandscape.size() - 1)));
        landscape = true;
    }
    std::pair<double, double> points{0.0, 0.0};
    const auto named = std::find_if(std::begin(kPages), std::end(kPages),
                                    [&](const NamedPage& page) { return size == page.name; });
    if (named != std::end(kPages))
        points = {named->width, named->height};
    else
        points = measuredSize(size, text);
    // The document keeps the size as floats: a width that rounds to 0 there is 0.
    const auto asFloat = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    if (!(asFloat(points.first) > 0.0) || !(asFloat(points.second) > 0.0) ||
        points.first > kMaxPoints || points.second > kMaxPoints)
        throw BadInput(
            "--page: width and height must be above 0 and at most 1000000 points, "
            "got '" +
            text + "'");
    if (landscape && points.first < points.second) std::swap(points.first, points.second);
    return {static_cast<float>(points.first), static_cast<float>(points.second)};
}

}  // namespace sl::cli
