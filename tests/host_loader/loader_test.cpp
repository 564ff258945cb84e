// Loading plug-in files: refusals before any code runs, the loaded plug-in's record, and the
// folder scan.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "loader/plugin_registry.h"
#include "loader_fixture.h"
#include "session/host.h"

namespace sl::host {
namespace {

using testing::testModule;

// Whether the process has mapped a file of this name (Linux: /proc/self/maps).
bool mapped(const std::string& fileName) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str().find("/" + fileName) != std::string::npos;
}

TEST(Loader, RefusesBadFilesWithTheirReasonAndRunsNoCode) {
    struct Case {
        const char* file;
        std::string error;
    };
    const Case cases[] = {
        {"NoResources.so", "NoResources.so: no property list (the file carries no resources)"},
        {"NoPropertyList.so", "NoPropertyList.so: no property list (resource PIPL 16000)"},
        {"KindMismatch.so", "KindMismatch.so: plug-in kind is 'SPEX', not 'SPEA'"},
        {"VersionMismatch.so", "VersionMismatch.so: interface version is 3, not 2"},
        {"EntryMismatch.so",
         "EntryMismatch.so: entry point is \"OtherMain\", not \"PluginMain\""},
        {"NotAModule.so", "NotAModule.so: not a shared object (not an ELF file)"},
        {"Missing.so", "Missing.so: no such file: " + testModule("Missing.so")},
    };
    Host host;
    for (const Case& c : cases) {
        const Status loaded = host.loadPlugin(testModule(c.file));
        EXPECT_FALSE(loaded) << c.file;
        EXPECT_EQ(loaded.error(), c.error);
#if defined(__linux__)
        EXPECT_FALSE(mapped(c.file)) << c.file << " was loaded before its check";
#endif
    }
    EXPECT_EQ(host.plugins().size(), 0u);
    EXPECT_EQ(host.plugin(), nullptr);
    EXPECT_EQ(host.send("SP Interface", "Startup"), SL_ERR_BAD_STATE);
}

TEST(Loader, RefusesAnElfFileThatIsNotASharedObject) {
    // The test module with its ELF type changed to a relocatable object (1).
    std::ifstream in(testModule("TestPlugin.so"), std::ios::binary);
    std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(image.size(), 17u);
    image[16] = 1;
    image[17] = 0;
    std::string path = ::testing::TempDir() + "RelocatableObject.so";
    std::ofstream(path, std::ios::binary).write(image.data(), static_cast<long>(image.size()));
    Host host;
    const Status loaded = host.loadPlugin(path);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "RelocatableObject.so: not a shared object (ELF type 1)");
    EXPECT_EQ(host.plugins().size(), 0u);
    std::remove(path.c_str());
}

TEST(Loader, RefusesAModuleThatDoesNotExportItsEntry) {
    Host host;
    const Status loaded = host.loadPlugin(testModule("HiddenEntry.so"));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "HiddenEntry.so: entry point \"PluginMain\" is not exported");
    EXPECT_EQ(host.plugins().size(), 0u);
#if defined(__linux__)
    EXPECT_FALSE(mapped("HiddenEntry.so"));  // unloaded again
#endif
}

TEST(Loader, LoadedPluginIsRegisteredWithItsResources) {
    Host host;
    const Status loaded = host.loadPlugin(testModule("TestPlugin.so"));
    ASSERT_TRUE(loaded) << loaded.error();
    SLPluginRef ref = host.plugin();
    ASSERT_NE(ref, nullptr);
    PluginRecord* record = host.plugins().find(ref);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fileName, "TestPlugin.so");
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
    ASSERT_TRUE(host.loadPlugin(testModule("TestPlugin.so")));
    SLPluginRef first = host.plugin();
    ASSERT_TRUE(host.plugins().remove(first));
    EXPECT_EQ(host.plugins().find(first), nullptr);
    EXPECT_FALSE(host.plugins().remove(first));
    ASSERT_TRUE(host.loadPlugin(testModule("TestPlugin.so")));
    EXPECT_NE(host.plugin(), first);
    EXPECT_EQ(host.plugins().find(first), nullptr);
}

TEST(Loader, FolderScanLoadsOnlyFilesWithAValidPropertyList) {
    Host host;
    std::vector<std::string> skipped;
    EXPECT_EQ(host.loadFolder(STORMLACE_TEST_MODULE_DIR, &skipped), 1u);
    ASSERT_EQ(host.plugins().size(), 1u);
    EXPECT_EQ(host.plugins().all()[0]->fileName, "TestPlugin.so");
    // Every other module of the folder is named with its reason, in name order.
    std::vector<std::string> names;
    for (const std::string& s : skipped) names.push_back(s.substr(0, s.find(':')));
    EXPECT_EQ(names, (std::vector<std::string>{"EntryMismatch.so", "HiddenEntry.so",
                                               "KindMismatch.so", "NoPropertyList.so",
                                               "NoResources.so", "NotAModule.so",
                                               "VersionMismatch.so"}));
    EXPECT_EQ(host.loadFolder("/nonexistent/folder", &skipped), 0u);
}

}  // namespace
}  // namespace sl::host
