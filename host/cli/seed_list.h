// The seeds of a batch (--seeds) and the output pattern that names each run's file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sl::cli {

// "1..100", "1,5,9" or both mixed ("1..10,20,30..32"): the seeds in the order given. Throws
// BadInput (naming `option`) for a reversed or empty range, a repeated seed, a seed beyond 32
// bits or more than kMaxBatchSeeds seeds.
inline constexpr size_t kMaxBatchSeeds = 100000;
std::vector<uint32_t> parseSeedList(const std::string& text, const std::string& option);

// An output file name with {seed} and {preset} in it: "art-{seed}.svg"; {seed:04} pads the
// seed with zeros to four digits ("art-0042.svg"), so the files sort in seed order.
class OutputPattern {
public:
    explicit OutputPattern(std::string text) : text_(std::move(text)) {}
    bool hasSeed() const;
    bool hasPreset() const;
    // The name with every {seed} ({seed:0N}) and {preset} replaced; the preset name's blanks and path
    // separators become '-'.
    std::string expand(uint32_t seed, const std::string& preset) const;
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace sl::cli
