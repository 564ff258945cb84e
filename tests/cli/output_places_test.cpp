// Where the tool's files land: a regular file is replaced whole and keeps its permissions; a
// symbolic link keeps pointing at its target, which gets the new content; a FIFO, a device or
// standard output is written as it is, never replaced. Two outputs of one run naming one file
// are refused before anything is written; the files of a run land together or not at all, and
// a run ended by SIGINT or SIGTERM leaves no temporary file behind. Every special file here is
// made in the test's own folder.
#include <gtest/gtest.h>

#if !defined(_WIN32)  // FIFOs, device nodes, links and signals are POSIX matters

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/tool_process.h"
#include "support/web_skips.h"

namespace stormlace::cli_test {
namespace {

namespace fs = std::filesystem;

const std::string kSvgStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ";

// Reads a FIFO on a thread of its own while the tool writes it. The FIFO is opened at once
// without waiting for a writer, so that a tool that never writes it cannot hold the test.
class FifoReader {
public:
    explicit FifoReader(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)), thread_([this] { readAll(); }) {}
    ~FifoReader() {
        if (thread_.joinable()) bytes();
    }
    // What came once the tool has ended.
    std::string bytes() {
        stop_ = true;
        thread_.join();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return got_;
    }

private:
    void readAll() {
        char buffer[65536];
        while (fd_ >= 0) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                got_.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (stop_) return;  // the tool has ended: nothing more will come
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int fd_;
    std::atomic<bool> stop_{false};
    std::string got_;
    std::thread thread_;
};

// Whether the process has ended, leaving it to be waited for by whoever started it.
bool ended(long pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid != 0;
}

void makeFifo(const ScratchFolder& folder, const std::string& name) {
    ASSERT_EQ(::mkfifo(folder.file(name).c_str(), 0644), 0) << std::strerror(errno);
}

// A character device node of the folder's own (the system's null or full device), or false
// when there can be none: mknod needs privileges, and a file system mounted nodev (a
// hardened /tmp) makes the node but refuses to open it.
bool makeDevice(const ScratchFolder& folder, const std::string& name, unsigned minor) {
    const std::string path = folder.file(name);
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) return false;
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) {
        ::unlink(path.c_str());
        return false;
    }
    ::close(fd);
    return true;
}

fs::file_type typeOf(const std::string& path) { return fs::symlink_status(path).type(); }

TEST(OutputPlaces, AFifoIsWrittenAndStaysAFifoWithoutFormatOption) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("node's file system shows a WebAssembly program no FIFOs or devices, only files");
    ScratchFolder folder;
    makeFifo(folder, "pipe");
    FifoReader reader(folder.file("pipe"));
    const ToolResult run = runTool(folder, {"generate", "--seed", "5", "-o", "pipe"});
    const std::string bytes = reader.bytes();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(bytes.rfind(kSvgStart, 0), 0u) << bytes.substr(0, 80);
    EXPECT_NE(bytes.find("</svg>"), std::string::npos);
    EXPECT_EQ(typeOf(folder.file("pipe")), fs::file_type::fifo);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"pipe"});
}

TEST(OutputPlaces, ADeviceIsWrittenAndStaysADevice) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("node's file system shows a WebAssembly program no FIFOs or devices, only files");
    ScratchFolder folder;
    if (!makeDevice(folder, "null", 3)) GTEST_SKIP() << "no device can be made here (mknod needs privileges; nodev)";
    const ToolResult run = runTool(folder, {"generate", "-o", "null"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(typeOf(folder.file("null")), fs::file_type::character);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"null"});
}

TEST(OutputPlaces, StandardOutputByNameGetsTheArtAndTheSummaryGoesToStderr) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"generate", "--seed", "5", "-o", "/dev/stdout"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(kSvgStart, 0), 0u) << run.out.substr(0, 80);
    EXPECT_NE(run.err.find("standard output: "), std::string::npos) << run.err;
    EXPECT_TRUE(folder.entries().empty());
}

