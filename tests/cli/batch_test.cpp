// Batches over seeds (--seeds): each file exactly what --seed N alone writes, named by the
// output pattern, the summaries in seed order, and a seed that fails named while the files of
// the others are complete.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/tool_process.h"
#include "support/web_skips.h"

namespace stormlace::cli_test {
namespace {

// Holds a batch against runs of the same seeds alone: the batch writes to one folder, the single
// runs to another under the same file names, and the contents must be equal. Summaries and error
// lines are checked for their order as well as their words. Command lines refused outright come
// from a table, where each BadBatch row gives the options and the expected message and
// BatchRefused runs it in a new folder. The tests that draw are skipped under WebAssembly; the
// refusals are not.
TEST(Batch, EachFileIsWhatItsSeedAloneWrites) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("a batch runs its seeds in worker processes, which it cannot start");
    ScratchFolder batch, single;
    const std::vector<std::string> options{"--preset", "Confetti", "--set", "lineSets=50"};
    std::vector<std::string> args{"generate", "--seeds", "1..5,9", "-o", "art-{seed}.svg"};
    args.insert(args.end(), options.begin(), options.end());
    const ToolResult run = runTool(batch, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no progress bar when standard error is no terminal";
    const std::vector<std::string> seeds{"1", "2", "3", "4", "5", "9"};
    std::vector<std::string> expectedLines, files;
    for (const std::string& seed : seeds) {
        // The same name in a second folder gives both runs matching file names and leaves the
        // batch's file in place for the comparison.
        std::vector<std::string> alone{"generate", "--seed", seed, "-o", "art-" + seed + ".svg"};
        alone.insert(alone.end(), options.begin(), options.end());
        const ToolResult one = runTool(single, alone);
        ASSERT_EQ(one.status, 0) << one.err;
        expectedLines.push_back(one.outLines().at(0));
        files.push_back("art-" + seed + ".svg");
        EXPECT_EQ(batch.read(files.back()), single.read(files.back())) << "seed " << seed;
    }
    EXPECT_EQ(run.outLines(), expectedLines);  // in the order of the seeds
    // The folder is compared with a list in text order, which parts from seed order once the
    // digits differ in number: art-10.svg sorts before art-2.svg. Sort only after the loop, which
    // relies on files.back() being the current seed's file.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(batch.entries(), files);
}

TEST(Batch, ThePatternNamesThePresetToo) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("a batch runs its seeds in worker processes, which it cannot start");
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"generate", "--seeds", "3,4", "--preset", "Color Tile",
                                            "-o", "{preset}-{seed}.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The blank in the preset's name comes out as a hyphen, so "Color Tile" with seed 3 gives
    // Color-Tile-3.json.
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{"Color-Tile-3.json", "Color-Tile-4.json"}));
}

// Seeds 18, 20, 21 and 23 tumble a line colour mode that takes a colour amount; 19 and 22 do
// not, so typing the amount is refused for them.
TEST(Batch, ASeedThatFailsIsNamedAndTheOthersAreComplete) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("a batch runs its seeds in worker processes, which it cannot start");
    ScratchFolder folder, single;
    // The range includes both ends, so 18..23 is six seeds: four that draw and two that are
    // refused.
    const ToolResult run = runTool(folder, {"generate", "--seeds", "18..23", "--tumble", "--set",
                                            "lineColorSpan=3", "-o", "art-{seed}.svg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{"art-18.svg", "art-20.svg", "art-21.svg", "art-23.svg"}));
    for (const char* seed : {"18", "20", "21", "23"}) {
        const std::string file = std::string("art-") + seed + ".svg";
        ASSERT_EQ(runTool(single, {"generate", "--seed", seed, "--tumble", "--set",
                                   "lineColorSpan=3", "-o", file})
                      .status,
                  0);
        EXPECT_EQ(folder.read(file), single.read(file)) << seed;
    }
    const std::vector<std::string> errors = run.errLines();
    // One line for each failed seed, in seed order, then the tally. The count is asserted because
    // the checks below index up to errors[2].
    ASSERT_EQ(errors.size(), 3u) << run.err;
    // rfind with position 0 can match only at the very start, so this asks whether the line begins
    // with the text. The modes listed after it are left open, and a change to that list does not
    // break the test.
    EXPECT_EQ(errors[0].rfind("stormlace: seed 19: --set lineColorSpan=3: item 16 "
                              "(lineColorSpan) is disabled, enabled only when lineColorMode is ",
                              0),
              0u)
        << errors[0];
    EXPECT_EQ(errors[1].rfind("stormlace: seed 22: --set lineColorSpan=3: item 16", 0), 0u);
    EXPECT_EQ(errors[2],
              "stormlace: 2 of 6 seeds failed (19, 22); the files of the others are complete");
    // A failed seed gets no summary line: 6 seeds less 2 failures leaves 4.
    EXPECT_EQ(run.outLines().size(), 4u);
}

struct BadBatch {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<std::string> args;  // after "generate"
    std::string message;
};

// GoogleTest finds this by argument type and prints the case's name in its messages; without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadBatch& c, std::ostream* out) { *out << c.name; }

class BatchRefused : public ::testing::TestWithParam<BadBatch> {};

TEST_P(BatchRefused, BeforeAnythingIsDrawn) {
    ScratchFolder folder;
    std::vector<std::string> args{"generate"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    expectRefused(runTool(folder, args), folder, GetParam().message);
}

// The hint that ends complaints about the --seeds value itself; rows that fault the output or a
// clash of options go without it. It is a std::string so that a literal can be joined to it with
// +, which two literals do not allow.
const std::string kSeedWords = " (give seeds as FIRST..LAST or a list, e.g. 1..24 or 1,5,9)";

// In RepeatedSeed the range 1..3 already holds 2, so the later 2 is the duplicate, though neither
// item is wrong alone. EmptyItem fails on the nothing between its two commas, shown as ''.
// AnUnwritableFile expects the pattern filled in with the first seed, hence a-1.svg in its
// message.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BatchRefused,
    ::testing::Values(
        BadBatch{"ReversedRange",
                 {"--seeds", "9..2", "-o", "a-{seed}.svg"},
                 "--seeds 9..2: the range 9..2 runs backwards" + kSeedWords},
        BadBatch{"EmptyList",
                 {"--seeds", "", "-o", "a-{seed}.svg"},
                 "--seeds '': no seeds" + kSeedWords},
        BadBatch{"EmptyItem",
                 {"--seeds", "1,,3", "-o", "a-{seed}.svg"},
                 "--seeds 1,,3: '' is not a seed from 0 to 4294967295" + kSeedWords},
        BadBatch{"RepeatedSeed",
                 {"--seeds", "1..3,2", "-o", "a-{seed}.svg"},
                 "--seeds 1..3,2: seed 2 comes twice" + kSeedWords},
        BadBatch{"PatternWithoutSeed",
                 {"--seeds", "1..3", "-o", "art.svg"},
                 "-o art.svg: the output pattern needs {seed} to name the files of several "
                 "seeds, e.g. -o art-{seed}.svg"},
        BadBatch{"WithSeed",
                 {"--seeds", "1..3", "--seed", "4", "-o", "a-{seed}.svg"},
                 "--seeds gives each run its seed; it cannot be combined with --seed"},
        BadBatch{"ToStandardOutput",
                 {"--seeds", "1..3", "-o", "-"},
                 "-o -: a batch of --seeds writes files, not standard output"},
        BadBatch{"AnUnwritableFile",
                 {"--seeds", "1,2", "-o", "missing/a-{seed}.svg"},
                 "-o missing/a-1.svg: the folder missing does not exist"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace stormlace::cli_test
