/*
 * Expands the text of a seed list into single seeds and fills seeds and preset names into output
 * file names. The list is cut at commas, and each part is either one seed or a range; all of them
 * pass through one `add` step that keeps the order and refuses repeats and oversized batches.
 */
#include "seed_list.h"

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

uint32_t seedOf(std::string_view part, const std::string& option, const std::string& text) {
    uint64_t value = 0;
    const char* end = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(part.data(), end, value);
    // Parsing into 64 bits lets 4294967296 be read and then refused by the comparison.
    // `from_chars` skips no blanks, and the end check catches leftovers as in "12x".
    if (part.empty() || ec != std::errc() || ptr != end || value > UINT32_MAX)
        refuse(option, text, "'" + std::string(part) + "' is not a seed from 0 to 4294967295");
    return static_cast<uint32_t>(value);
}

void replaceAll(std::string& text, std::string_view key, const std::string& value) {
    // The search resumes after the inserted value, so a value containing the key cannot loop
    // forever.
    for (size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

}  // namespace

std::vector<uint32_t> parseSeedList(const std::string& text, const std::string& option) {
    std::vector<uint32_t> seeds;
    std::set<uint32_t> seen;
    auto add = [&](uint32_t seed) {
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
        // "1,,5" and a trailing comma give an empty part, which `seedOf` refuses.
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
            // Tested before expanding, so a huge range fails at once. 1..100000 differs by 99999
            // and passes; 0..100000 does not.
            if (last - first >= kMaxBatchSeeds)
                refuse(option, text,
                       "a batch has at most " + std::to_string(kMaxBatchSeeds) + " seeds");
            // The counter is 64 bits wide because a 32-bit one would wrap at 4294967295 and never
            // pass `last`.
            for (uint64_t seed = first; seed <= last; ++seed) add(static_cast<uint32_t>(seed));
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return seeds;
}

bool OutputPattern::hasSeed() const { return text_.find(kSeed) != std::string::npos; }
bool OutputPattern::hasPreset() const { return text_.find(kPreset) != std::string::npos; }

std::string OutputPattern::expand(uint32_t seed, const std::string& preset) const {
    std::string name = text_;
    std::string safe = preset;
    for (char& c : safe)
        if (c == ' ' || c == '/' || c == '\\') c = '-';
    // Seeds go in first, so a preset whose name contains "{seed}" keeps that text.
    replaceAll(name, kSeed, std::to_string(seed));
    replaceAll(name, kPreset, safe);
    return name;
}

}  // namespace sl::cli
