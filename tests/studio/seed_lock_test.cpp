// Filter > Lock Seed and the seed field, as a person uses them: with a seed locked every
// preview starts from it, so a changed value changes the picture by that value alone; Shuffle
// and New Seed lock a new seed; off, every preview draws anew.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "core/random_source.h"
#include "formats/json_document.h"
#include "studio_fixture.h"

namespace sl::studio::test {
namespace {

constexpr int32_t kShuffleItem = 80;

std::string art(MainWindow& window) { return host::documentToJson(window.document()); }

TEST_F(StudioTest, WithoutTheLockEveryPreviewDrawsAnew) {
    EXPECT_FALSE(window().action("lockSeed")->isChecked());
    EXPECT_EQ(window().lockedSeed(), std::nullopt);
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        const std::string first = art(window());
        auto* lineSets = widget<QDoubleSpinBox>(kLineSetsItem);
        typeInto(lineSets, "31");
        typeInto(lineSets, "30");
        EXPECT_NE(art(window()), first) << "the same values drew the same picture";
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
}

TEST_F(StudioTest, ALockedSeedStartsEveryPreviewAndShuffleLocksANewOne) {
    // The seed typed into the status bar's field, Enter: locked.
    auto* field = window().findChild<QLineEdit*>("lockedSeed");
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, "1234");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(window().lockedSeed(), std::optional<uint32_t>(1234u));
    EXPECT_TRUE(window().action("lockSeed")->isChecked());

    std::string shuffled;
    runWithDialog(stormlaceAction(), [&](QDialog& shown) {
        EXPECT_EQ(window().statusSeed(), "Seed 1234");  // the first preview
        const std::string first = art(window());
        auto* lineSets = widget<QDoubleSpinBox>(kLineSetsItem);
        typeInto(lineSets, "31");
        EXPECT_EQ(window().statusSeed(), "Seed 1234");
        EXPECT_NE(art(window()), first);
        typeInto(lineSets, "30");
        EXPECT_EQ(art(window()), first) << "the same values from the locked seed differ";

        QTest::mouseClick(widget<QPushButton>(kShuffleItem), Qt::LeftButton);
        ASSERT_TRUE(window().lockedSeed().has_value());
        const uint32_t now = *window().lockedSeed();
        EXPECT_NE(now, 1234u);
        EXPECT_EQ(field->text(), QString::number(now));
        EXPECT_EQ(window().statusSeed(), QString("Seed %1").arg(now));
        shuffled = art(window());
        EXPECT_NE(shuffled, first);
        typeInto(lineSets, "31");
        typeInto(lineSets, "30");
        EXPECT_EQ(art(window()), shuffled) << "Shuffle's seed did not stay locked";
        QTest::keyClick(&shown, Qt::Key_Return);
    });
    EXPECT_EQ(art(window()), shuffled);

    // New Seed locks its seed too.
    ASSERT_TRUE(window().newSeed(555u));
    EXPECT_EQ(window().lockedSeed(), std::optional<uint32_t>(555u));
    EXPECT_EQ(field->text(), "555");
    EXPECT_EQ(window().statusSeed(), "Seed 555");

    // Off: the next previews follow each other again.
    window().action("lockSeed")->trigger();
    EXPECT_EQ(window().lockedSeed(), std::nullopt);
    EXPECT_EQ(field->text(), "");
}

TEST_F(StudioTest, LockingKeepsTheSeedOfTheArtOnThePage) {
    runAccepted();
    const uint32_t seed = window().lastRun()->runSeed;
    window().action("lockSeed")->trigger();
    EXPECT_EQ(window().lockedSeed(), std::optional<uint32_t>(seed));
    // Accepting again at once draws the same picture from it.
    const std::string before = art(window());
    ASSERT_TRUE(window().undo());
    runAccepted();
    EXPECT_EQ(art(window()), before);
}

}  // namespace
}  // namespace sl::studio::test
