// The File menu's questions for a file, asked through the keys a person presses: where they
// start and what they propose.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

#include "studio_fixture.h"

namespace sl::studio::test {
namespace {

void writeText(const QString& path, const std::string& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

TEST_F(StudioTest, SaveAndExportStartBesideTheDocumentElseInPicturesOrHome) {
    std::vector<FileQuestion> asked;
    window().askFileName = [&](const FileQuestion& question) {
        asked.push_back(question);
        return QString();  // cancelled
    };
    // A new document: the Pictures folder where there is one, else home; never the root.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString fallback =
        !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
    press(QKeySequence("Ctrl+Shift+S"));
    press(QKeySequence("Ctrl+E"));
    press(QKeySequence("Ctrl+O"));
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].start, fallback + "/untitled.json");
    EXPECT_EQ(asked[1].start, fallback + "/untitled.svg");
    EXPECT_EQ(asked[2].start, fallback);
    EXPECT_FALSE(asked[2].save);
    EXPECT_FALSE(window().modified());

    // A document from a folder: its folder, the export named after it.
    QTemporaryDir folder;
    const QString path = folder.filePath("garden.json");
    writeText(path, squaresDocument(2));
    ASSERT_TRUE(window().openDocument(path.toStdString())) << path.toStdString();
    asked.clear();
    press(QKeySequence("Ctrl+Shift+S"));
    press(QKeySequence("Ctrl+E"));
    press(QKeySequence("Ctrl+Shift+P"));  // Place
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].start, folder.path() + "/garden.json");
    EXPECT_EQ(asked[1].start, folder.path() + "/garden.svg");
    EXPECT_EQ(asked[2].start, folder.path());

    // An export chosen elsewhere is remembered for the next new document.
    QTemporaryDir exports;
    window().askFileName = [&](const FileQuestion& question) {
        asked.push_back(question);
        return question.title == "Export" ? exports.filePath("garden.json") : QString();
    };
    press(QKeySequence("Ctrl+E"));
    EXPECT_TRUE(QFileInfo::exists(exports.filePath("garden.json")));
    ASSERT_TRUE(window().newDocument());
    asked.clear();
    press(QKeySequence("Ctrl+E"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].start, exports.path() + "/untitled.svg");
}

TEST_F(StudioTest, OpenReadsAnSvgAndAStormlaceSvgWithTheRunThatDrewIt) {
    runAccepted();
    const size_t objects = window().document().artCount();
    const uint32_t seed = window().lastRun()->runSeed;
    QTemporaryDir folder;
    const QString exported = folder.filePath("picture.svg");
    ASSERT_TRUE(window().exportDocument(exported.toStdString()));
    window().askUnsaved = [] { return UnsavedAnswer::Discard; };
    ASSERT_TRUE(window().newDocument());
    ASSERT_EQ(window().lastRun(), nullptr);

    std::vector<FileQuestion> asked;
    window().askFileName = [&](const FileQuestion& question) {
        asked.push_back(question);
        return question.title == "Open Document" ? exported : QString();
    };
    press(QKeySequence("Ctrl+O"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].filters.contains("*.svg"));
    EXPECT_EQ(window().document().artCount(), objects);
    ASSERT_NE(window().lastRun(), nullptr) << "the record did not come with the SVG";
    EXPECT_EQ(window().lastRun()->runSeed, seed);
    EXPECT_TRUE(window().windowTitle().startsWith("picture.svg"));
    EXPECT_FALSE(window().modified());
    // New Seed draws the recorded run again from another seed, as one more step.
    EXPECT_TRUE(window().action("newSeed")->isEnabled());
    ASSERT_TRUE(window().newSeed(4242u));
    EXPECT_EQ(window().lastRun()->runSeed, 4242u);
    EXPECT_EQ(linePaths(window().document()), 30u);
    // Save does not write JSON over the SVG: it asks, proposing a document beside it.
    asked.clear();
    press(QKeySequence("Ctrl+S"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].start, folder.path() + "/picture.json");

    // An SVG of someone else's opens as art without a run.
    const QString plain = folder.filePath("plain.svg");
    writeText(plain, R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                     R"(<rect x="10" y="10" width="50" height="20" fill="red"/></svg>)");
    ASSERT_TRUE(window().openDocument(plain.toStdString()));
    EXPECT_EQ(window().document().artCount(), 1u);
    EXPECT_EQ(window().lastRun(), nullptr);
    EXPECT_FALSE(window().action("newSeed")->isEnabled());
    // What is neither says what is wrong and leaves the document as it was.
    const QString broken = folder.filePath("broken.svg");
    writeText(broken, "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    const auto refused = window().openDocument(broken.toStdString());
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("broken.svg"), std::string::npos) << refused.error();
    EXPECT_EQ(window().document().artCount(), 1u);
}

}  // namespace
}  // namespace sl::studio::test
