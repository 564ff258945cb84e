// "Did you mean": which names a mistyped one is taken to mean, and which it is not.
#include <gtest/gtest.h>

#include "platform/closest_names.h"

namespace sl::host {
namespace {

const std::vector<std::string> kFields{"lineSets", "linesFillVisible", "linkStep", "stepX",
                                       "stepY",    "stepMode",         "widthMin", "widthMax",
                                       "preview",  "shapeKind"};

TEST(ClosestNames, OffersTheNearestNamesOnly) {
    struct Case {
        const char* typed;
        std::vector<std::string> meant;
    };
    const Case cases[] = {
        {"lineset", {"lineSets"}},               // one edit, ahead of names two away
        {"LINE_SETS", {"lineSets"}},             // case and separators do not count
        {"stepx", {"stepX"}},                    // the same name but for case, alone
        {"preveiw", {"preview"}},                // two neighbours swapped are one edit
        {"widht", {"widthMin", "widthMax"}},     // a mistyped beginning of longer names
        {"step", {"stepX", "stepY", "stepMode"}},  // the beginning of several
        {"zzz", {}},
        {"sets", {}},  // too far from all, though inside one of them
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(closestNames(c.typed, kFields), c.meant) << c.typed;
    EXPECT_EQ(closestNames("step", kFields, 2), (std::vector<std::string>{"stepX", "stepY"}));
}

TEST(ClosestNames, SaysItAsAQuestion) {
    EXPECT_EQ(didYouMean("lineset", kFields), "did you mean 'lineSets'?");
    EXPECT_EQ(didYouMean("widht", kFields), "did you mean 'widthMin' or 'widthMax'?");
    EXPECT_EQ(didYouMean("step", kFields), "did you mean 'stepX', 'stepY' or 'stepMode'?");
    EXPECT_EQ(didYouMean("--seeed", {"--seed", "--seeds", "--set"}, ""), "did you mean --seed?");
    EXPECT_EQ(didYouMean("zzz", kFields), "");
}

}  // namespace
}  // namespace sl::host
