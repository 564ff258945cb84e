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

// The summary line without what it says last about the seed ("(the recorded random numbers
// kept)"), which only --from says.
std::string withoutSeedNote(const std::string& line) {
    const size_t note = line.rfind(" (");
    return note == std::string::npos ? line : line.substr(0, note) + "\n";
}

// --from FILE with changes starts from the record and the document FILE keeps, and from its
// random numbers unless a seed is given: it draws what a run that starts from that record
// (--params) with those changes and the recorded run seed draws.
struct ChangeCase {
    const char* name;
    std::vector<std::string> original;  // the command that made a.svg
    std::vector<std::string> changes;   // added to --from a.svg
    std::vector<std::string> direct;    // with --params of a.svg's record, the same run
    std::string seedNote;               // what the summary says of the seed
    bool sameArt = true;  // false: the same record, but the art keeps a.svg's numbers
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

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

    EXPECT_EQ(svgArt(folder.read("from.svg")) == svgArt(folder.read("direct.svg")), c.sameArt);
    EXPECT_EQ(folder.read("from.bin"), folder.read("direct.bin"));
    if (c.sameArt) {
        EXPECT_EQ(withoutSeedNote(afterColon(fromRun.out)), afterColon(directRun.out));
    }
    EXPECT_NE(fromRun.out.find(" (" + c.seedNote + ")\n"), std::string::npos) << fromRun.out;
    EXPECT_NE(svgArt(folder.read("from.svg")), svgArt(folder.read("a.svg")));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FromWithChanges,
    ::testing::Values(
        // A changed field changes the picture by that field alone: the first line sets are
        // the recorded ones, as a record changed before one Go draws them.
        ChangeCase{"FewerLineSets",
                   {"--seed", "3"},
                   {"--set", "lineSets=5"},
                   {"--seed", "3", "--no-dialog", "--set", "lineSets=5"},
                   "the recorded random numbers kept"},
        // A given seed draws from that seed.
        ChangeCase{"AnotherSeed",
                   {"--seed", "3", "--preset", "Wavy"},
                   {"--seed", "9"},
                   {"--seed", "9"},
                   "a new seed, not the recorded one"},
        ChangeCase{"AnotherPage",
                   {"--seed", "3"},
                   {"--page", "A4"},
                   {"--seed", "3", "--page", "A4"},
                   "the recorded random numbers kept"},
        // The art came from the second run seed of seed 3, which the preset's run has too.
        ChangeCase{"APreset",
                   {"--seed", "3", "--set", "lineSets=40"},
                   {"--preset", "Confetti"},
                   {"--seed", "3", "--preset", "Confetti"},
                   "the recorded random numbers kept"},
        // Recorded without the dialog, changed without it.
        ChangeCase{"WithoutTheDialog",
                   {"--seed", "3", "--no-dialog", "--set", "lineSets=12"},
                   {"--set", "lineSets=20"},
                   {"--seed", "3", "--no-dialog", "--set", "lineSets=20"},
                   "the recorded random numbers kept"},
        // The tumble's own draws are those of seed 4's, so it sets the same record; the art
        // is then drawn from the recorded numbers, not from the next run seed.
        ChangeCase{"ATumble",
                   {"--seed", "4"},
                   {"--tumble"},
                   {"--seed", "4", "--tumble"},
                   "the recorded random numbers kept",
                   false},
        // A shuffle asks for new numbers: they follow on from the recorded run seed.
        ChangeCase{"AShuffle",
                   {"--seed", "4"},
                   {"--shuffle"},
                   {"--seed", "4", "--shuffle"},
                   "starting from the recorded run seed"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The issue a designer meets: a chosen picture (its art from a later run seed than the
// user's) in other colours is the same picture, as the command typed again with them draws.
TEST(Seeds, AChosenPictureInOtherColoursIsThatPicture) {
    ScratchFolder folder;
    run(folder, {"--seed", "3", "--preset", "Wavy", "-o", "a.svg"});
    for (const std::vector<std::string>& colours :
         {std::vector<std::string>{"--color-model", "cmyk"},
          std::vector<std::string>{"--fill", "#ff0000", "--stroke", "gray:0.5"}}) {
        std::vector<std::string> from{"--from", "a.svg", "-o", "b.svg"};
        from.insert(from.end(), colours.begin(), colours.end());
        const ToolResult changed = run(folder, from);
        std::vector<std::string> typed{"--seed", "3", "--preset", "Wavy", "-o", "c.svg"};
        typed.insert(typed.end(), colours.begin(), colours.end());
        run(folder, typed);
        EXPECT_EQ(svgArt(folder.read("b.svg")), svgArt(folder.read("c.svg"))) << colours[0];
        const std::vector<SvgPath> before = svgPaths(folder.read("a.svg"));
        const std::vector<SvgPath> after = svgPaths(folder.read("b.svg"));
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].anchors, after[i].anchors);
        EXPECT_NE(changed.out.find(", seed 3, run seed 3984711379 (the recorded random numbers "
                                   "kept)\n"),
                  std::string::npos)
            << changed.out;
    }
}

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
    // Changed, it keeps the run seed's numbers.
    const ToolResult changed =
        run(folder, {"--from", "old.svg", "--set", "lineSets=5", "-o", "c.svg"});
    EXPECT_NE(changed.out.find(", run seed 3984711379 (the recorded random numbers kept)\n"),
              std::string::npos)
        << changed.out;
}

// Every export that carries a record draws again from it: a PNG keeps it in a text chunk, a
// PDF in its XMP packet, as an SVG does in its metadata.
TEST(FromEveryExport, PngAndPdfDrawTheRecordedRunAgain) {
    ScratchFolder folder;
    const std::vector<std::string> made{"--seed", "3", "--preset", "Wavy", "--color-model", "cmyk"};
    std::vector<std::string> kinds{"svg"};
    if (STORMLACE_TOOL_WRITES_PNG) kinds.push_back("png");
    if (STORMLACE_TOOL_WRITES_PDF) kinds.push_back("pdf");
    for (const std::string& kind : kinds) {
        std::vector<std::string> args = made;
        args.insert(args.end(), {"-o", "a." + kind});
        run(folder, args);
    }
    for (const std::string& kind : kinds) {
        const ToolResult again = run(folder, {"--from", "a." + kind, "-o", kind + ".svg"});
        EXPECT_EQ(folder.read(kind + ".svg"), folder.read("a.svg")) << kind;
        EXPECT_EQ(afterColon(again.out),
                  ": 70 line sets, 210 objects, colours cmyk, seed 3, run seed 3984711379\n");
        // ... and changed, it keeps the picture.
        run(folder, {"--from", "a." + kind, "--set", "lineSets=20", "-o", kind + "-20.svg"});
        EXPECT_EQ(svgArt(folder.read(kind + "-20.svg")), svgArt(folder.read("svg-20.svg"))) << kind;
    }
}

// An exported SVG as an editor may write it again (its namespace under another prefix, its
// attributes in single quotes, a comment naming the record's tag) holds the same run: the
// parser reads it where the tool has one, the scanner elsewhere.
TEST(FromEveryExport, AnSvgWrittenAgainByAnEditorDrawsTheSameRun) {
    ScratchFolder folder;
    const std::string fixtures = STORMLACE_RUN_RECORD_FIXTURES;
    const ToolResult written =
        run(folder, {"--from", fixtures + "/as-written.svg", "-o", "written.svg"});
    EXPECT_EQ(afterColon(written.out),
              ": 1 line sets, 3 objects, colours rgb, seed 3, run seed 3984711379\n");
    for (const char* name :
         {"renamed-prefix.svg", "single-quoted.svg", "comment-naming-the-tag.svg"}) {
        const ToolResult again = run(folder, {"--from", fixtures + "/" + name, "-o", "again.svg"});
        EXPECT_EQ(afterColon(again.out), afterColon(written.out)) << name;
        EXPECT_EQ(folder.read("again.svg"), folder.read("written.svg")) << name;
    }
}

TEST(FromEveryExport, FilesWithoutARecordSayWhatTheyAre) {
    ScratchFolder folder;
    folder.write("plain.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    folder.write("packed.svg.gz", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8));
    folder.write("photo.jpg", "\xff\xd8\xff\xe0 JFIF");
    struct Case {
        std::string file, message;
    };
    std::vector<Case> cases{
        {"plain.svg",
         "plain.svg: no Stormlace run record in this SVG (only files exported by stormlace have "
         "one)"},
        {"packed.svg.gz",
         "packed.svg.gz: this is gzip-compressed data; a run record is kept by the SVG, PNG and "
         "PDF files stormlace exports"},
        {"photo.jpg", "photo.jpg: this is a JPEG image; a run record is kept by"}};
    if (STORMLACE_TOOL_WRITES_PNG) {
        // A contact sheet holds many runs and records none.
        ASSERT_EQ(runTool(folder, {"sheet", "--seeds", "1..2", "-o", "sheet.png"}).status, 0);
        cases.push_back({"sheet.png", "sheet.png: no Stormlace run record in this PNG"});
        // A PNG cut short before its image data.
        run(folder, {"--seed", "3", "-o", "art.png"});
        folder.write("cut.png", folder.read("art.png").substr(0, 60));
        cases.push_back({"cut.png", "cut.png: a damaged PNG: it ends before its image data"});
    }
    for (const Case& c : cases) {
        const ToolResult refused = runTool(folder, {"generate", "--from", c.file, "-o", "out.svg"});
        EXPECT_EQ(refused.status, 1) << c.file;
        ASSERT_EQ(refused.errLines().size(), 1u) << refused.err;
        EXPECT_EQ(refused.err.rfind("stormlace: --from " + c.message, 0), 0u) << refused.err;
        EXPECT_FALSE(folder.exists("out.svg"));
    }
}

}  // namespace
}  // namespace stormlace::cli_test
