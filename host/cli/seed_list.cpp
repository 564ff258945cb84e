/*
 * Turns the text of a seed option into a checked list of seeds, and fills the seed and preset
 * fields of an output name. The list is cut at commas, and each part becomes one seed or a range
 * whose seeds pass one by one through the same duplicate and size checks. Bad text ends in a
 * thrown BadInput, so a caller gets a complete list or none. Names are filled by a scanner that
 * the test for a seed field shares.
 */
#include "seed_list.h"

#include <cctype>
#include <charconv>
#include <set>
#include <string_view>

#include "cli_error.h"

namespace sl::cli {

namespace {

constexpr std::string_view kSeed = "{seed}";
constexpr std::string_view kPreset = "{preset}";

[[noreturn]] void refuse(const std::string& option, const std::string& text,
                         const std::string& why) {
    throw BadInput(option + " " + text + ": " + why +
                   " (give seeds as FIRST..LAST or a list, e.g. 1..24 or 1,5,9)");
}

// from_chars takes no blanks or plus sign, and comparing `ptr` with `end` refuses trailing text
// such as "5x". Reading into 64 bits lets 4294967296 parse and then fail the range test rather
// than be cut to 0.
uint32_t seedOf(std::string_view part, const std::string& option, const std::string& text) {
    uint64_t value = 0;
    const char* end = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(part.data(), end, value);
    if (part.empty() || ec != std::errc() || ptr != end || value > UINT32_MAX)
        refuse(option, text, "'" + std::string(part) + "' is not a seed from 0 to 4294967295");
    return static_cast<uint32_t>(value);
}

// The search resumes behind the inserted value, so a value that itself contains `key` is not
// expanded again and cannot loop forever.
void replaceAll(std::string& text, std::string_view key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

}  // namespace

std::vector<uint32_t> parseSeedList(const std::string& text, const std::string& option) {
    std::vector<uint32_t> seeds;
    std::set<uint32_t> seen;
    auto add = [&](uint32_t seed) {
        // `seen` spans the whole list, so "1..3,2" is refused at the second 2.
        if (!seen.insert(seed).second)
            refuse(option, text, "seed " + std::to_string(seed) + " comes twice");
        if (seeds.size() == kMaxBatchSeeds)
            refuse(option, text,
                   "a batch has at most " + std::to_string(kMaxBatchSeeds) + " seeds");
        seeds.push_back(seed);
    };
    if (text.empty()) refuse(option, "''", "no seeds");
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string_view part = std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t dots = part.find("..");
        if (dots == std::string_view::npos) {
            add(seedOf(part, option, text));
        } else {
            const uint32_t first = seedOf(part.substr(0, dots), option, text);
            const uint32_t last = seedOf(part.substr(dots + 2), option, text);
            if (last < first)
                refuse(option, text, "the range " + std::string(part) + " runs backwards");
            // Tested before the loop so that a huge range is not walked. The difference is one
            // less than the count: 0..99999 gives 99999 and passes, 0..100000 is refused.
            if (last - first >= kMaxBatchSeeds)
                refuse(option, text,
                       "a batch has at most " + std::to_string(kMaxBatchSeeds) + " seeds");
            // The counter is 64 bits wide because a 32-bit one would wrap to 0 after 4294967295
            // and never pass `last`.
            for (uint64_t seed = first; seed <= last; ++seed) add(static_cast<uint32_t>(seed));
        }
        if (comma == std::string::npos) break;
        // After a trailing comma `start` equals the text's length, which substr allows; the empty
        // part is then refused by seedOf.
        start = comma + 1;
    }
    return seeds;
}

namespace {

// Where the next "{seed}" or "{seed:0N}" (N zeros-padded digits, 1 to 10) begins at or after
// `from`, with its length and width (0: unpadded); npos when there is none.
struct SeedField {
    size_t at = std::string::npos;
    size_t length = 0;
    int width = 0;
};

SeedField nextSeedField(const std::string& text, size_t from) {
    for (size_t at = text.find("{seed", from); at != std::string::npos;
         at = text.find("{seed", at + 1)) {
        if (text.compare(at, kSeed.size(), kSeed) == 0) return {at, kSeed.size(), 0};
        // "{seed:04}": a colon, a zero, one or two digits, the brace.
        const size_t close = text.find('}', at);
        if (close == std::string::npos) break;
        const std::string spec = text.substr(at + 5, close - at - 5);
        if (spec.size() >= 3 && spec.size() <= 4 && spec[0] == ':' && spec[1] == '0' &&
            std::isdigit(static_cast<unsigned char>(spec[2])) &&
            (spec.size() == 3 || std::isdigit(static_cast<unsigned char>(spec[3])))) {
            const int width = std::stoi(spec.substr(2));
            // A field with another spec, such as "{seed:4}" or "{seed:00}", stays as plain text
            // and the search goes on behind its opening brace.
            if (width >= 1 && width <= 10) return {at, close - at + 1, width};
        }
    }
    return {};
}

}  // namespace

bool OutputPattern::hasSeed() const { return nextSeedField(text_, 0).at != std::string::npos; }
bool OutputPattern::hasPreset() const { return text_.find(kPreset) != std::string::npos; }

std::string OutputPattern::expand(uint32_t seed, const std::string& preset) const {
    std::string name = text_;
    std::string safe = preset;
    for (char& c : safe)
        if (c == ' ' || c == '/' || c == '\\') c = '-';
    const std::string digits = std::to_string(seed);
    // For seed 42, "art-{seed:04}.svg" has its field at 4 with length 9; "0042" replaces it and
    // the scan resumes at 8.
    for (SeedField field = nextSeedField(name, 0); field.at != std::string::npos;
         field = nextSeedField(name, field.at)) {
        // Comparing first keeps the unsigned subtraction from wrapping; a seed longer than the
        // width is written whole.
        const std::string padded =
            std::string(digits.size() < static_cast<size_t>(field.width)
                            ? static_cast<size_t>(field.width) - digits.size()
                            : 0,
                        '0') +
            digits;
        name.replace(field.at, field.length, padded);
        field.at += padded.size();
    }
    // Presets go in last, so a "{seed}" inside a preset's name is left as it is.
    replaceAll(name, kPreset, safe);
    return name;
}

}  // namespace sl::cli
