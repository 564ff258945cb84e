/*
 * Turns the text of command-line options, and the files they name, into checked values, throwing
 * BadInput for what cannot be used. The host's readers report failure in their results, and the
 * functions here turn that into an exception. After a failed read, refuseOtherKind gets the first
 * chance to say what the file really is; refuseFile comes second because it always throws. Input
 * documents can also come from standard input, which is read whole under a size limit.
 */
#include "option_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "cli_error.h"
#include "core/random_source.h"
#include "platform/atomic_file.h"
#include "platform/input_limits.h"
#include "formats/file_kind.h"
#include "formats/json_document.h"
#include "formats/param_json.h"
#include "formats/random_values.h"
#include "formats/svg_document_read.h"
#include "platform/text_number.h"

namespace sl::cli {

// Reads into 64 bits so that 4294967296 is seen as too large instead of wrapping to 0. from_chars
// takes no leading blanks and no sign here, and the check of ptr against end refuses trailing
// characters, as in "12x".
uint32_t parseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value > UINT32_MAX)
        throw BadInput("--seed: expected a whole number from 0 to 4294967295, got '" + text + "'");
    return static_cast<uint32_t>(value);
}

// Both ends of the range are allowed, and the range is checked before the value is narrowed to
// float.
float parseStrokeWidth(const std::string& text) {
    const auto width = host::parseReal(text);
    if (!width || *width < 0.0 || *width > 1e6)
        throw BadInput("--stroke-width: expected a width in points from 0 to 1000000, got '" +
                       text + "'");
    return static_cast<float>(*width);
}

// The option's name comes from the caller, so that the message names the option the user typed.
host::PaintSpec parsePaint(const std::string& option, const std::string& text) {
    auto spec = host::parseColourSpec(text);
    if (!spec) throw BadInput(option + ": " + spec.error());
    return spec.value();
}

host::ColourModel parseColourModelOption(const std::string& text) {
    const auto model = host::parseColourModel(text);
    if (!model) throw BadInput("--color-model: expected rgb, cmyk or gray, got '" + text + "'");
    return *model;
}

namespace {

// Looks only at what follows the last dot, in any case, so "A.SVG" counts. The cast to unsigned
// char is needed because tolower is undefined for negative values.
bool isSvgFile(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "svg" || extension == "svgz";
}

// A binary file given where text was expected: what it is, when its first bytes say so.
std::optional<std::string> otherKind(std::string_view bytes) {
    // The first 512 bytes decide, or fewer when there are fewer. Unknown, SVG and JSON give no
    // answer, which leaves the reader's own message standing.
    const host::FileKind kind = host::fileKindOf(bytes.substr(0, 512));
    if (kind == host::FileKind::Unknown || kind == host::FileKind::Svg ||
        kind == host::FileKind::Json)
        return std::nullopt;
    return host::describeFileKind(kind);
}

// Refuses a file of another kind than `expected` by what it is, before its reader does in
// its own words ("a NUL byte", "not a number").
void refuseOtherKind(const std::string& option, const std::string& path,
                     const std::string& expected) {
    // Only a regular file is read twice: a pipe's bytes were the reader's.
    std::error_code ec;
    // With an error code, a path that cannot be examined counts as not regular instead of
    // throwing, and the reader's message is used.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    auto head = host::readWholeFile(path, std::max(host::kMaxDocumentJsonBytes, host::kMaxSvgBytes));
    if (!head) return;  // the reader says why it cannot read it
    if (const auto kind = otherKind(head.value()))
        throw BadInput(option + " " + path + ": this is " + *kind + ", not " + expected);
}

}  // namespace

// Standard input whole, refused as a file is as soon as it passes `limit` bytes: what is
// kept never grows past the limit, however much the pipe or device behind it holds.
std::string readStandardInput(size_t limit) {
    std::string text;
    char buffer[65536];
    // A short last block makes read fail though bytes arrived, so gcount keeps the loop going for
    // it; the next round gets none and ends.
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
        const auto got = static_cast<size_t>(std::cin.gcount());
        // Compared by subtraction, which cannot wrap since text never exceeds the limit. With a
        // limit of 100000, a first block of 65536 leaves 34464, so a further 40000 bytes are
        // refused before they are appended.
        if (got > limit - text.size())
            throw BadInput("standard input: larger than " + std::to_string(limit) + " bytes");
        text.append(buffer, got);
    }
    return text;
}

