// The Windows build's test modules as PE files: DLLs for i386 that carry their resources and
// export their entry and nothing else (the MinGW linker would export every symbol of a DLL
// that marks none). The ELF build's counterpart is in elf_sections_test.cpp.
#if defined(_WIN32)

#include <gtest/gtest.h>

#include "loader_fixture.h"
#include "support/pe_image.h"

namespace sl::host {
namespace {

TEST(PeModules, TestModulesAreDllsThatExportOnlyTheirEntry) {
    struct Case {
        const char* module;
        std::vector<std::string> exports;
        bool resources;
    };
    const Case cases[] = {
        {"TestPlugin", {"PluginMain"}, true},
        {"KindMismatch", {"PluginMain"}, true},
        {"VersionMismatch", {"PluginMain"}, true},
        {"EntryMismatch", {"PluginMain"}, true},
        {"NoPropertyList", {"PluginMain"}, true},
        {"NoResources", {"PluginMain"}, false},
        {"HiddenEntry", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        std::string error;
        const auto image = stormlace::test::readPeFile(testing::testModule(c.module), error);
        ASSERT_TRUE(image.has_value()) << error;
        EXPECT_TRUE(image->isDll());
        EXPECT_EQ(image->machine, 0x14c);
        EXPECT_EQ(image->exports, c.exports);
        EXPECT_EQ(image->resourceSize > 0, c.resources);
    }
}

TEST(PeModules, TextIsNotAPeFile) {
    std::string error;
    EXPECT_FALSE(stormlace::test::readPeFile(testing::testModule("NotAModule"), error));
    EXPECT_EQ(error, "no MZ header");
}

}  // namespace
}  // namespace sl::host

#endif