TEST(OutputPlaces, ALinkKeepsPointingAtItsTargetWhichGetsTheArt) {
    ScratchFolder folder;
    folder.write("real/art.svg", "old");
    fs::create_symlink("real/art.svg", folder.file("link.svg"));
    const ToolResult run = runTool(folder, {"generate", "--seed", "5", "-o", "link.svg"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(typeOf(folder.file("link.svg")), fs::file_type::symlink);
    EXPECT_EQ(fs::read_symlink(folder.file("link.svg")), fs::path("real/art.svg"));
    EXPECT_EQ(folder.read("real/art.svg").rfind(kSvgStart, 0), 0u);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"link.svg", "real"}));
    // A link to nothing yet makes its target.
    fs::create_symlink("real/new.svg", folder.file("dangling.svg"));
    EXPECT_EQ(runTool(folder, {"generate", "-o", "dangling.svg"}).status, 0);
    EXPECT_EQ(typeOf(folder.file("dangling.svg")), fs::file_type::symlink);
    EXPECT_EQ(folder.read("real/new.svg").rfind(kSvgStart, 0), 0u);
}

TEST(OutputPlaces, AReplacedFileKeepsItsModeAndOwner) {
    ScratchFolder folder;
    folder.write("art.svg", "old");
    ASSERT_EQ(::chmod(folder.file("art.svg").c_str(), 0640), 0);
    // Giving the file to another owner works only with privileges; the mode is kept anyway.
    const bool gaveAway = ::chown(folder.file("art.svg").c_str(), 1234, 1234) == 0;
    const ToolResult run = runTool(folder, {"generate", "-o", "art.svg"});
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("art.svg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (gaveAway) {
        EXPECT_EQ(info.st_uid, 1234u);
        EXPECT_EQ(info.st_gid, 1234u);
    }
    EXPECT_EQ(folder.read("art.svg").rfind(kSvgStart, 0), 0u);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"art.svg"});
}

TEST(OutputPlaces, AShortOptionWithEqualsTakesTheNameAfterIt) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"generate", "-o=-x.svg"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"-x.svg"});
}

#if defined(__linux__)
// A folder that takes no new file says why (sysfs refuses them, also to the superuser).
TEST(OutputPlaces, AFolderThatTakesNoFileSaysWhy) {
    ScratchFolder folder;
    const ToolResult run = runTool(folder, {"generate", "-o", "/sys/stormlace-art.svg"});
    EXPECT_EQ(run.status, 1);
    const std::string begins = "stormlace: -o /sys/stormlace-art.svg: cannot write in /sys: ";
    EXPECT_EQ(run.err.substr(0, begins.size()), begins);
    EXPECT_GT(run.err.size(), begins.size() + 2) << "no reason given: " << run.err;
    EXPECT_FALSE(fs::exists("/sys/stormlace-art.svg"));
}
#endif

struct SameFileCase {
    const char* name;
    std::vector<std::string> existing;                             // files made first
    std::vector<std::pair<std::string, std::string>> links;        // link -> target
    std::vector<std::pair<std::string, std::string>> hardLinks;    // new name -> file
    std::vector<std::string> args;                                 // after "generate"
    std::string says;
};

void PrintTo(const SameFileCase& c, std::ostream* out) { *out << c.name; }