// Every path throws, and the callers rely on it: they go on to use the value right after the call.
void refuseFile(const std::string& option, const std::string& path,
                             const std::string& message) {
    // Moves the option to the front without naming the path twice: "cannot read a.gpl: X" becomes
    // "--swatches a.gpl: cannot read: X".
    const std::string unreadable = "cannot read " + path + ": ";
    if (message.rfind(unreadable, 0) == 0)
        throw BadInput(option + " " + path + ": cannot read: " + message.substr(unreadable.size()));
    // What is wrong with the file as a whole; what is wrong inside it names its place in it
    // ("a.gpl:3: ..."), which is clear as it is.
    const std::string tooLarge = path + ": larger than ";
    if (message.rfind(tooLarge, 0) == 0) throw BadInput(option + " " + message);
    throw BadInput(message);
}

host::DocumentData readInputDocument(const std::string& path,
                                         const std::vector<std::string>& selectIds) {
    // Standard input ("-") says what it is by its first character: '<' starts an SVG.
    const bool standardInput = path == "-";
    std::string text;
    if (standardInput)
        text = readStandardInput(std::max(host::kMaxSvgBytes, host::kMaxDocumentJsonBytes));
    const std::string source = standardInput ? "standard input" : path;
    // A file is judged by its name at first, standard input by its first character that is not
    // blank.
    const bool svg =
        standardInput ? host::trimBlanks(text).substr(0, 1) == "<" : isSvgFile(path);
    if (svg) {
        auto read = standardInput ? host::parseSvgDocument(text, source, selectIds)
                                  : host::readSvgDocumentFile(path, selectIds);
        if (!read) {
            if (!standardInput && path.size() > 4 &&
                path.substr(path.size() - 4) != "svgz")  // .svgz is gzip data on purpose
                refuseOtherKind("--input", path, "an SVG document");
            if (standardInput) throw BadInput(read.error());
            refuseFile("--input", path, read.error());
        }
        for (const std::string& warning : read.value().warnings)
            std::cerr << "stormlace: warning: " << warning << '\n';
        return std::move(read.value().data);
    }
    // Checked before the file is opened, so ids are refused for any path not ending in .svg or
    // .svgz, even if its content is SVG.
    if (!selectIds.empty())
        throw BadInput("--select picks objects of an SVG input by id; " + source +
                       " is not an SVG file (.svg)");
    if (!standardInput) {
        auto file = host::readWholeFile(path, host::kMaxDocumentJsonBytes);
        if (!file) refuseFile("--input", path, file.error());
        text = std::move(file).value();
        // An SVG by its content, whatever its name ends with.
        if (host::fileKindOf(text.substr(0, 512)) == host::FileKind::Svg) {
            // selectIds is empty by now, since the check above throws otherwise, so the whole
            // drawing is taken.
            auto read = host::parseSvgDocument(text, source, selectIds);
            if (!read) refuseFile("--input", path, read.error());
            for (const std::string& warning : read.value().warnings)
                std::cerr << "stormlace: warning: " << warning << '\n';
            return std::move(read.value().data);
        }
        if (const auto kind = otherKind(text))
            throw BadInput("--input " + path + ": this is " + *kind +
                           ", not an SVG or JSON document");
    }
    // Standard input that does not start with '<' comes straight here, without the checks by
    // content that a file goes through.
    auto data = host::parseDocumentJson(text, source);
    if (!data) {
        if (standardInput) throw BadInput(data.error());
        refuseFile("--input", path, data.error());
    }
    return std::move(data).value();
}

host::GimpPalette readPalette(const std::string& path) {
    // The file is examined a second time only after its reader has failed; a good palette is read
    // once.
    auto palette = host::readGimpPalette(path);
    if (!palette) {
        refuseOtherKind("--swatches", path, "a GIMP palette (.gpl)");
        refuseFile("--swatches", path, palette.error());
    }
    return std::move(palette).value();
}

host::ParamValues readParams(const std::string& path) {
    auto params = host::readParamValues(path);
    if (!params) {
        refuseOtherKind("--params", path, "a parameter record (228 bytes, or its .json form)");
        refuseFile("--params", path, params.error());
    }
    return std::move(params).value();
}

std::vector<float> readRandomValues(const std::string& path) {
    auto values = host::readRandomValuesFile(path);
    if (!values) {
        refuseOtherKind("--random-values", path, "a text file of numbers");
        refuseFile("--random-values", path, values.error());
    }
    return std::move(values).value();
}

std::pair<std::string, int32_t> parseSuiteSpec(const std::string& text) {
    // The last colon separates the version, so a name may hold colons itself: "A:B:1" gives "A:B"
    // and 1.
    const size_t colon = text.rfind(':');
    const auto version = colon == std::string::npos
                             ? std::nullopt
                             : host::parseInt32(std::string_view(text).substr(colon + 1));
    // A missing colon leaves version empty, and a colon at position 0 means an empty name; both
    // are refused.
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
    // The upper 32 bits of the clock are folded into the lower ones before mixing, so the
    // narrowing does not simply drop them.
    return host::RandomSource::mixSeed(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

}  // namespace sl::cli
