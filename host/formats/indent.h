// The indentation of the writers' nested elements (SVG groups, the JSON document's children).
// It stops growing after kMaxIndentLevels levels: a line indented by a step per level makes
// output grow with the square of a document's depth, deeper levels share the last step.
#pragma once

#include <algorithm>
#include <string>

namespace sl::host {

inline constexpr int kMaxIndentLevels = 16;

inline void appendIndent(std::string& out, int depth, int blanksPerLevel) {
    out.append(static_cast<size_t>(std::clamp(depth, 0, kMaxIndentLevels) * blanksPerLevel), ' ');
}

}  // namespace sl::host
