// The bash completion as bash runs it: the script the tool prints is sourced in bash and its
// function called with the words typed so far, as bash does on Tab.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "support/tool_process.h"
#include "support/web_skips.h"

namespace stormlace::cli_test {
namespace {

#if !defined(_WIN32)
// What the completion offers after `words` (the last one the word being completed, as bash
// hands it over: a blank typed as "\ "), one a line in byte order, as bash would insert them.
std::string offered(const ScratchFolder& folder, const std::vector<std::string>& words) {
    std::string line = "COMP_WORDS=('" STORMLACE_TOOL_PATH "'";
    for (const std::string& word : words) line += " '" + word + "'";
    line += "); COMP_CWORD=" + std::to_string(words.size()) +
            "; _stormlace; for w in \"${COMPREPLY[@]}\"; do printf '%s\\n' \"$w\"; done | "
            "LC_ALL=C sort\n";
    const std::string script = folder.file("ask.sh");
    std::ofstream(script) << "export XDG_CONFIG_HOME='" << folder.configFolder() << "'\n"
                          << "source '" << folder.file("completion.bash") << "'\n"
                          << line;
    const std::string answer = folder.file("answer.txt");
    EXPECT_EQ(std::system(("bash '" + script + "' > '" + answer + "'").c_str()), 0);
    return folder.read("answer.txt");
}

TEST(BashCompletion, OffersWhatTheCommandLineTakesQuotedForTheShell) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("the completion script runs the tool by name from bash, and this tool is a node script");
    ScratchFolder folder;
    const ToolResult made = runTool(folder, {"completion", "bash", "-o", "completion.bash"});
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(runTool(folder, {"generate", "--seed", "13", "--tumble", "--save-preset",
                               "Tumbled 13", "-o", "t.svg"})
                  .status,
              0);
    struct Case {
        std::vector<std::string> words;
        std::string offered;
    };
    const Case cases[] = {
        // A preset name with a blank is inserted quoted, so the run that follows finds it.
        {{"generate", "--preset", "Tum"}, "Tumbled\\ 13\n"},
        {{"generate", "--preset", "Conf"}, "Confetti\n"},
        {{"presets", "--delete", "Tu"}, "Tumbled\\ 13\n"},
        // Field names after --set, and the values of a list or a check box after '='
        // (bash hands the '=' over as a word of its own).
        {{"generate", "--set", "shapeK"}, "shapeKind=\n"},
        {{"generate", "--set", "final"}, ""},  // the plug-in's bookkeeping is not offered
        {{"generate", "--set", "shapeKind", "=", "Sq"}, "Squares\n"},
        {{"generate", "--set", "lineColorMode", "=", "Random\\ s"}, "Random\\ swatches\n"},
        {{"generate", "--set", "preview", "="}, "off\non\n"},
        {{"generate", "--set", "lineSets", "=", ""}, ""},  // a number: nothing to offer
        {{"help", "dia"}, "dialog-script\n"},
        {{"help", "gen"}, "generate\n"},
        {{"completion", ""}, "bash\n"},
        {{"gen"}, "generate\n"},
        {{"generate", "--seed"}, "--seed\n--seeds\n"},
        {{"generate", "--backg"}, "--background\n"},
        {{"generate", "--background", "n"}, "none\n"},
    };
    for (const Case& c : cases) {
        std::string typed;
        for (const std::string& word : c.words) typed += word + " ";
        EXPECT_EQ(offered(folder, c.words), c.offered) << typed;
    }
    // What is inserted for the preset is a word the shell reads back as the name.
    const ToolResult chosen = runTool(folder, {"generate", "--preset", "Tumbled 13", "-o", "u.svg"});
    EXPECT_EQ(chosen.status, 0) << chosen.err;
}
#endif

}  // namespace
}  // namespace stormlace::cli_test
