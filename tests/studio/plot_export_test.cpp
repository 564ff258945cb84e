// File > Export's plot outputs: the filters offer plot SVG, HPGL and G-code, the plot
// settings dialog takes the tool's plot options with the tool's defaults, and the bytes are
// the tool's for the same run and settings; a setting the plot refuses stays in the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "studio_fixture.h"
#include "support/tool_process.h"

namespace sl::studio::test {
namespace {

using stormlace::cli_test::ScratchFolder;

// Chooses `path` with `filter` in File > Export's file dialog, which `openExport` opens, and
// answers the plot settings dialog, once it is up, with `user` (real input events); the
// filters offered are left in `filters`.
void exportThroughTheMenu(MainWindow& window, const std::function<void()>& openExport,
                          const std::string& path, const QString& filter,
                          QString& filters, const std::function<void(QDialog&)>& user) {
    window.askFileName = [&](const FileQuestion& question) {
        filters = question.filters;
        if (question.chosenFilter) *question.chosenFilter = filter;
        return QString::fromStdString(path);
    };
    // The key press may run queued events before the dialog is up: wait for it.
    std::function<void()> answer = [&] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr) {
            QTimer::singleShot(10, &window, answer);
            return;
        }
        EXPECT_EQ(shown->objectName(), "exportOptions");
        EXPECT_EQ(shown->windowTitle(), "Plot Settings");
        user(*shown);
        if (shown->isVisible()) shown->reject();
    };
    QTimer::singleShot(0, &window, answer);
    openExport();
}