class SameFile : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(SameFile, TwoOutputsOfOneFileAreRefusedBeforeAnythingIsWritten) {
    const SameFileCase& c = GetParam();
    if (!c.hardLinks.empty())
        STORMLACE_SKIP_IN_WEBASSEMBLY("emscripten's file system makes no hard links (EMLINK)");
    ScratchFolder folder;
    fs::create_directories(folder.file("sub"));
    for (const std::string& name : c.existing) folder.write(name, "keep");
    for (const auto& [link, target] : c.links) fs::create_symlink(target, folder.file(link));
    for (const auto& [name, file] : c.hardLinks) fs::create_hard_link(folder.file(file), folder.file(name));
    const std::vector<std::string> before = folder.entries();
    std::vector<std::string> args{"generate"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolResult run = runTool(folder, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "stormlace: " + c.says + "\n");
    EXPECT_EQ(folder.entries(), before);
    for (const std::string& name : c.existing) EXPECT_EQ(folder.read(name), "keep") << name;
    EXPECT_FALSE(fs::exists(folder.configFolder() + "/stormlace/presets.json"));
}

const char* const kSame = " is the same file; each output needs a file of its own";

INSTANTIATE_TEST_SUITE_P(
    Outputs, SameFile,
    ::testing::Values(
        SameFileCase{"OneName", {}, {}, {}, {"-o", "same.svg", "--save-params", "same.svg"},
                     std::string("--save-params same.svg: -o same.svg") + kSame},
        SameFileCase{"TwoSpellings", {}, {}, {},
                     {"-o", "./sub/../same.json", "--save-params", "same.json"},
                     std::string("--save-params same.json: -o ./sub/../same.json") + kSame},
        SameFileCase{"ALinkAndItsTarget", {"art.svg"}, {{"link.svg", "art.svg"}}, {},
                     {"-o", "link.svg", "--save-params", "art.svg"},
                     std::string("--save-params art.svg: -o link.svg") + kSame},
        SameFileCase{"ALinkToANewFile", {}, {{"link.json", "sub/new.json"}}, {},
                     {"-o", "link.json", "--save-params", "sub/new.json"},
                     std::string("--save-params sub/new.json: -o link.json") + kSame},
        SameFileCase{"HardLinks", {"a.svg"}, {}, {{"b.svg", "a.svg"}},
                     {"-o", "a.svg", "--save-params", "b.svg"},
                     std::string("--save-params b.svg: -o a.svg") + kSame},
        SameFileCase{"ALinkedFolder", {}, {{"folder", "sub"}}, {},
                     {"-o", "folder/x.svg", "--save-params", "sub/x.svg"},
                     std::string("--save-params sub/x.svg: -o folder/x.svg") + kSame}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(OutputPlaces, TheOutputCannotBeThePresetsFile) {
    ScratchFolder folder;
    const std::string presets = folder.configFolder() + "/stormlace/presets.json";
    fs::create_directories(fs::path(presets).parent_path());
    fs::create_symlink(presets, folder.file("p.json"));
    const ToolResult same = runTool(folder, {"generate", "-o", "p.json", "--save-preset", "Mine"});
    EXPECT_EQ(same.status, 1);
    EXPECT_EQ(same.err,
              "stormlace: --save-preset " + presets + ": -o p.json" + kSame + "\n");
    EXPECT_FALSE(fs::exists(presets));
}

// A run whose second file fails leaves its first untouched: every file is written under its
// temporary name first.
TEST(OutputPlaces, AFailingPresetsFileWritesNoArt) {
    ScratchFolder folder;
    // The configuration folder's "stormlace" is a file, so the presets' folder cannot be made.
    fs::create_directories(folder.configFolder());
    std::ofstream(folder.configFolder() + "/stormlace") << "in the way";
    const ToolResult run =
        runTool(folder, {"generate", "-o", "art.svg", "--save-params", "p.dat", "--save-preset", "Mine"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("--save-preset: cannot make the folder"), std::string::npos) << run.err;
    EXPECT_TRUE(folder.entries().empty()) << "art written though the run failed";
}

TEST(OutputPlaces, AFullDeviceForOneFileWritesNoOtherFile) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("node's file system shows a WebAssembly program no FIFOs or devices, only files");
    ScratchFolder folder;
    if (!makeDevice(folder, "full", 7)) GTEST_SKIP() << "no device can be made here (mknod needs privileges; nodev)";
    folder.write("art.svg", "keep");
    const ToolResult run =
        runTool(folder, {"generate", "-o", "art.svg", "--save-params", "full"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "stormlace: cannot write full: " + std::string(std::strerror(ENOSPC)) + "\n");
    EXPECT_EQ(folder.read("art.svg"), "keep");
    EXPECT_EQ(typeOf(folder.file("full")), fs::file_type::character);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"art.svg", "full"}));
}

// A run held while writing its files, its art already under a temporary name: the FIFO that is
// its second file has no reader, so the tool waits there until the signal comes.
class Interrupted : public ::testing::TestWithParam<int> {};

TEST_P(Interrupted, ARunEndedByASignalLeavesNoTemporaryFile) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("a WebAssembly program under node takes no signals");
    ScratchFolder folder;
    makeFifo(folder, "record.fifo");
    bool sawTemporary = false;
    const ToolResult run = runToolWatched(
        folder, {"generate", "-o", "art.svg", "--save-params", "record.fifo"}, [&](long pid) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!sawTemporary && !ended(pid) && std::chrono::steady_clock::now() < deadline) {
                for (const std::string& name : folder.entries())
                    if (name.rfind(".art.svg.tmp-", 0) == 0) sawTemporary = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ::kill(static_cast<pid_t>(pid), GetParam());
        });
    EXPECT_TRUE(sawTemporary);
    EXPECT_EQ(run.status, -1) << "the signal should have ended the tool: " << run.err;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"record.fifo"});
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& param) {
                             return std::string(param.param == SIGINT ? "Interrupt" : "Terminate");
                         });

}  // namespace
}  // namespace stormlace::cli_test

#endif
