/*
 * Parses two JSON texts and walks the two trees side by side, gathering the differences into one
 * ArtDiff. compareArt makes the byte comparison and stops at text that does not parse; otherwise
 * it starts a Walk at the root. Walk recurses through objects and arrays, carrying the path so far
 * and a flag that picks the tolerance. It writes to compareArt's ArtDiff by reference, so the
 * result is complete when the outermost call returns.
 */
#include "art_diff.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace stormlace::art_compare {

namespace {

using nlohmann::json;

// Problems past this many are counted, not listed: one wrong object usually drags others.
constexpr size_t kListedProblems = 20;

class Walk {
public:
    Walk(Tolerance tolerance, ArtDiff& diff) : tolerance_(tolerance), diff_(diff) {}

    void compare(const json& a, const json& b, const std::string& where, bool colour) {
        if (a.is_number() && b.is_number()) {
            const double delta = std::fabs(a.get<double>() - b.get<double>());
            double& largest = colour ? diff_.largestColour : diff_.largestCoordinate;
            largest = std::max(largest, delta);
            // NaN > limit is false, so NaN needs its own test to be reported.
            if (delta > (colour ? tolerance_.colour : tolerance_.coordinate) || std::isnan(delta))
                problem(where, a.dump() + " vs " + b.dump());
            return;
        }
        if (a.type() != b.type()) return problem(where, a.dump() + " vs " + b.dump());
        if (a.is_object()) {
            for (const auto& [key, value] : a.items()) {
                if (!b.contains(key)) {
                    problem(where + "/" + key, "only on the left");
                    continue;
                }
                // The flag stays set below these keys: 0.25 against 0.2501 in a colour's values
                // differs by 1e-4 and fails the 1e-5 limit, though a width may differ that much.
                compare(value, b.at(key), where + "/" + key,
                        colour || key == "color" || key == "opacity");
            }
            for (const auto& [key, value] : b.items()) {
                if (!a.contains(key)) problem(where + "/" + key, "only on the right");
            }
        } else if (a.is_array()) {
            if (a.size() != b.size()) {
                problem(where,
                        std::to_string(a.size()) + " vs " + std::to_string(b.size()) + " entries");
            }
            for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
                compare(a[i], b[i], where + "/" + std::to_string(i), colour);
        } else if (a != b) {
            problem(where, a.dump() + " vs " + b.dump());
        }
    }

private:
    void problem(const std::string& where, const std::string& what) {
        // Entries 1 to 20 are real problems, entry 21 is the closing note, and later calls add
        // nothing.
        if (diff_.problems.size() < kListedProblems) {
            diff_.problems.push_back((where.empty() ? "/" : where) + ": " + what);
        } else if (diff_.problems.size() == kListedProblems) {
            diff_.problems.push_back("... and more");
        }
    }

    Tolerance tolerance_;
    ArtDiff& diff_;
};

}  // namespace

ArtDiff compareArt(std::string_view left, std::string_view right, Tolerance tolerance) {
    ArtDiff diff;
    diff.sameBytes = left == right;
    const json a = json::parse(left, nullptr, false);
    const json b = json::parse(right, nullptr, false);
    // With exceptions turned off, parse returns a discarded value for bad text. If both sides are
    // bad, only the left is named.
    if (a.is_discarded() || b.is_discarded()) {
        diff.problems.push_back(std::string(a.is_discarded() ? "left" : "right") +
                                " is not a JSON document");
        return diff;
    }
    Walk(tolerance, diff).compare(a, b, "", false);
    return diff;
}

}  // namespace stormlace::art_compare
