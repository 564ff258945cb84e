/*
 * Checks that a file is written whole or not at all, using real files in a temporary folder made
 * anew for each test. Successful writes are read back and must leave only the target behind, with
 * the permissions of an ordinary new file. Failed ones must give a reason and leave the folder as
 * it was. The reader is also tried on paths that hold no file.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "support/temp_dir.h"

namespace sl::host {
namespace {

// The mode a newly created file gets: 0666 less the umask, not the temporary's 0600.
// WebAssembly's C library has no umask of its own (the writer takes the usual 022); Windows
// shows every writable file as 0666.
std::filesystem::perms newFileMode() {
#if defined(_WIN32)
    return static_cast<std::filesystem::perms>(0666);
#elif defined(__EMSCRIPTEN__)
    return static_cast<std::filesystem::perms>(0644);
#else
    // The umask can only be read by setting it, so it is cleared here and put back at once. With a
    // mask of 022 the result is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<std::filesystem::perms>(0666 & ~mask);
#endif
}

TEST(AtomicFile, WritesAndReplacesWithoutLeftovers) {
    test::TempDir dir;
    const std::string path = dir.file("out.svg");
    ASSERT_TRUE(writeFileAtomically(path, "first").ok());
    // The explicit length of 12 keeps the zero byte and what follows it; a plain literal would end
    // at "second".
    ASSERT_TRUE(writeFileAtomically(path, std::string("second\0bytes", 12)).ok());
    auto read = readWholeFile(path, test::kOwnFileCap);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), std::string("second\0bytes", 12));
    // The exact set of names also proves that no temporary file remains.
    EXPECT_EQ(dir.entries(), std::set<std::string>{"out.svg"});
    EXPECT_EQ(std::filesystem::status(path).permissions(), newFileMode());
}

// The writer does not create missing folders, and the error carries both the path and the system's
// reason.
TEST(AtomicFile, MissingFolderFailsAndCreatesNothing) {
    test::TempDir dir;
    const std::string path = dir.file("no/such/folder/out.png");
    const Status status = writeFileAtomically(path, "data");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("cannot write " + path), std::string::npos) << status.error();
    EXPECT_NE(status.error().find("No such file"), std::string::npos) << status.error();
    EXPECT_TRUE(dir.entries().empty());
}

TEST(AtomicFile, FailedRenameLeavesNoPartialFile) {
    test::TempDir dir;
    // The target is a non-empty folder: the data is written, but cannot take its place.
    std::filesystem::create_directory(dir.file("taken"));
    // The inner file keeps the folder from being empty, so it cannot simply be replaced, and it
    // serves to show that its contents survive the failure.
    ASSERT_TRUE(writeFileAtomically(dir.file("taken/inner"), "keep").ok());
    const Status status = writeFileAtomically(dir.file("taken"), "new content");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("cannot write " + dir.file("taken")), std::string::npos);
    // A temporary left beside the target would appear here as a second name.
    EXPECT_EQ(dir.entries(), std::set<std::string>{"taken"});
    EXPECT_EQ(readWholeFile(dir.file("taken/inner"), test::kOwnFileCap).value(), "keep");
}

// An empty path and one ending in a separator name no file to write.
TEST(AtomicFile, NamesWithoutAFileAreRefused) {
    EXPECT_FALSE(writeFileAtomically("", "x").ok());
    test::TempDir dir;
    EXPECT_FALSE(writeFileAtomically(dir.path() + "/", "x").ok());
    EXPECT_TRUE(dir.entries().empty());
}

TEST(AtomicFile, ReadingAFolderOrMissingFileFails) {
    test::TempDir dir;
    auto folder = readWholeFile(dir.path(), test::kOwnFileCap);
    ASSERT_FALSE(folder.ok());
    // A folder has to be reported as such, not read as an empty file.
    EXPECT_NE(folder.error().find("folder"), std::string::npos);
    EXPECT_FALSE(readWholeFile(dir.file("absent"), test::kOwnFileCap).ok());
}

}  // namespace
}  // namespace sl::host
