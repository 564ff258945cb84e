// The user's presets file every front end shares: where it is, and the locked changes (save,
// replace, delete, rename) made on it. The tool's own tests run many processes at once on it
// (tests/cli/user_presets_test.cpp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/atomic_file.h"
#include "session/user_presets.h"
#include "support/temp_dir.h"
#include "support/web_skips.h"

namespace sl::host {
namespace {

void setVariable(const char* name, const char* value) {
#if defined(_WIN32)
    _putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

// The presets of a test live in its own configuration folder.
class UserPresetsFile : public ::testing::Test {
protected:
    void SetUp() override { setVariable("XDG_CONFIG_HOME", folder_.path().c_str()); }
    std::string file() const { return folder_.file("stormlace/presets.json"); }

    std::vector<std::string> names() const {
        auto store = UserPresets::load();
        EXPECT_TRUE(store.ok()) << store.error();
        std::vector<std::string> out;
        if (store)
            for (const UserPreset& preset : store.value().presets()) out.push_back(preset.name);
        return out;
    }

    static FilterParams withLineSets(int32_t lineSets) {
        FilterParams record{};
        record.lineSets = lineSets;
        return record;
    }

    test::TempDir folder_;
};

TEST_F(UserPresetsFile, LivesInTheConfigurationFolderAndStartsEmpty) {
    auto path = userPresetsPath();
    ASSERT_TRUE(path.ok()) << path.error();
    EXPECT_EQ(std::filesystem::path(path.value()), std::filesystem::path(file()));
    auto store = UserPresets::load();
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_TRUE(store.value().presets().empty());
    EXPECT_EQ(store.value().path(), path.value());
}

TEST_F(UserPresetsFile, SaveReplaceDeleteAndRename) {
    ASSERT_TRUE(saveUserPreset("Mine", withLineSets(12)).ok());
    ASSERT_TRUE(saveUserPreset("Other", withLineSets(5)).ok());
    EXPECT_EQ(names(), (std::vector<std::string>{"Mine", "Other"}));
    EXPECT_TRUE(std::filesystem::exists(file() + ".lock"));

    // A taken name (in any case) is refused unless replacing is allowed.
    const Status taken = saveUserPreset("mine", withLineSets(99));
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error(), "you have a preset named 'Mine' already");
    ASSERT_TRUE(saveUserPreset("mine", withLineSets(99), PresetReplace::Allow).ok());
    auto store = UserPresets::load();
    ASSERT_TRUE(store.ok());
    const UserPreset* replaced = store.value().find("MINE");
    ASSERT_NE(replaced, nullptr);
    FilterParams record{};
    replaced->values.applyTo(record);
    EXPECT_EQ(record.lineSets, 99);
    EXPECT_EQ(names(), (std::vector<std::string>{"mine", "Other"}));  // in its place

    // Rename keeps the place; onto another preset's name it is refused; case alone renames.
    EXPECT_EQ(renameUserPreset("other", "mine").error(), "you have a preset named 'mine' already");
    ASSERT_TRUE(renameUserPreset("mine", "Mine Too").ok());
    ASSERT_TRUE(renameUserPreset("mine too", "MINE TOO").ok());
    EXPECT_EQ(names(), (std::vector<std::string>{"MINE TOO", "Other"}));
    EXPECT_EQ(renameUserPreset("Nope", "x").error(), "you have no preset named 'Nope'");
    EXPECT_EQ(renameUserPreset("Other", "a/b").error(),
              "a preset name cannot hold a path separator ('/' or '\\')");

    ASSERT_TRUE(deleteUserPreset("other").ok());
    EXPECT_EQ(names(), (std::vector<std::string>{"MINE TOO"}));
    EXPECT_EQ(deleteUserPreset("Other").error(), "you have no preset named 'Other'");
}

TEST_F(UserPresetsFile, AFailedChangeLeavesTheFileAsItWas) {
    ASSERT_TRUE(saveUserPreset("Mine", withLineSets(12)).ok());
    const auto before = readWholeFile(file(), 1 << 20);
    ASSERT_TRUE(before.ok());
    EXPECT_FALSE(saveUserPreset("", withLineSets(3)).ok());
    EXPECT_FALSE(deleteUserPreset("Nope").ok());
    {
        // A change that is not written changes nothing; its lock goes with it.
        auto change = UserPresetsChange::begin();
        ASSERT_TRUE(change.ok()) << change.error();
        ASSERT_TRUE(change.value().remove("Mine").ok());
        EXPECT_EQ(change.value().presets().size(), 0u);
    }
    EXPECT_EQ(readWholeFile(file(), 1 << 20).value(), before.value());

    // A damaged file is refused by every change too, naming the file, and stays as it is.
    ASSERT_TRUE(writeFileAtomically(file(), "{\"format\": ").ok());
    const Status damaged = saveUserPreset("New", withLineSets(3));
    ASSERT_FALSE(damaged.ok());
    EXPECT_NE(damaged.error().find("presets.json:1:"), std::string::npos) << damaged.error();
    EXPECT_EQ(readWholeFile(file(), 1 << 20).value(), "{\"format\": ");
}

// Threads of one process take the lock in turn as processes do: every save lands.
TEST_F(UserPresetsFile, ChangesMadeAtOnceAllLand) {
    STORMLACE_SKIP_IN_WEBASSEMBLY("the test starts threads of its own, and there are none");
    constexpr int kSavers = 12;
    std::vector<std::thread> savers;
    std::vector<Status> results(kSavers);
    for (int i = 0; i < kSavers; ++i)
        savers.emplace_back([&results, i] {
            results[static_cast<size_t>(i)] = saveUserPreset("p" + std::to_string(i),
                                                             withLineSets(i + 1));
        });
    for (std::thread& saver : savers) saver.join();
    for (const Status& result : results) EXPECT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(names().size(), static_cast<size_t>(kSavers));
}

}  // namespace
}  // namespace sl::host
