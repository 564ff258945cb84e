// Pens by colour: one per colour the screen shows, named after the document's swatches, or
// the user's map with every colour going to its nearest ink.
#include <gtest/gtest.h>

#include "plot/pen_map.h"
#include "plot/pens.h"
#include "plot_documents.h"

namespace sl::plot_test {
namespace {

std::vector<std::string> penNames(const host::Plot& plot) {
    std::vector<std::string> names;
    for (const host::PenLayer& pen : plot.pens) names.push_back(std::to_string(pen.number) + " " + pen.name);
    return names;
}

void colourfulLines(Document& d) {
    fill(d, 100, 100,
         {line(10, 10, 90, 10, rgb(1, 0, 0)), line(10, 20, 90, 20, rgb(0, 0, 0)),
          line(10, 30, 90, 30, rgb(0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f)),
          line(10, 40, 90, 40, process(1, 1, 1, 1)), line(10, 50, 90, 50, rgb(0.8f, 0, 0))});
}

TEST(PlotPens, OnePenPerShownColourInPaintOrderNamedAfterSwatches) {
    if (!STORMLACE_PLOTS) GTEST_SKIP() << "this build has no Clipper";
    Document document;
    colourfulLines(document);
    const auto plot = host::plotDocument(document, {});
    ASSERT_TRUE(plot) << plot.error();
    // Full process ink is the registration colour's record, but on screen it is black: it
    // joins the black pen and "[Registration]" names no pen.
    EXPECT_EQ(penNames(plot.value()),
              (std::vector<std::string>{"1 Red", "2 Black", "3 #123456", "4 #cc0000"}));
    EXPECT_EQ(pathsOf(plot.value(), "Black").size(), 2u);
}

TEST(PlotPens, AMapSendsEveryColourToItsNearestInk) {
    if (!STORMLACE_PLOTS) GTEST_SKIP() << "this build has no Clipper";
    Document document;
    colourfulLines(document);
    host::PlotSettings settings;
    const auto map = host::parsePenMap("2=#ff0000 Red pen; 1=#000000 Ink ;7=#00ff00");
    ASSERT_TRUE(map) << map.error();
    settings.pens = map.value();
    const auto plot = host::plotDocument(document, settings);
    ASSERT_TRUE(plot) << plot.error();
    // In pen-number order; the green pen draws nothing and is left out.
    EXPECT_EQ(penNames(plot.value()), (std::vector<std::string>{"1 Ink", "2 Red pen"}));
    EXPECT_EQ(pathsOf(plot.value(), "Ink").size(), 3u);      // black, full process, #123456
    EXPECT_EQ(pathsOf(plot.value(), "Red pen").size(), 2u);  // red and #cc0000
}

TEST(PlotPens, MapTextIsCheckedEntryByEntry) {
    struct Bad {
        const char* text;
        const char* message;
    };
    for (const Bad& bad : {Bad{"", "the pen map names no colour (give NUMBER=COLOUR [NAME]; ...)"},
                           Bad{" ; ", "the pen map names no colour (give NUMBER=COLOUR [NAME]; ...)"},
                           Bad{"1=", "'1=' names no colour"},
                           Bad{"1=none", "'1=none' names no colour (none is no ink)"},
                           Bad{"black", "'black': expected NUMBER=COLOUR [NAME], e.g. 1=#000000 Black"},
                           Bad{"0=#000000", "'0=#000000': the pen number must be a whole number from 1 to 9999"},
                           Bad{"1=#000000;1=#ffffff", "pen 1 is given twice"}}) {
        const auto map = host::parsePenMap(bad.text);
        ASSERT_FALSE(map) << bad.text;
        EXPECT_EQ(map.error(), bad.message);
    }
    const auto good = host::parsePenMap("3=gray:1;4=rgb:0,0,1 Blue  fine");
    ASSERT_TRUE(good) << good.error();
    ASSERT_EQ(good.value().size(), 2u);
    EXPECT_EQ(good.value()[0].name, "#000000");
    EXPECT_EQ(good.value()[1].name, "Blue  fine");
    EXPECT_EQ(good.value()[1].number, 4);
}

TEST(PlotPens, NearestInkByLab) {
    // Dark blue is nearer black than red in CIELAB, though its red channel is the smaller gap.
    const host::Srgb darkBlue{0.07f, 0.2f, 0.34f};
    EXPECT_LT(host::labDistance(darkBlue, {0, 0, 0}), host::labDistance(darkBlue, {1, 0, 0}));
    EXPECT_EQ(host::labDistance({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 0.0);
}

}  // namespace
}  // namespace sl::plot_test
