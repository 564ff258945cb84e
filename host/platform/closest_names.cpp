#include "platform/closest_names.h"

#include <algorithm>
#include <cctype>

namespace sl::host {

namespace {

// Lower case, without blanks around it and without '-' and '_' (so "line-sets", "LINESETS"
// and "line_sets" all meet "lineSets").
std::string folded(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == '-' || c == '_') continue;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// Optimal string alignment distance: insertions, deletions, substitutions and swaps of two
// neighbours, one edit each.
size_t editDistance(const std::string& a, const std::string& b) {
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
    for (size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

}  // namespace

std::vector<std::string> closestNames(std::string_view typed,
                                      const std::vector<std::string>& candidates, size_t most) {
    const std::string wanted = folded(typed);
    if (wanted.empty()) return {};
    const size_t limit = std::clamp<size_t>(wanted.size() / 3, 1, 3);
    struct Near {
        size_t distance;  // with the allowance for a begun name
        size_t whole;     // to the whole name: the nearer of two begun names comes first
        size_t index;
    };
    std::vector<Near> near;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::string name = folded(candidates[i]);
        if (name.empty()) continue;
        const size_t whole = editDistance(wanted, name);
        size_t distance = whole;
        // A name whose beginning was typed (or mistyped: "widht" for widthMin), or that the
        // typed one begins with, is meant more often than its length difference says, when
        // the shorter one is long enough to mean something.
        const bool longEnough = std::min(name.size(), wanted.size()) >= 3;
        const bool begun = name.size() > wanted.size()
                               ? editDistance(wanted, name.substr(0, wanted.size())) <= limit
                               : wanted.rfind(name, 0) == 0;
        if (longEnough && begun) distance = std::min(distance, limit);
        if (distance <= limit) near.push_back({distance, whole, i});
    }
    std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.whole < b.whole;
    });
    // Only the nearest are offered: a name one edit away beats those two away.
    if (!near.empty()) {
        const size_t best = near.front().distance;
        near.erase(std::find_if(near.begin(), near.end(),
                                [best](const Near& n) { return n.distance > best; }),
                   near.end());
    }
    std::vector<std::string> out;
    for (const Near& n : near) {
        if (out.size() == most) break;
        if (std::find(out.begin(), out.end(), candidates[n.index]) == out.end())
            out.push_back(candidates[n.index]);
    }
    return out;
}

std::string didYouMean(std::string_view typed, const std::vector<std::string>& candidates,
                       std::string_view quote) {
    const std::vector<std::string> names = closestNames(typed, candidates);
    if (names.empty()) return {};
    std::string out = "did you mean ";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += quote;
        out += names[i];
        out += quote;
    }
    return out + "?";
}

}  // namespace sl::host
