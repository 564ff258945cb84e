// The studio's command line before Qt sees it. QApplication takes the options it knows for
// itself out of argv, and among them is "-plugin NAME" (also spelt "--plugin"), which would
// swallow our `--plugin FILE`. The studio's options that take a value are therefore joined
// with it ("--plugin FILE" -> "--plugin=FILE"), a spelling Qt leaves alone, before the
// application is made; QCommandLineParser reads both spellings alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl::studio {

// The studio's options that take a value.
inline constexpr std::string_view kValueOptions[] = {"--plugin", "--export", "--seed"};

// argv with each of kValueOptions and its following value joined by '='; everything after
// "--" stays as it is.
std::vector<std::string> joinOptionValues(const std::vector<std::string>& arguments);

// --seed: a whole number 0 .. 4294967295, else empty.
std::optional<uint32_t> parseSeedText(std::string_view text);

// A seed for a launch without --seed: from the clock, so that every launch draws anew.
uint32_t seedFromClock();

}  // namespace sl::studio
