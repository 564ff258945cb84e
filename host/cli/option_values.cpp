#include "option_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>

#include "cli_error.h"
#include "core/random_source.h"
#include "platform/atomic_file.h"
#include "platform/input_limits.h"
#include "formats/json_document.h"
#include "formats/param_json.h"
#include "formats/random_values.h"
#include "formats/svg_document_read.h"
#include "platform/text_number.h"

namespace sl::cli {

uint32_t parseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value > UINT32_MAX)
        throw BadInput("--seed: expected a whole number from 0 to 4294967295, got '" + text + "'");
    return static_cast<uint32_t>(value);
}

float parseStrokeWidth(const std::string& text) {
    const auto width = host::parseReal(text);
    if (!width || *width < 0.0 || *width > 1e6)
        throw BadInput("--stroke-width: expected a width in points from 0 to 1000000, got '" +
                       text + "'");
    return static_cast<float>(*width);
}

host::PaintSpec parsePaint(const std::string& option, const std::string& text) {
    auto spec = host::parseColorSpec(text);
    if (!spec) throw BadInput(option + ": " + spec.error());
    return spec.value();
}

host::ColourModel parseColourModelOption(const std::string& text) {
    const auto model = host::parseColourModel(text);
    if (!model) throw BadInput("--color-model: expected rgb, cmyk or gray, got '" + text + "'");
    return *model;
}

namespace {

bool isSvgFile(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "svg" || extension == "svgz";
}

}  // namespace

// Standard input whole, refused as a file is as soon as it passes `limit` bytes: what is
// kept never grows past the limit, however much the pipe or device behind it holds.
std::string readStandardInput(size_t limit) {
    std::string text;
    char buffer[65536];
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
        const auto got = static_cast<size_t>(std::cin.gcount());
        if (got > limit - text.size())
            throw BadInput("standard input: larger than " + std::to_string(limit) + " bytes");
        text.append(buffer, got);
    }
    return text;
}

host::DocumentData readInputDocument(const std::string& path,
                                         const std::vector<std::string>& selectIds) {
    // Standard input ("-") says what it is by its first character: '<' starts an SVG.
    const bool standardInput = path == "-";
    std::string text;
    if (standardInput)
        text = readStandardInput(std::max(host::kMaxSvgBytes, host::kMaxDocumentJsonBytes));
    const std::string source = standardInput ? "standard input" : path;
    const bool svg =
        standardInput ? host::trimBlanks(text).substr(0, 1) == "<" : isSvgFile(path);
    if (svg) {
        auto read = standardInput ? host::parseSvgDocument(text, source, selectIds)
                                  : host::readSvgDocumentFile(path, selectIds);
        if (!read) throw BadInput(read.error());
        for (const std::string& warning : read.value().warnings)
            std::cerr << "stormlace: warning: " << warning << '\n';
        return std::move(read.value().data);
    }
    if (!selectIds.empty())
        throw BadInput("--select picks objects of an SVG input by id; " + source +
                       " is not an SVG file (.svg)");
    if (!standardInput) {
        auto file = host::readWholeFile(path, host::kMaxDocumentJsonBytes);
        if (!file) throw BadInput(file.error());
        text = std::move(file).value();
    }
    auto data = host::parseDocumentJson(text, source);
    if (!data) throw BadInput(data.error());
    return std::move(data).value();
}

host::GimpPalette readPalette(const std::string& path) {
    auto palette = host::readGimpPalette(path);
    if (!palette) throw BadInput(palette.error());
    return std::move(palette).value();
}

host::ParamValues readParams(const std::string& path) {
    auto params = host::readParamValues(path);
    if (!params) throw BadInput(params.error());
    return std::move(params).value();
}

std::vector<float> readRandomValues(const std::string& path) {
    auto values = host::readRandomValuesFile(path);
    if (!values) throw BadInput(values.error());
    return std::move(values).value();
}

std::pair<std::string, int32_t> parseSuiteSpec(const std::string& text) {
    const size_t colon = text.rfind(':');
    const auto version = colon == std::string::npos
                             ? std::nullopt
                             : host::parseInt32(std::string_view(text).substr(colon + 1));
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
