// "Did you mean": the names a mistyped one most likely meant, for messages that refuse an
// unknown field, preset, command or option. Names are compared without regard to case, blanks
// around them or '-' and '_', by edit distance (an adjacent swap counts as one edit); a name
// the typed one begins, or that begins with it, is near too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sl::host {

// The candidates nearest to `typed` (all at the least distance found, in their order), at
// most `most` of them, among those within a third of the typed name's length (at least 1, at
// most 3 edits); empty when none is near.
std::vector<std::string> closestNames(std::string_view typed,
                                      const std::vector<std::string>& candidates,
                                      size_t most = 3);

// "did you mean 'lineSets'?" or "did you mean 'Wavy' or 'WavyFrame'?" (each name quoted by
// `quote`), or empty when no candidate is near.
std::string didYouMean(std::string_view typed, const std::vector<std::string>& candidates,
                       std::string_view quote = "'");

}  // namespace sl::host
