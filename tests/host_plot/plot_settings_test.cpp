// Settings no plot can use are refused with one line, before anything is drawn.
#include <gtest/gtest.h>

#include <functional>

#include "plot_documents.h"

namespace sl::plot_test {
namespace {

// Changes one setting at a time from its default and expects plotDocument to refuse it with a
// message that names the limit and the value given. A second test ties success on an empty
// document to whether the build can plot.
TEST(PlotSettings, RefusesWhatNoPlotCanUse) {
    struct Bad {
        std::function<void(host::PlotSettings&)> change;
        const char* message;
    };
    const Bad cases[] = {
        {[](host::PlotSettings& s) { s.hatchMm = 0.0; }, "the hatch spacing must be above 0 mm, got 0"},
        {[](host::PlotSettings& s) { s.hatchMm = -1.5; }, "the hatch spacing must be above 0 mm, got -1.5"},
        {[](host::PlotSettings& s) { s.toleranceMm = 0.0; }, "the flattening tolerance must be above 0 mm, got 0"},
        {[](host::PlotSettings& s) { s.marginMm = -1.0; }, "the margin must be 0 mm or more, got -1"},
        {[](host::PlotSettings& s) { s.marginMm = 105.0; },
         "the page (210 x 297 mm) is smaller than twice the margin of 105 mm"},
        {[](host::PlotSettings& s) { s.gcode.feedMmPerMin = 0.0; }, "the G-code feed must be above 0 mm/min, got 0"},
    };
    Document document;
    document.setPage(595.2756f, 841.8898f);  // A4
    for (const Bad& bad : cases) {
        host::PlotSettings settings;
        bad.change(settings);
        const auto plot = host::plotDocument(document, settings);
        ASSERT_FALSE(plot) << bad.message;
        // Without Clipper the plot fails as well, but for another reason, so just the failure is
        // checked there.
        if (STORMLACE_PLOTS) {
            EXPECT_EQ(plot.error(), bad.message);
        }
    }
    host::PlotSettings fits;
    // Twice 104 mm leaves 2 mm of the 210 mm width, where 105 mm left nothing. checkPlotSettings
    // is asked directly, so this holds in either build.
    fits.marginMm = 104.0;
    EXPECT_TRUE(host::checkPlotSettings(fits, document.page()));
}

// Runs in both builds, hence no skip.
TEST(PlotSettings, ABuildWithoutClipperSaysSo) {
    Document document;
    const auto plot = host::plotDocument(document, {});
    EXPECT_EQ(static_cast<bool>(plot), static_cast<bool>(STORMLACE_PLOTS));
    if (!STORMLACE_PLOTS) {
        EXPECT_EQ(plot.error(), host::plottingUnavailableReason());
    }
}

}  // namespace
}  // namespace sl::plot_test
