// File > Document Setup as a person uses it: the page typed as the tool's --page takes it, one
// undo step, and the art keeping its place on the page when the page's height changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTemporaryDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "core/page_size_text.h"
#include "studio_fixture.h"

namespace sl::studio::test {
namespace {

// Opens Document Setup with its key; `user` works the dialog once it is up.
void withDocumentSetup(const std::function<void(QDialog&)>& user,
                       const std::function<void(QKeySequence)>& press) {
    bool seen = false;
    // Waits for the dialog: the key's delivery may run the event loop before it opens.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr || shown->objectName() != "documentSetup" || !shown->isVisible())
            return;
        poll.stop();
        seen = true;
        user(*shown);
        if (shown->isVisible()) {
            ADD_FAILURE() << "Document Setup is still open";
            shown->reject();
        }
    });
    poll.start();
    press(QKeySequence("Ctrl+Alt+P"));
    poll.stop();
    EXPECT_TRUE(seen);
}

// Types `text` as the page and presses Enter.
void typePage(QDialog& shown, const QString& text) {
    auto* page = shown.findChild<QComboBox*>("pageSize");
    ASSERT_NE(page, nullptr);
    page->lineEdit()->selectAll();
    QTest::keyClicks(page->lineEdit(), text);
    QTest::keyClick(page->lineEdit(), Qt::Key_Return);
}

// The lowest anchor's distance below the page's top edge, over the top-level paths.
double gapBelowTop(const host::Document& document) {
    double highest = -1e9;
    document.forEachArt([&](SLArtHandle, const host::ArtNode& node, int) {
        for (const SLPathSegment& s : node.segments) highest = std::max(highest, static_cast<double>(s.p.v));
    });
    return static_cast<double>(document.page().height) - highest;
}

TEST_F(StudioTest, DocumentSetupTakesTheToolsPageNamesAndUnitsAsOneUndoStep) {
    QTemporaryDir folder;
    const QString path = folder.filePath("squares.json");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(squaresDocument(2)));
    }
    ASSERT_TRUE(window().openDocument(path.toStdString()));
    const host::PageSize before = window().document().page();  // 400 x 500
    const double gap = gapBelowTop(window().document());
    const size_t depth = window().document().undoDepth();

    struct Case {
        const char* typed;
        const char* page;  // as the tool's --page reads it
    };
    const Case cases[] = {{"A5 landscape", "a5 landscape"}, {"210x297mm", "A4"},
                          {"8.5x11in", "letter"}, {"300x200", "300x200"}};
    size_t steps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        withDocumentSetup([&](QDialog& shown) { typePage(shown, c.typed); },
                          [&](QKeySequence keys) { press(keys); });
        const auto expected = host::parsePageSize(c.page);
        ASSERT_TRUE(expected.ok());
        EXPECT_EQ(window().document().page().width, expected.value().width);
        EXPECT_EQ(window().document().page().height, expected.value().height);
        EXPECT_NEAR(gapBelowTop(window().document()), gap, 1e-3) << "the art moved on the page";
        EXPECT_EQ(window().document().undoDepth(), depth + ++steps);
        EXPECT_EQ(window().undoAction()->text(), "Undo Page Size");
    }
    EXPECT_TRUE(window().modified());
    for (size_t i = 0; i < steps; ++i) press(QKeySequence("Ctrl+Z"));
    EXPECT_EQ(window().document().page().width, before.width);
    EXPECT_EQ(window().document().page().height, before.height);
    EXPECT_NEAR(gapBelowTop(window().document()), gap, 1e-3);
    EXPECT_FALSE(window().modified());  // back at the saved state

    // What the tool would refuse is refused in the dialog, which stays to be mended.
    withDocumentSetup([&](QDialog& shown) {
        typePage(shown, "A9");
        EXPECT_TRUE(shown.isVisible());
        auto* problem = shown.findChild<QLabel*>("pageSizeProblem");
        ASSERT_NE(problem, nullptr);
        EXPECT_TRUE(problem->isVisible());
        EXPECT_TRUE(problem->text().contains("got 'A9'")) << problem->text().toStdString();
        QTest::keyClick(&shown, Qt::Key_Escape);
    }, [&](QKeySequence keys) { press(keys); });
    EXPECT_EQ(window().document().page().width, before.width);
    EXPECT_EQ(window().document().undoDepth(), depth);
}

TEST(PageSizeText, ReadsBackAsThePageItNames) {
    for (const char* text : {"A4", "a4 landscape", "letter", "tabloid landscape", "123.5x77",
                             "210x297mm", "10x20cm"}) {
        SCOPED_TRACE(text);
        const auto page = host::parsePageSize(text);
        ASSERT_TRUE(page.ok()) << page.error();
        const auto again = host::parsePageSize(host::pageSizeText(page.value()));
        ASSERT_TRUE(again.ok()) << host::pageSizeText(page.value());
        EXPECT_EQ(again.value().width, page.value().width);
        EXPECT_EQ(again.value().height, page.value().height);
    }
    EXPECT_EQ(host::pageSizeText(host::parsePageSize("a4").value()), "A4");
    EXPECT_EQ(host::pageSizeText(host::parsePageSize("letter landscape").value()),
              "letter landscape");
}

}  // namespace
}  // namespace sl::studio::test
