/*
 * Checks that a group of output files changes together. Each test works in its own temporary
 * directory and reads targets back through contentOf. Staging puts new bytes beside the targets
 * under remembered temporaries, commit moves them into place, and leaving the scope without a
 * commit drops them. A last test checks that fileKey gives one key to different spellings of a
 * path.
 */
#include "platform/staged_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/temporary_files.h"
#include "support/temp_dir.h"

namespace sl::host {
namespace {

// A failed read becomes a marker text, so a comparison fails with a readable value instead of
// needing an assertion here.
std::string contentOf(const std::string& path) {
    auto read = readWholeFile(path, test::kOwnFileCap);
    return read ? read.value() : "(unreadable)";
}

TEST(StagedFiles, NothingIsInPlaceBeforeCommitAndAllIsAfter) {
    test::TempDir dir;
    ASSERT_TRUE(writeFileAtomically(dir.file("a.svg"), "old a").ok());
    {
        StagedFiles files;
        ASSERT_TRUE(files.stage(dir.file("a.svg"), "new a").ok());
        ASSERT_TRUE(files.stage(dir.file("b.json"), "new b").ok());
        EXPECT_EQ(contentOf(dir.file("a.svg")), "old a");
        EXPECT_FALSE(std::filesystem::exists(dir.file("b.json")));
        EXPECT_EQ(rememberedTemporaries(), 2u);  // removed should a signal end the process
        ASSERT_TRUE(files.commit().ok());
    }
    EXPECT_EQ(rememberedTemporaries(), 0u);
    EXPECT_EQ(contentOf(dir.file("a.svg")), "new a");
    EXPECT_EQ(contentOf(dir.file("b.json")), "new b");
    // The exact listing also proves that no temporary stayed behind under another name.
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"a.svg", "b.json"}));
}

TEST(StagedFiles, AFailedStageLeavesEveryTargetUntouched) {
    test::TempDir dir;
    ASSERT_TRUE(writeFileAtomically(dir.file("a.svg"), "old a").ok());
    {
        StagedFiles files;
        ASSERT_TRUE(files.stage(dir.file("a.svg"), "new a").ok());
        // The parent directory does not exist, so this stage fails after a.svg was already staged.
        const Status missing = files.stage(dir.file("no/such/b.json"), "b");
        ASSERT_FALSE(missing.ok());
        EXPECT_NE(missing.error().find("cannot write " + dir.file("no/such/b.json") + ": "),
                  std::string::npos)
            << missing.error();
        // The run gives up here: the staged files go with it.
    }
    EXPECT_EQ(rememberedTemporaries(), 0u);
    EXPECT_EQ(contentOf(dir.file("a.svg")), "old a");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"a.svg"});
}

TEST(StagedFiles, KeysAgreeForSpellingsOfOneFile) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    // Neither file exists yet, so the keys must agree without one; the later check repeats it with
    // x.svg present.
    EXPECT_EQ(fileKey(dir.file("x.svg")), fileKey(dir.file("sub/../x.svg")));
    EXPECT_NE(fileKey(dir.file("x.svg")), fileKey(dir.file("y.svg")));
    ASSERT_TRUE(writeFileAtomically(dir.file("x.svg"), "x").ok());
    EXPECT_EQ(fileKey(dir.file("x.svg")), fileKey(dir.file("./x.svg")));
}

}  // namespace
}  // namespace sl::host
