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

}  // namespace
}  // namespace sl::studio::test
