// The PDF writer, the SVG reader and the raster painting are modules the tool opens only when
// a run needs them: a run that writes SVG or JSON works without them, and one that needs a
// missing module fails with one line naming it, writing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/child_process.h"
#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

struct ModulelessRun {
    int status = -1;
    std::string err;
};

// The tool run in `folder` with its modules looked for in an empty folder.
ModulelessRun withoutModules(const ScratchFolder& folder, const std::vector<std::string>& args) {
    std::vector<std::string> argv{STORMLACE_TOOL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildSetup setup;
    setup.environment = {{"XDG_CONFIG_HOME", folder.configFolder()},
                         {"STORMLACE_TOOL_MODULES", folder.configFolder()}};
    const std::string out = folder.path() + ".out", err = folder.path() + ".err";
    std::string error;
    ModulelessRun run;
    run.status = runChild(argv, folder.path(), out, err, setup, error);
    EXPECT_NE(run.status, -2) << error;
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    run.err = text.str();
    return run;
}

TEST(ToolModules, OnlyTheRunsThatNeedOneOpenIt) {
    ScratchFolder folder;
    for (const char* output : {"art.svg", "art.json"}) {
        const ModulelessRun run = withoutModules(folder, {"generate", "--seed", "3", "-o", output});
        EXPECT_EQ(run.status, 0) << output << ": " << run.err;
        EXPECT_TRUE(folder.exists(output)) << output;
    }
    struct Needing {
        std::vector<std::string> args;
        std::string output, module, file;
    };
    const std::vector<Needing> needing{
        {{"generate", "--seed", "3", "-o", "art.pdf"}, "art.pdf", "PDF writer",
         "libstormlace_pdf_writer.so"},
        {{"generate", "--seed", "3", "-o", "art.png"}, "art.png", "raster painting",
         "libstormlace_raster.so"},
        {{"sheet", "--seeds", "1..2", "-o", "sheet.pdf"}, "sheet.pdf", "raster painting",
         "libstormlace_raster.so"},
        {{"generate", "--input", "art.svg", "-o", "again.svg"}, "again.svg", "SVG reader",
         "libstormlace_svg_reader.so"}};
    for (const Needing& run : needing) {
        const ModulelessRun failed = withoutModules(folder, run.args);
        EXPECT_EQ(failed.status, 2) << run.output;
        EXPECT_EQ(failed.err.rfind("stormlace: cannot load the " + run.module + " (" +
                                       folder.configFolder() + "/" + run.file + "): ",
                                   0),
                  0u)
            << failed.err;
        EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
        EXPECT_FALSE(folder.exists(run.output));
        // With its modules the same run works.
        EXPECT_EQ(runTool(folder, run.args).status, 0) << run.output;
        EXPECT_TRUE(folder.exists(run.output)) << run.output;
    }
}

}  // namespace
}  // namespace stormlace::cli_test
