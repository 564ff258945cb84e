#include "option_values.h"

#include <charconv>
#include <chrono>
#include <cctype>
#include <cmath>
#include <iostream>

#include "cli_error.h"
#include "core/random_source.h"
#include "io/atomic_file.h"
#include "io/input_limits.h"
#include "io/json_document.h"
#include "io/param_file.h"
#include "io/random_values.h"
#include "io/svg_document_read.h"
#include "io/text_number.h"

namespace sl::cli {

host::PageSize parsePageSize(const std::string& text) {
    const size_t x = text.find_first_of("xX");
    auto bad = [&]() {
        return BadInput("--page: expected WIDTHxHEIGHT in points, e.g. 612x792, got '" + text +
                        "'");
    };
    if (x == std::string::npos) throw bad();
    const auto width = host::io::parseReal(std::string_view(text).substr(0, x));
    const auto height = host::io::parseReal(std::string_view(text).substr(x + 1));
    if (!width || !height) throw bad();
    if (!(*width > 0.0) || !(*height > 0.0) || *width > 1e6 || *height > 1e6)
        throw BadInput(
            "--page: width and height must be above 0 and at most 1000000 points, "
            "got '" +
            text + "'");
    return {static_cast<float>(*width), static_cast<float>(*height)};
}

uint32_t parseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value > UINT32_MAX)
        throw BadInput("--seed: expected a whole number from 0 to 4294967295, got '" + text + "'");
    return static_cast<uint32_t>(value);
}

float parseStrokeWidth(const std::string& text) {
    const auto width = host::io::parseReal(text);
    if (!width || *width < 0.0 || *width > 1e6)
        throw BadInput("--stroke-width: expected a width in points from 0 to 1000000, got '" +
                       text + "'");
    return static_cast<float>(*width);
}

host::io::PaintSpec parsePaint(const std::string& option, const std::string& text) {
    auto spec = host::io::parseColorSpec(text);
    if (!spec) throw BadInput(option + ": " + spec.error());
    return spec.value();
}

namespace {

bool isSvgFile(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "svg";
}

}  // namespace

host::io::DocumentData readInputDocument(const std::string& path,
                                         const std::vector<std::string>& selectIds) {
    if (isSvgFile(path)) {
        auto svg = host::io::readSvgDocumentFile(path, selectIds);
        if (!svg) throw BadInput(svg.error());
        for (const std::string& warning : svg.value().warnings)
            std::cerr << "stormlace: warning: " << warning << '\n';
        return std::move(svg.value().data);
    }
    if (!selectIds.empty())
        throw BadInput("--select picks objects of an SVG input by id; " + path +
                       " is not an SVG file (.svg)");
    auto text = host::io::readWholeFile(path, host::io::kMaxDocumentJsonBytes);
    if (!text) throw BadInput(text.error());
    auto data = host::io::parseDocumentJson(text.value(), path);
    if (!data) throw BadInput(data.error());
    return std::move(data).value();
}

host::io::GimpPalette readPalette(const std::string& path) {
    auto palette = host::io::readGimpPalette(path);
    if (!palette) throw BadInput(palette.error());
    return std::move(palette).value();
}

FilterParams readParams(const std::string& path) {
    auto params = host::io::readParamFile(path);
    if (!params) throw BadInput(params.error());
    return params.value();
}

std::vector<float> readRandomValues(const std::string& path) {
    auto values = host::io::readRandomValuesFile(path);
    if (!values) throw BadInput(values.error());
    return std::move(values).value();
}

std::pair<std::string, int32_t> parseSuiteSpec(const std::string& text) {
    const size_t colon = text.rfind(':');
    const auto version = colon == std::string::npos
                             ? std::nullopt
                             : host::io::parseInt32(std::string_view(text).substr(colon + 1));
    if (!version || colon == 0)
        throw BadInput(
            "--withhold-suite: expected NAME:VERSION, e.g. \"ADM Notifier Suite:1\", "
            "got '" +
            text + "'");
    return {text.substr(0, colon), *version};
}

uint32_t freshSeed() {
    const auto ticks =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return host::RandomSource::mixSeed(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

}  // namespace sl::cli
