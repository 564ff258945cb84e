/*
 * Prepares the program's arguments for Qt's parser by joining options to their values, and
 * supplies the random source's starting seed, either read strictly from text or mixed from the
 * clock.
 */
#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "core/random_source.h"

namespace sl::studio {

std::vector<std::string> joinOptionValues(const std::vector<std::string>& arguments) {
    std::vector<std::string> out;
    out.reserve(arguments.size());
    bool rest = false;  // after "--": documents only
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (rest || i == 0) {
            out.push_back(argument);
            continue;
        }
        if (argument == "--") rest = true;
        const bool takesValue = std::find(std::begin(kValueOptions), std::end(kValueOptions),
                                          argument) != std::end(kValueOptions);
        // The value is used up by ++i, so {"app", "--seed", "7"} becomes {"app", "--seed=7"}. An
        // option that comes last has nothing to join and is passed on bare.
        if (takesValue && i + 1 < arguments.size()) {
            out.push_back(argument + "=" + arguments[++i]);
        } else {
            out.push_back(argument);
        }
    }
    return out;
}

std::optional<uint32_t> parseSeedText(std::string_view text) {
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" leaves `at` short of the
    // end, and 4294967296 sets an error. Both give an empty result.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

uint32_t seedFromClock() {
    const auto ticks = static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Both halves of the tick count, mixed: launches a moment apart get unrelated seeds.
    return host::RandomSource::mixSeed(static_cast<uint32_t>(ticks) ^
                                       host::RandomSource::mixSeed(static_cast<uint32_t>(ticks >> 32)));
}

}  // namespace sl::studio
