// Loading plug-in files: refusals before any code runs, the loaded plug-in's record, and the
// folder scan.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32_text.h"
#endif

#include "loader/plugin_registry.h"
#include "loader_fixture.h"
#include "session/host.h"
#include "support/temp_dir.h"
#include "support/web_skips.h"

namespace sl::host {
namespace {

using testing::moduleFile;
using testing::testModule;

// Whether the process has loaded a module of this file name as code (Linux: /proc/self/maps;
// Windows: the module list, which leaves out modules mapped as data).
bool mapped(const std::string& fileName) {
#if defined(_WIN32)
    return GetModuleHandleA(fileName.c_str()) != nullptr;
#else
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str().find("/" + fileName) != std::string::npos;
#endif
}

#if defined(_WIN32)
// What the system says of a file it cannot map as an image, with the file named.
const std::string kNotAModule =
    win32::systemMessage(ERROR_BAD_EXE_FORMAT, moduleFile("NotAModule"));
#elif defined(__EMSCRIPTEN__)
const std::string kNotAModule = "not a WebAssembly module";
#else
const std::string kNotAModule = "not an ELF file";
#endif

TEST(Loader, RefusesBadFilesWithTheirReasonAndRunsNoCode) {
    struct Case {
        std::string file;
        std::string reason;
    };
    const Case cases[] = {
        {moduleFile("NoResources"), "no property list (the file carries no resources)"},
        {moduleFile("NoPropertyList"), "no property list (resource PIPL 16000)"},
        {moduleFile("KindMismatch"), "plug-in kind is 'SPEX', not 'SPEA'"},
        {moduleFile("VersionMismatch"), "interface version is 3, not 2"},
        {moduleFile("EntryMismatch"), "entry point is \"OtherMain\", not \"PluginMain\""},
        {moduleFile("NotAModule"), "not a shared object (" + kNotAModule + ")"},
        {moduleFile("Missing"), "no such file: " + testModule("Missing")},
    };
    Host host;
    for (const Case& c : cases) {
        const Status loaded =
            host.loadPlugin(std::string(STORMLACE_TEST_MODULE_DIR) + "/" + c.file);
        EXPECT_FALSE(loaded) << c.file;
        EXPECT_EQ(loaded.error(), c.file + ": " + c.reason);
        EXPECT_FALSE(mapped(c.file)) << c.file << " was loaded before its check";
    }
    EXPECT_EQ(host.plugins().size(), 0u);
    EXPECT_EQ(host.plugin(), nullptr);
    EXPECT_EQ(host.send("SP Interface", "Startup"), SL_ERR_BAD_STATE);
}

// Loads a copy of the test module, named `name` and changed by `change`, into a fresh host;
// the copy lives in a folder of its own (tests run side by side), removed again. Fails the
// test when the host takes it.
Status loadChangedTestModule(const std::string& name,
                             const std::function<void(std::vector<char>&)>& change) {
    std::ifstream in(testModule("TestPlugin"), std::ios::binary);
    std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    change(image);
    if (::testing::Test::HasFatalFailure()) return fail("the test module could not be changed");
    const test::TempDir folder;
    const std::string path = folder.file(name);
    std::ofstream out(path, std::ios::binary);
    out.write(image.data(), static_cast<long>(image.size()));
    out.close();
    EXPECT_TRUE(out) << "cannot write " << path;
    Host host;
    const Status loaded = host.loadPlugin(path);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(host.plugins().size(), 0u);
    return loaded;
}

#if defined(_WIN32)
TEST(Loader, SystemMessagesNameTheFileTheyAreAbout) {
    // Wine says "Bad EXE format for %1.", Windows "%1 is not a valid Win32 application.".
    EXPECT_NE(kNotAModule.find("NotAModule.dll"), std::string::npos) << kNotAModule;
    EXPECT_EQ(kNotAModule.find('%'), std::string::npos) << kNotAModule;
}

TEST(Loader, RefusesAProgramImage) {
    // The test module with the DLL flag of its PE file header cleared, as in a program.
    const Status loaded = loadChangedTestModule("Program.dll", [](std::vector<char>& image) {
        ASSERT_GT(image.size(), 0x40u);
        const auto peHeader = static_cast<size_t>(static_cast<uint8_t>(image[0x3C]) |
                                                  static_cast<uint8_t>(image[0x3D]) << 8);
        const size_t characteristics = peHeader + 4 + 18;  // after "PE\0\0", in the file header
        ASSERT_GT(image.size(), characteristics + 2);
        ASSERT_NE(image[characteristics + 1] & 0x20, 0);  // IMAGE_FILE_DLL is 0x2000
        image[characteristics + 1] = static_cast<char>(image[characteristics + 1] & ~0x20);
    });
    EXPECT_EQ(loaded.error(), "Program.dll: not a shared object (a program, not a DLL)");
}
#else
TEST(Loader, RefusesAnElfFileThatIsNotASharedObject) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("the modules are WebAssembly files, not ELF (wasm_sections_test.cpp)");
    // The test module with its ELF type changed to a relocatable object (1).
    const auto relocatable = [](std::vector<char>& image) {
        ASSERT_GT(image.size(), 17u);
        image[16] = 1;
        image[17] = 0;
    };
    const Status loaded = loadChangedTestModule("RelocatableObject.so", relocatable);
    EXPECT_EQ(loaded.error(), "RelocatableObject.so: not a shared object (ELF type 1)");
}
#endif

TEST(Loader, RefusesAModuleThatDoesNotExportItsEntry) {
    Host host;
    const Status loaded = host.loadPlugin(testModule("HiddenEntry"));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error(),
              moduleFile("HiddenEntry") + ": entry point \"PluginMain\" is not exported");
    EXPECT_EQ(host.plugins().size(), 0u);
    EXPECT_FALSE(mapped(moduleFile("HiddenEntry")));  // unloaded again
}

