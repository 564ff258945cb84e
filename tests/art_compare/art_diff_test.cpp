// The art comparison on small documents: what it lets pass and what it reports.
#include "art_diff.h"

#include <gtest/gtest.h>

namespace stormlace::art_compare {
namespace {

// Each fragment the cases replace must be found here first at the intended place, since with()
// changes only the first match. "width": 2 passes over the page's 612, for example.
const char* const kBase =
    R"({"page": {"width": 612, "height": 792}, "art": [)"
    R"({"type": "path", "opacity": 0.5, "style": {"stroke": {"color": {"kind": "rgb", "values": [0.25, 0.5, 1]}, "width": 2}}, "segments": [[10, 20, 10, 20, 10, 20, 0]]},)"
    R"({"type": "group", "children": []}]})";

// A fragment that is not found fails the test, so a case cannot quietly compare the base with
// itself after kBase is edited.
std::string with(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct Case {
    const char* name;
    std::string right;
    bool sameArt;
};

TEST(ArtDiff, PassesOnlyWhatAgreesWithinTheTolerances) {
    const std::string base = kBase;
    // The base is the left side throughout. 10.009 is 0.009 away from 10 and passes; 10.02 is 0.02
    // away and fails. The corner flag is a number too, so its change from 0 to 1 fails by the
    // coordinate tolerance.
    const Case cases[] = {
        {"identical", base, true},
        {"coordinate within 0.01", with(base, "[[10, 20", "[[10.009, 20"), true},
        {"coordinate off by 0.02", with(base, "[[10, 20", "[[10.02, 20"), false},
        {"width within 0.01", with(base, "\"width\": 2", "\"width\": 2.005"), true},
        {"colour within 1e-5", with(base, "[0.25, 0.5", "[0.250005, 0.5"), true},
        {"colour off by 1e-4", with(base, "[0.25, 0.5", "[0.2501, 0.5"), false},
        {"opacity off by 1e-4", with(base, "\"opacity\": 0.5", "\"opacity\": 0.5001"), false},
        {"corner flag", with(base, "20, 0]]", "20, 1]]"), false},
        {"kind of colour", with(base, "\"rgb\"", "\"gray\""), false},
        {"objects swapped",
         with(with(base, "\"type\": \"path\"", "\"type\": \"x\""), "\"type\": \"group\"",
              "\"type\": \"path\""),
         false},
        {"one object fewer", with(base, R"(,{"type": "group", "children": []})", ""), false},
        {"key missing", with(base, "\"opacity\": 0.5, ", ""), false},
        {"not JSON", "{", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArtDiff diff = compareArt(base, c.right);
        EXPECT_EQ(diff.sameArt(), c.sameArt);
        EXPECT_EQ(diff.sameBytes, c.right == base);
        EXPECT_EQ(diff.problems.empty(), c.sameArt);
    }
}

TEST(ArtDiff, NamesWhereTheArtDiffersAndTheLargestDifferences) {
    // One change is beyond its tolerance and one within: 20.5 is off by 0.5 and is listed, while
    // 0.250004 is off by 4e-6, under 1e-5, and shows only in largestColour.
    const std::string right = with(with(kBase, "[[10, 20", "[[10, 20.5"), "[0.25", "[0.250004");
    const ArtDiff diff = compareArt(kBase, right);
    ASSERT_EQ(diff.problems.size(), 1u);
    EXPECT_EQ(diff.problems[0], "/art/0/segments/0/1: 20 vs 20.5");
    EXPECT_DOUBLE_EQ(diff.largestCoordinate, 0.5);
    EXPECT_NEAR(diff.largestColour, 4e-6, 1e-9);
}

}  // namespace
}  // namespace stormlace::art_compare
