// The built stormlace-studio launched as a person or a script launches it: its command line
// (which Qt also reads) and where its random numbers start.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "core/random_source.h"
#include "formats/run_record.h"
#include "support/child_process.h"
#include "support/tool_process.h"

namespace sl::studio::test {
namespace {

using stormlace::cli_test::ChildSetup;
using stormlace::cli_test::runChild;
using stormlace::cli_test::ScratchFolder;

struct Launch {
    int status = -1;
    std::string err;
};

Launch launchStudio(const ScratchFolder& folder, const std::vector<std::string>& args) {
    std::vector<std::string> argv{STORMLACE_STUDIO_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildSetup setup;
    setup.environment = {{"QT_QPA_PLATFORM", "offscreen"},
                         {"XDG_CONFIG_HOME", folder.configFolder()}};
    // Beside the folder, named after it, so that the folder holds only what the app wrote.
    const std::string out = folder.path() + ".out";
    const std::string err = folder.path() + ".err";
    std::string error;
    Launch launch;
    launch.status = runChild(argv, folder.path(), out, err, setup, error);
    EXPECT_NE(launch.status, -2) << error;
    std::FILE* file = std::fopen(err.c_str(), "rb");
    if (file) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) launch.err.append(buffer, got);
        std::fclose(file);
    }
    std::remove(out.c_str());
    std::remove(err.c_str());
    return launch;
}

// The run seed an exported SVG records.
uint32_t recordedRunSeed(const ScratchFolder& folder, const std::string& name) {
    auto run = host::readSvgRunRecord(folder.file(name));
    EXPECT_TRUE(run.ok()) << run.error();
    return run.ok() ? run.value().runSeed : 0;
}

TEST(StudioLaunch, PluginWithASpaceBeforeItsFileIsOursNotQts) {
    ScratchFolder folder;
    // Both spellings load the file given: a missing one fails the run, naming it.
    const std::vector<std::vector<std::string>> spellings = {
        {"--plugin", "/nowhere/missing-plugin.so", "--export", "out.svg"},
        {"--plugin=/nowhere/missing-plugin.so", "--export", "out.svg"},
    };
    for (const std::vector<std::string>& args : spellings) {
        SCOPED_TRACE(args.front());
        const Launch launch = launchStudio(folder, args);
        EXPECT_EQ(launch.status, 1);
        EXPECT_NE(launch.err.find("/nowhere/missing-plugin.so"), std::string::npos) << launch.err;
        EXPECT_FALSE(folder.exists("out.svg"));
    }
    // And the real one, with a space, runs and exports.
    const Launch launch = launchStudio(
        folder, {"--plugin", STORMLACE_PLUGIN_PATH, "--run", "--export", "art.svg"});
    EXPECT_EQ(launch.status, 0) << launch.err;
    EXPECT_TRUE(folder.exists("art.svg"));
}

TEST(StudioLaunch, EveryLaunchDrawsFromANewSeedUnlessOneIsGiven) {
    ScratchFolder folder;
    auto run = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--plugin", STORMLACE_PLUGIN_PATH};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"--run", "--export", name});
        const Launch launch = launchStudio(folder, args);
        EXPECT_EQ(launch.status, 0) << launch.err;
        return recordedRunSeed(folder, name);
    };
    const uint32_t first = run("first.svg", {});
    const uint32_t second = run("second.svg", {});
    EXPECT_NE(first, second);
    EXPECT_NE(first, host::RandomSource::defaultSeed);
    const uint32_t seeded = run("seeded.svg", {"--seed", "77"});
    EXPECT_EQ(run("again.svg", {"--seed=77"}), seeded);
    EXPECT_EQ(folder.read("seeded.svg"), folder.read("again.svg"));

    const Launch bad = launchStudio(folder, {"--seed", "seven", "--export", "bad.svg"});
    EXPECT_EQ(bad.status, 1);
    // Qt may say something of its own first (a missing runtime folder); ours is the last line.
    const std::string line =
        "stormlace-studio: --seed: expected a whole number 0 .. 4294967295, got 'seven'\n";
    EXPECT_TRUE(bad.err.size() >= line.size() &&
                bad.err.compare(bad.err.size() - line.size(), line.size(), line) == 0)
        << bad.err;
    EXPECT_FALSE(folder.exists("bad.svg"));
}

TEST(StudioCommandLine, ValuesOfOurOptionsAreJoinedSoQtLeavesThem) {
    struct Case {
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        {{"studio", "--plugin", "p.so", "doc.json"}, {"studio", "--plugin=p.so", "doc.json"}},
        {{"studio", "--seed", "5", "--export", "a.svg", "--run"},
         {"studio", "--seed=5", "--export=a.svg", "--run"}},
        {{"studio", "--plugin=p.so"}, {"studio", "--plugin=p.so"}},
        {{"studio", "--plugin"}, {"studio", "--plugin"}},  // no value: the parser says so
        {{"studio", "--", "--plugin", "x"}, {"studio", "--", "--plugin", "x"}},
        {{"--plugin", "x"}, {"--plugin", "x"}},  // the program's own name is never an option
    };
    for (const Case& c : cases) EXPECT_EQ(joinOptionValues(c.in), c.out);
    EXPECT_EQ(parseSeedText("4294967295"), 4294967295u);
    EXPECT_EQ(parseSeedText("4294967296"), std::nullopt);
    EXPECT_EQ(parseSeedText("-1"), std::nullopt);
    EXPECT_EQ(parseSeedText("12a"), std::nullopt);
    EXPECT_EQ(parseSeedText(""), std::nullopt);
}

}  // namespace
}  // namespace sl::studio::test
