// A plug-in file that the system's loader cannot take is refused before it is opened: one line
// saying what is wrong with it, exit status 2, never a crash inside the system's loader. The
// damaged modules are copies of the test plug-in with one header field changed.
#include <gtest/gtest.h>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)  // ELF modules; the Windows host reads PE files
                                                  // (pe_modules_test.cpp)

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/tool_process.h"

namespace stormlace::cli_test {
namespace {

using Image = std::vector<uint8_t>;

Image moduleBytes() {
    std::ifstream in(STORMLACE_DIALOGLESS_PLUGIN, std::ios::binary);
    return Image(std::istreambuf_iterator<char>(in), {});
}

template <class T>
T fieldAt(const Image& image, size_t at) {
    T value{};
    if (at + sizeof(T) <= image.size()) std::memcpy(&value, image.data() + at, sizeof(T));
    return value;
}

template <class T>
void setField(Image& image, size_t at, T value) {
    if (at + sizeof(T) <= image.size()) std::memcpy(image.data() + at, &value, sizeof(T));
}

// Where the first program header of `type` starts (a 64-bit module, as this host loads).
size_t programHeader(const Image& image, uint32_t type) {
    const auto table = fieldAt<uint64_t>(image, 0x20);
    const auto count = fieldAt<uint16_t>(image, 0x38);
    for (size_t i = 0; i < count; ++i)
        if (fieldAt<uint32_t>(image, table + i * 56) == type) return table + i * 56;
    ADD_FAILURE() << "the test plug-in has no program header of type " << type;
    return image.size();
}

constexpr uint32_t kLoad = 1, kDynamic = 2;

struct DamageCase {
    const char* name;
    std::function<void(Image&)> damage;
    std::string says;  // how the line after "cannot load the plug-in PATH: FILE: " begins
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedModule : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedModule, IsRefusedInOneLineBeforeItIsOpened) {
    const DamageCase& c = GetParam();
    static_assert(sizeof(void*) == 8, "the damaged copies are of a 64-bit module");
    ScratchFolder folder;
    Image image = moduleBytes();
    ASSERT_GT(image.size(), 64u);
    c.damage(image);
    folder.write("damaged.so", std::string(image.begin(), image.end()));
    const std::string path = folder.file("damaged.so");
    const ToolResult run = runTool(folder, {"info", "--plugin", path});
    EXPECT_EQ(run.status, 2) << "a crash shows as -1: " << run.err;
    const std::string begins = "stormlace: cannot load the plug-in " + path + ": damaged.so: " + c.says;
    EXPECT_EQ(run.err.substr(0, begins.size()), begins);
    EXPECT_EQ(run.errLines().size(), 1u) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Headers, DamagedModule,
    ::testing::Values(
        DamageCase{"AnotherProcessor", [](Image& m) { setField<uint16_t>(m, 18, 183); },
                   "built for AArch64; this host runs x86-64"},
        DamageCase{"AnotherClass", [](Image& m) { m[4] = 1; },
                   "a 32-bit module; this host loads 64-bit modules"},
        DamageCase{"ProgramHeadersPastTheEnd",
                   [](Image& m) { setField<uint64_t>(m, 0x20, m.size() - 8); },
                   "not a loadable module: its program headers lie outside the file"},
        DamageCase{"ProgramHeaderSize", [](Image& m) { setField<uint16_t>(m, 0x36, 0); },
                   "not a loadable module: its program headers are 0 bytes each"},
        // One zeroed byte of a program header, each of which crashed the system's loader.
        DamageCase{"FirstSegmentUnreadable",
                   [](Image& m) { m[programHeader(m, kLoad) + 4] = 0; },
                   "not a loadable module: program header 0 is a segment that cannot be read"},
        DamageCase{"FirstSegmentGone", [](Image& m) { m[programHeader(m, kLoad)] = 0; },
                   "not a loadable module: its segment at "},
        DamageCase{"SegmentPastTheEnd",
                   [](Image& m) {
                       setField<uint64_t>(m, programHeader(m, kLoad) + 8, m.size());
                   },
                   "not a loadable module: program header 0 lies outside the file"},
        DamageCase{"DynamicSegmentMoved",
                   [](Image& m) { m[programHeader(m, kDynamic) + 17] = 0; },
                   "not a loadable module: its segment at "}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DamagedModule, AFolderIsNamedAsOne) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("dir.so"));
    const ToolResult run = runTool(folder, {"info", "--plugin", "dir.so"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "stormlace: cannot load the plug-in dir.so: dir.so: is a folder, not a plug-in "
              "module file\n");
}

// A module named without a folder is the file here, not one the system's loader finds in its
// own folders.
TEST(DamagedModule, ABareNameIsTheFileInTheWorkingFolder) {
    ScratchFolder folder;
    std::filesystem::copy_file(STORMLACE_DIALOGLESS_PLUGIN, folder.file("here.so"));
    const ToolResult run = runTool(folder, {"info", "--plugin", "here.so"});
    EXPECT_EQ(run.err.find("No such file"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("cannot load"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace stormlace::cli_test

#elif defined(__EMSCRIPTEN__)
TEST(DamagedModule, IsRefusedBeforeTheSystemLoaderSeesIt) {
    GTEST_SKIP() << "WebAssembly build: its modules are WebAssembly files, not the ELF files "
                    "these damaged copies are (wasm_sections_test.cpp)";
}
#endif
