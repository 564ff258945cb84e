// --from as a starting point ("this one, but with 5 line sets / another seed / A4"), and the
// user's seed kept apart from the run seed in the record and in what the tool prints.
#include <gtest/gtest.h>

#include <regex>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

ToolResult run(const ScratchFolder& folder, std::vector<std::string> args) {
    args.insert(args.begin(), "generate");
    const ToolResult result = runTool(folder, args);
    EXPECT_EQ(result.status, 0) << result.err;
    return result;
}

std::string afterColon(const std::string& line) { return line.substr(line.find(':')); }

// --from FILE with changes starts from the record and the document FILE keeps: it draws what
// a run that starts from that record (--params) with those changes draws.
struct ChangeCase {
    const char* name;
    std::vector<std::string> original;  // the command that made a.svg
    std::vector<std::string> changes;   // added to --from a.svg
    std::vector<std::string> direct;    // with --params of a.svg's record, the same run
};

class FromWithChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FromWithChanges, StartsFromTheRecordedRecordAndDocument) {
    const ChangeCase& c = GetParam();
    ScratchFolder folder;
    std::vector<std::string> original = c.original;
    original.insert(original.end(), {"-o", "a.svg", "--save-params", "a.bin"});
    run(folder, original);

    std::vector<std::string> changed{"--from",   "a.svg",         "-o",
                                     "from.svg", "--save-params", "from.bin"};
    changed.insert(changed.end(), c.changes.begin(), c.changes.end());
    const ToolResult fromRun = run(folder, changed);

    std::vector<std::string> direct{"--params",   "a.bin",         "-o",
                                    "direct.svg", "--save-params", "direct.bin"};
    direct.insert(direct.end(), c.direct.begin(), c.direct.end());
    const ToolResult directRun = run(folder, direct);

    EXPECT_EQ(svgArt(folder.read("from.svg")), svgArt(folder.read("direct.svg")));
    EXPECT_EQ(folder.read("from.bin"), folder.read("direct.bin"));
    EXPECT_EQ(afterColon(fromRun.out), afterColon(directRun.out));
    EXPECT_NE(svgArt(folder.read("from.svg")), svgArt(folder.read("a.svg")));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FromWithChanges,
    ::testing::Values(
        ChangeCase{"FewerLineSets",
                   {"--seed", "3"},
                   {"--set", "lineSets=5"},
                   {"--seed", "3", "--set", "lineSets=5"}},
        // The recorded user's seed unless another is given.
        ChangeCase{
            "AnotherSeed", {"--seed", "3", "--preset", "Wavy"}, {"--seed", "9"}, {"--seed", "9"}},
        ChangeCase{
            "AnotherPage", {"--seed", "3"}, {"--page", "A4"}, {"--seed", "3", "--page", "A4"}},
        ChangeCase{"APreset",
                   {"--seed", "3", "--set", "lineSets=40"},
                   {"--preset", "Confetti"},
                   {"--seed", "3", "--preset", "Confetti"}},
        // Recorded without the dialog, changed without it.
        ChangeCase{"WithoutTheDialog",
                   {"--seed", "3", "--no-dialog", "--set", "lineSets=12"},
                   {"--set", "lineSets=20"},
                   {"--seed", "3", "--no-dialog", "--set", "lineSets=20"}},
        ChangeCase{"ATumble", {"--seed", "4"}, {"--tumble"}, {"--seed", "4", "--tumble"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Art drawn after more previews than the first came from a later run seed; the record keeps
// both, and --from prints the user's seed with the run seed beside it, as the first run did.
TEST(Seeds, TheUsersSeedAndTheRunSeedAreKeptApart) {
    ScratchFolder folder;
    const ToolResult first = run(folder, {"--seed", "3", "--shuffle", "-o", "a.svg"});
    EXPECT_EQ(first.out,
              "a.svg: 30 line sets, 90 objects, colours rgb, seed 3, run seed "
              "3984711379\n");
    const std::string svg = folder.read("a.svg");
    EXPECT_NE(svg.find("<stormlace:run version=\"2\" seed=\"3\" run-seed=\"3984711379\""),
              std::string::npos);
    const ToolResult again = run(folder, {"--from", "a.svg", "-o", "b.svg"});
    EXPECT_EQ(again.out, "b.svg" + afterColon(first.out));
    EXPECT_EQ(folder.read("b.svg"), svg);
    // Without a second preview the two are one: only the seed is printed.
    EXPECT_EQ(run(folder, {"--seed", "3", "-o", "c.svg"}).out,
              "c.svg: 30 line sets, 90 objects, colours rgb, seed 3\n");
}

// A file written before the user's seed was kept holds the run seed alone, as "seed": it still
// draws again exactly, and the tool says it knows only the run seed.
TEST(Seeds, AFileWithTheOlderRecordStillDrawsAgain) {
    ScratchFolder folder;
    run(folder, {"--seed", "3", "--shuffle", "-o", "a.svg"});
    std::string old = folder.read("a.svg");
    old = std::regex_replace(old, std::regex("<stormlace:run version=\"2\" seed=\"3\" run-seed="),
                             "<stormlace:run seed=");
    old =
        std::regex_replace(old, std::regex("<stormlace:settings>[^<]*</stormlace:settings>\n"), "");
    ASSERT_EQ(old.find("run-seed"), std::string::npos);
    folder.write("old.svg", old);
    const ToolResult again = run(folder, {"--from", "old.svg", "-o", "b.svg"});
    EXPECT_EQ(again.out, "b.svg: 30 line sets, 90 objects, colours rgb, run seed 3984711379\n");
    EXPECT_EQ(svgArt(folder.read("b.svg")), svgArt(folder.read("a.svg")));
    // Changed, its run seed stands in for the seed it does not know.
    const ToolResult changed =
        run(folder, {"--from", "old.svg", "--set", "lineSets=5", "-o", "c.svg"});
    EXPECT_NE(changed.out.find(", seed 3984711379, run seed "), std::string::npos) << changed.out;
}

}  // namespace
}  // namespace stormlace::cli_test
