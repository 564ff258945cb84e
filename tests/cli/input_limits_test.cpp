// Every file the tool reads is read through a cap that fits its format: a file, a pipe or a
// device that holds more is refused with exit status 1 and "OPTION FILE: larger than N bytes" as
// soon as the cap is passed, never read to its end (an endless one has none).
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>

#include "support/tool_process.h"
#include "support/web_skips.h"

namespace stormlace::cli_test {
namespace {

struct LimitCase {
    const char* name;
    const char* option;
    const char* file;  // the name the option is given; its extension chooses the reader
    size_t limit;
};

constexpr size_t kMiB = size_t{1} << 20;

// The caps as the tool's users meet them in messages; the readers' own constants are not
// used here so that a changed cap shows up as a changed test.
const LimitCase kCases[] = {
    {"Params", "--params", "record.bin", 228},
    {"JsonInput", "--input", "doc.json", 64 * kMiB},
    {"SvgInput", "--input", "doc.svg", 64 * kMiB},
    {"Swatches", "--swatches", "colours.gpl", 1 * kMiB},
    {"RandomValues", "--random-values", "numbers.txt", 16 * kMiB},
    {"DialogScript", "--dialog-script", "script.json", 4 * kMiB},
    {"From", "--from", "run.svg", 256 * kMiB},
};

void expectRefused(const ToolResult& run, const LimitCase& c) {
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "stormlace: " + std::string(c.option) + " " + std::string(c.file) +
                           ": larger than " + std::to_string(c.limit) + " bytes\n");
}

ToolResult runWith(const ScratchFolder& folder, const LimitCase& c) {
    return runTool(folder, {"generate", "-o", "out.svg", c.option, c.file});
}

#if !defined(_WIN32)  // Windows has no /dev/zero and no FIFOs; the file cases below run there
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.option << ' ' << c.file; }

class InputLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(InputLimit, AnEndlessDeviceIsRefusedAtTheCap) {
    const LimitCase& c = GetParam();
    if (!STORMLACE_TOOL_READS_SVG && std::string(c.option) == "--input" &&
        std::string(c.file).ends_with(".svg"))
        GTEST_SKIP() << "this build of the tool reads no SVG documents (no libxml2)";
    ScratchFolder folder;
    ASSERT_EQ(::symlink("/dev/zero", folder.file(c.file).c_str()), 0) << std::strerror(errno);
    expectRefused(runWith(folder, c), c);
    EXPECT_FALSE(folder.exists("out.svg"));
}

// A pipe that never ends: the tool stops reading at the cap and closes it, which ends the
// writer here with EPIPE. The writer answers every opening of the pipe until the tool has
// exited: the first with an endless stream, any later one with an end at once, so a tool that
// opens the file twice reads an empty second file and says so rather than waiting for a
// writer that never comes.
TEST_P(InputLimit, AnEndlessPipeIsRefusedAtTheCap) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("the pipe's writer is a thread, and there are none");
    const LimitCase& c = GetParam();
    ScratchFolder folder;
    const std::string fifo = folder.file(c.file);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    std::signal(SIGPIPE, SIG_IGN);
    std::atomic<bool> toolExited{false};
    std::atomic<int> openings{0};
    const std::string block(65536, '0');
    std::thread writer([&] {
        while (!toolExited) {
            // A non-blocking open fails with ENXIO until the tool opens its end.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            if (openings++ == 0) {
                ::fcntl(fd, F_SETFL, 0);
                while (::write(fd, block.data(), block.size()) > 0) {}
            }
            ::close(fd);
        }
    });
    const ToolResult run = runWith(folder, c);
    toolExited = true;
    writer.join();
    EXPECT_EQ(openings, 1) << "the tool opened " << c.file << " more than once";
    expectRefused(run, c);
    EXPECT_FALSE(folder.exists("out.svg"));
}

INSTANTIATE_TEST_SUITE_P(Readers, InputLimit, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
#endif

// A regular file one byte over the cap is refused, one at the cap is read as its format says.
TEST(InputLimit, ARecordFileOneByteTooLongIsRefused) {
    ScratchFolder folder;
    folder.write("record.bin", std::string(229, '\0'));
    expectRefused(runWith(folder, kCases[0]), kCases[0]);
}

// A document on standard input has the cap of a document file, and it is said the same way.
TEST(InputLimit, StandardInputOneByteOverTheDocumentCapIsRefused) {
    ScratchFolder folder;
    const ToolResult run = runToolWithInput(folder, {"generate", "-o", "out.svg", "--input", "-"},
                                            std::string(64 * kMiB + 1, ' '));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "stormlace: standard input: larger than " + std::to_string(64 * kMiB) + " bytes\n");
    EXPECT_FALSE(folder.exists("out.svg"));
}

TEST(InputLimit, APaletteAtItsCapIsReadAndOneByteMoreIsRefused) {
    ScratchFolder folder;
    std::string palette = "GIMP Palette\nName: Padded\n#\n255 0 0 Red\n";
    palette.append(kMiB - palette.size() - 1, '#');
    palette += '\n';
    folder.write("colours.gpl", palette);
    const ToolResult fits = runWith(folder, kCases[3]);
    EXPECT_EQ(fits.status, 0) << fits.err;
    folder.write("colours.gpl", palette + "#");
    expectRefused(runWith(folder, kCases[3]), kCases[3]);
}

}  // namespace
}  // namespace stormlace::cli_test
