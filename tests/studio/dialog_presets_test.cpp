// The user's own presets in the dialog's presets popup, worked with the keyboard: listed after
// the built-in ones, "Save preset…" keeping the dialog's settings in the presets file the tool
// reads, and a chosen preset putting its settings into the dialog at once.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dialog_presets.h"
#include "session/user_presets.h"
#include "studio_fixture.h"
#include "support/tool_process.h"

namespace sl::studio::test {
namespace {

constexpr int kBuiltInPresets = 17;

// The user's presets file, emptied before and after each test.
class DialogPresetsTest : public StudioTest {
protected:
    void SetUp() override {
        StudioTest::SetUp();
        removeFile();
        window().presets().tellProblem = [](QWidget*, const QString& problem) {
            ADD_FAILURE() << "Save preset failed: " << problem.toStdString();
        };
    }
    void TearDown() override {
        removeFile();
        StudioTest::TearDown();
    }
    static void removeFile() {
        if (auto path = host::userPresetsPath()) std::remove(path.value().c_str());
    }
    // Chooses the popup's entry `text` as a person does: a click opens the list, the entry is
    // highlighted and Enter takes it.
    void choose(QComboBox& combo, const QString& text) {
        const int wanted = combo.findText(text);
        ASSERT_GE(wanted, 0) << text.toStdString();
        QTest::mouseClick(&combo, Qt::LeftButton);
        QAbstractItemView* list = combo.view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        list->setCurrentIndex(list->model()->index(wanted, 0));
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->window()->isVisible());
    }
};

TEST_F(DialogPresetsTest, SavePresetKeepsTheDialogsSettingsAndChoosingItPutsThemBack) {
    window().presets().askName = [](QWidget*) { return QString("Dense and thin"); };
    window().presets().askReplace = [](QWidget*, const QString&) {
        ADD_FAILURE() << "asked to replace";
        return false;
    };
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        auto* presets = widget<QComboBox>(kPresetsItem);
        ASSERT_NE(presets, nullptr);
        // Nothing of the user's yet: the built-ins, a separator, "Save preset…".
        ASSERT_EQ(presets->count(), kBuiltInPresets + 2);
        EXPECT_EQ(presets->itemText(kBuiltInPresets + 1), DialogPresets::kSaveEntry);

        typeInto(widget<QDoubleSpinBox>(kLineSetsItem), "123");
        choose(*presets, DialogPresets::kSaveEntry);
        EXPECT_EQ(presets->currentIndex(), dialog().item(kPresetsItem)->list()->activeIndex());
        // Listed now, after the built-in ones and before "Save preset…".
        ASSERT_EQ(presets->count(), kBuiltInPresets + 3);
        EXPECT_EQ(presets->itemText(kBuiltInPresets + 1), "Dense and thin");
        EXPECT_EQ(presets->itemText(kBuiltInPresets + 2), DialogPresets::kSaveEntry);

        choose(*presets, " Reset");
        EXPECT_EQ(dialog().item(kLineSetsItem)->intValue(), 30);
        choose(*presets, "Dense and thin");
        EXPECT_EQ(dialog().item(kLineSetsItem)->intValue(), 123);
        EXPECT_EQ(widget<QDoubleSpinBox>(kLineSetsItem)->value(), 123.0);
        EXPECT_EQ(linePaths(window().document()), 123u);  // previewed
        QTest::keyClick(&shown, Qt::Key_Escape);
    });

    // The tool reads the same file: its run with the preset has those line sets.
    auto saved = host::UserPresets::load();
    ASSERT_TRUE(saved.ok()) << saved.error();
    ASSERT_NE(saved.value().find("dense and thin"), nullptr);
    stormlace::cli_test::ScratchFolder folder;
    std::vector<std::string> argv = {"generate", "--plugin", STORMLACE_PLUGIN_PATH, "--preset",
                                     "Dense and thin", "-o", "mine.svg"};
    // The scratch folder has a configuration folder of its own: the file goes there too.
    const std::string config = folder.configFolder() + "/stormlace";
    std::filesystem::create_directories(config);
    std::filesystem::copy_file(saved.value().path(), config + "/presets.json");
    const auto run = stormlace::cli_test::runTool(folder, argv);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("123 line sets"), std::string::npos) << run.out;
}

TEST_F(DialogPresetsTest, SavingOverAPresetAsksAndKeepsTheOldOneUnlessTold) {
    bool replace = false;
    int asked = 0;
    window().presets().askName = [](QWidget*) { return QString("Mine"); };
    window().presets().askReplace = [&](QWidget*, const QString& name) {
        ++asked;
        EXPECT_EQ(name, "Mine");
        return replace;
    };
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        auto* presets = widget<QComboBox>(kPresetsItem);
        typeInto(widget<QDoubleSpinBox>(kLineSetsItem), "40");
        choose(*presets, DialogPresets::kSaveEntry);
        typeInto(widget<QDoubleSpinBox>(kLineSetsItem), "50");
        choose(*presets, DialogPresets::kSaveEntry);  // refused: stays at 40
        EXPECT_EQ(asked, 1);
        choose(*presets, "Mine");
        EXPECT_EQ(dialog().item(kLineSetsItem)->intValue(), 40);
        replace = true;
        typeInto(widget<QDoubleSpinBox>(kLineSetsItem), "50");
        choose(*presets, DialogPresets::kSaveEntry);
        EXPECT_EQ(asked, 2);
        choose(*presets, " Reset");
        choose(*presets, "Mine");
        EXPECT_EQ(dialog().item(kLineSetsItem)->intValue(), 50);
        EXPECT_EQ(presets->count(), kBuiltInPresets + 3);  // one preset of that name
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

TEST_F(DialogPresetsTest, APresetThatTakesSwatchesBringsTheSwatchesItWasSavedWith) {
    window().presets().askName = [](QWidget*) { return QString("Swatchy"); };
    const std::vector<host::Swatch> saved = window().document().swatches();
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        QTest::mouseClick(frontEnd().itemWidget(kApplyPageButton), Qt::LeftButton);
        choose(*widget<QComboBox>(kApplyPageItem), " To swatch");
        choose(*widget<QComboBox>(kPresetsItem), DialogPresets::kSaveEntry);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    auto presets = host::UserPresets::load();
    ASSERT_TRUE(presets.ok()) << presets.error();
    const host::UserPreset* preset = presets.value().find("Swatchy");
    ASSERT_NE(preset, nullptr);
    EXPECT_TRUE(preset->usesSwatches());
    ASSERT_EQ(preset->swatches.size(), saved.size());

    // Another palette in the document; choosing the preset brings its swatches back.
    window().document().setPalette({host::Swatch{"Only", SLColour{SL_COLOUR_RGB, {1, 0, 0, 0}, 0}}});
    ASSERT_NE(window().document().swatches().size(), saved.size());
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        choose(*widget<QComboBox>(kPresetsItem), "Swatchy");
        ASSERT_EQ(window().document().swatches().size(), saved.size());
        for (size_t i = 0; i < saved.size(); ++i)
            EXPECT_EQ(window().document().swatches()[i].name, saved[i].name);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    EXPECT_TRUE(window().modified());
}

}  // namespace
}  // namespace sl::studio::test