TEST(Loader, LoadedPluginIsRegisteredWithItsResources) {
    Host host;
    const Status loaded = host.loadPlugin(testModule("TestPlugin"));
    ASSERT_TRUE(loaded) << loaded.error();
    SLPluginRef ref = host.plugin();
    ASSERT_NE(ref, nullptr);
    PluginRecord* record = host.plugins().find(ref);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fileName, moduleFile("TestPlugin"));
    EXPECT_TRUE(record->loaded());
    EXPECT_EQ(record->globals, nullptr);
    EXPECT_EQ(host.plugins().resources(ref), &record->resources);
    EXPECT_EQ(host.resources()->string(16000, 2), "Test Filter...");
    EXPECT_EQ(host.resources()->propertyList().size(), 79u);
    // Foreign references find nothing.
    int local = 0;
    EXPECT_EQ(host.plugins().find(reinterpret_cast<SLPluginRef>(&local)), nullptr);
    EXPECT_EQ(host.plugins().find(nullptr), nullptr);
    EXPECT_EQ(host.plugins().resources(nullptr), nullptr);
}

TEST(Loader, RemovedPluginsReferenceIsDead) {
    Host host;
    ASSERT_TRUE(host.loadPlugin(testModule("TestPlugin")));
    SLPluginRef first = host.plugin();
    ASSERT_TRUE(host.plugins().remove(first));
    EXPECT_EQ(host.plugins().find(first), nullptr);
    EXPECT_FALSE(host.plugins().remove(first));
    ASSERT_TRUE(host.loadPlugin(testModule("TestPlugin")));
    EXPECT_NE(host.plugin(), first);
    EXPECT_EQ(host.plugins().find(first), nullptr);
}

TEST(Loader, FolderScanLoadsOnlyFilesWithAValidPropertyList) {
    Host host;
    std::vector<std::string> skipped;
    EXPECT_EQ(host.loadFolder(STORMLACE_TEST_MODULE_DIR, &skipped), 1u);
    ASSERT_EQ(host.plugins().size(), 1u);
    EXPECT_EQ(host.plugins().all()[0]->fileName, moduleFile("TestPlugin"));
    // Every other module of the folder is named with its reason, in name order.
    std::vector<std::string> names;
    for (const std::string& s : skipped) names.push_back(s.substr(0, s.find(':')));
    std::vector<std::string> expected;
    for (const char* base : {"EntryMismatch", "HiddenEntry", "KindMismatch", "NoPropertyList",
                             "NoResources", "NotAModule", "VersionMismatch"})
        expected.push_back(moduleFile(base));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(host.loadFolder("/nonexistent/folder", &skipped), 0u);
}

}  // namespace
}  // namespace sl::host