void typeInRow(QDialog& shown, const char* name, const QString& text) {
    auto* edit = shown.findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

std::string toolPlot(ScratchFolder& folder, const std::string& output,
                     const std::vector<std::string>& options) {
    std::vector<std::string> args{"generate", "--plugin", STORMLACE_PLUGIN_PATH, "--from",
                                  "art.svg",  "-o",       output};
    args.insert(args.end(), options.begin(), options.end());
    const auto drawn = stormlace::cli_test::runTool(folder, args);
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    return folder.read(output);
}

TEST_F(StudioTest, ExportWritesThePlotOutputsTheToolWritesWithTheSameSettings) {
    runAccepted();
    const auto ctrlE = [this] { press(QKeySequence("Ctrl+E")); };
    ScratchFolder folder;
    ASSERT_TRUE(window().exportDocument(folder.file("art.svg"), ExportOptions{}));

    // HPGL through the menu: the tool's defaults shown, hatching, a margin and hidden lines
    // kept typed and clicked in.
    QString filters;
    exportThroughTheMenu(window(), ctrlE, folder.file("art.hpgl"), "HPGL (*.hpgl)", filters,
                         [](QDialog& shown) {
                             EXPECT_EQ(shown.findChild<QLineEdit*>("plotTolerance")->text(), "0.05");
                             EXPECT_EQ(shown.findChild<QLineEdit*>("plotMargin")->text(), "0");
                             EXPECT_EQ(shown.findChild<QLineEdit*>("gcodePenUp"), nullptr);
                             typeInRow(shown, "plotHatch", "2");
                             typeInRow(shown, "plotMargin", "10");
                             auto* occlude = shown.findChild<QCheckBox*>("plotOcclude");
                             ASSERT_NE(occlude, nullptr);
                             EXPECT_TRUE(occlude->isChecked());
                             QTest::mouseClick(occlude, Qt::LeftButton, {}, occlude->rect().center());
                             QTest::keyClick(&shown, Qt::Key_Return);
                         });
    for (const char* offered : {"Plot SVG (*.svg)", "HPGL (*.hpgl)", "G-code (*.gcode)"})
        EXPECT_TRUE(filters.contains(offered)) << offered;
    const std::string hpgl = folder.read("art.hpgl");
    ASSERT_EQ(hpgl.rfind("IN;", 0), 0u) << hpgl.substr(0, 80);
    EXPECT_NE(hpgl.find("SP1;"), std::string::npos);
    EXPECT_EQ(hpgl, toolPlot(folder, "tool.hpgl", {"--hatch", "2", "--margin", "10", "--no-occlude"}));

    // G-code with the pen commands and feeds of its own rows, a plot SVG by its filter.
    exportThroughTheMenu(window(), ctrlE, folder.file("art.gcode"), "G-code (*.gcode)", filters,
                         [](QDialog& shown) {
                             EXPECT_EQ(shown.findChild<QLineEdit*>("gcodePenUp")->text(),
                                       "M3 S30 G4 P0.2");
                             EXPECT_EQ(shown.findChild<QLineEdit*>("gcodeFeed")->text(), "3000");
                             typeInRow(shown, "plotHatch", "");
                             typeInRow(shown, "gcodePenUp", "M5");
                             typeInRow(shown, "gcodePenDown", "M3 S1000");
                             typeInRow(shown, "gcodeFeed", "1500");
                             typeInRow(shown, "gcodeTravelFeed", "6000");
                             typeInRow(shown, "plotTolerance", "0.1");
                             EXPECT_EQ(shown.findChild<QLineEdit*>("plotPenWidth")->text(), "0.3");
                             typeInRow(shown, "plotPenWidth", "0.5");
                             QTest::keyClick(&shown, Qt::Key_Return);
                         });
    const std::vector<std::string> gcodeOptions{
        "--margin",       "10",       "--no-occlude",   "--tolerance", "0.1",
        "--gcode-pen-up", "M5",       "--gcode-pen-down", "M3 S1000", "--gcode-feed",
        "1500",           "--gcode-travel-feed", "6000", "--pen-width", "0.5"};
    const std::string gcode = folder.read("art.gcode");
    EXPECT_NE(gcode.find("M3 S1000"), std::string::npos);
    EXPECT_EQ(gcode, toolPlot(folder, "tool.gcode", gcodeOptions));

    // The settings are there in the next run of the app, and write the same bytes.
    reopenWindow();
    EXPECT_EQ(window().exportOptions().plot.gcodePenDown, std::optional<std::string>("M3 S1000"));
    EXPECT_EQ(window().exportOptions().plot.margin, "10");
    EXPECT_EQ(window().exportOptions().plot.penWidth, "0.5");
    EXPECT_FALSE(window().exportOptions().plot.occlude);
    EXPECT_FALSE(window().exportOptions().plot.pens.has_value());
    window().askUnsaved = [] { return UnsavedAnswer::Discard; };
    ASSERT_TRUE(window().openDocument(folder.file("art.svg")));
    ASSERT_TRUE(window().exportDocument(folder.file("again.gcode")));
    EXPECT_EQ(folder.read("again.gcode"), gcode);

    ExportOptions plotSvg;
    plotSvg.plotSvg = true;
    plotSvg.plot.pens = "1=#000000 Black;2=rgb:1,0,0 Red";
    ASSERT_TRUE(window().exportDocument(folder.file("plot.svg"), plotSvg));
    EXPECT_NE(folder.read("plot.svg").find("Black"), std::string::npos);
    EXPECT_EQ(folder.read("plot.svg"),
              toolPlot(folder, "tool-plot.svg", {"--plot", "--pens", "1=#000000 Black;2=rgb:1,0,0 Red"}));
}

TEST_F(StudioTest, APlotSettingThePlotRefusesStaysInTheDialogAndNothingIsWritten) {
    runAccepted();
    const auto ctrlE = [this] { press(QKeySequence("Ctrl+E")); };
    ScratchFolder folder;
    QString filters;
    exportThroughTheMenu(window(), ctrlE, folder.file("art.hpgl"), "HPGL (*.hpgl)", filters,
                         [](QDialog& shown) {
                             typeInRow(shown, "plotHatch", "0");
                             QTest::keyClick(&shown, Qt::Key_Return);
                             EXPECT_TRUE(shown.isVisible());
                             auto* problem = shown.findChild<QLabel*>("plotSettingsProblem");
                             ASSERT_NE(problem, nullptr);
                             EXPECT_FALSE(problem->isHidden());
                             EXPECT_EQ(problem->text(),
                                       "Hatch spacing: the spacing must be above 0 mm, got '0'");
                             QTest::keyClick(&shown, Qt::Key_Escape);
                         });
    EXPECT_EQ(folder.read("art.hpgl"), "");
    EXPECT_EQ(window().exportOptions().plot.hatch, "");  // Esc keeps the settings as they were

    // Given straight to the export, a refused value is the same one line, and no file.
    for (const auto& [row, expected] :
         {std::pair{&host::PlotSettingsText::hatch, "Hatch spacing: the spacing must be above 0 mm, got '-1'"},
          std::pair{&host::PlotSettingsText::margin, "Margin: the margin must be 0 mm or more, got '-1'"}}) {
        ExportOptions options;
        options.plot.*row = "-1";
        const auto status = window().exportDocument(folder.file("refused.gcode"), options);
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error(), expected);
        EXPECT_EQ(folder.read("refused.gcode"), "");
    }
}

}  // namespace
}  // namespace sl::studio::test
