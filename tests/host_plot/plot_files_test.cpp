// The plot's files read back: HPGL and G-code give the plot SVG's polylines, every point on
// the page; the files carry the run record; the bytes do not depend on the thread count.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "formats/svg_text.h"
#include "plot/plot_writers.h"
#include "plot_documents.h"

namespace sl::plot_test {
namespace {

struct MmPoint {
    double x, y;
};
using MmLine = std::vector<MmPoint>;
// The form all three readers produce, so that the formats can be compared: the pen number and its
// lines in drawing order, in millimetres with y up.
struct MmLayer {
    int pen;
    std::vector<MmLine> lines;
};

// The layers of a plot SVG, in y-up millimetres like the other two.
std::vector<MmLayer> readSvg(const std::string& svg, double heightMm) {
    std::vector<MmLayer> layers;
    const std::string layerTag = "<g id=\"layer", lineTag = "<polyline points=\"";
    for (size_t at = 0;;) {
        // Walks the text by whichever tag comes next. A tag that is not found gives npos, the
        // largest value, so the comparison below still picks the other one.
        const size_t layer = svg.find(layerTag, at), line = svg.find(lineTag, at);
        if (layer == std::string::npos && line == std::string::npos) break;
        if (layer < line) {
            const std::string mode = "\" inkscape:groupmode=\"layer\"";
            // The search starts after the tag, so it finds the quote that closes the id; the layer
            // mode must follow at once.
            EXPECT_EQ(svg.compare(svg.find('"', layer + layerTag.size()), mode.size(), mode), 0);
            // stoi stops at that closing quote, which leaves the pen number.
            layers.push_back({std::stoi(svg.substr(layer + layerTag.size())), {}});
            at = layer + 1;
            continue;
        }
        const size_t from = line + lineTag.size(), to = svg.find('"', from);
        MmLine points;
        std::istringstream in(svg.substr(from, to - from));
        std::string pair;
        while (in >> pair) {
            const size_t comma = pair.find(',');
            // SVG counts y downwards from the top edge, so y is taken from the page height: on a
            // 297 mm page, 295 reads back as 2.
            points.push_back({std::stod(pair.substr(0, comma)), heightMm - std::stod(pair.substr(comma + 1))});
        }
        // Needs a layer already opened, so a polyline has to follow its group's tag.
        layers.back().lines.push_back(points);
        at = to;
    }
    return layers;
}

// Reads a flat list x,y,x,y as pairs: "40,80,121,160" gives (40, 80) and (121, 160). Empty text
// gives none, which is how a bare PU reads.
std::vector<std::pair<double, double>> numbers(const std::string& text) {
    std::vector<std::pair<double, double>> pairs;
    std::istringstream in(text);
    std::string x, y;
    while (std::getline(in, x, ',') && std::getline(in, y, ',')) pairs.emplace_back(std::stod(x), std::stod(y));
    return pairs;
}

// HPGL as a plotter runs it: SP picks the pen, PU moves up (ending a line), PD draws.
std::vector<MmLayer> readHpgl(const std::string& hpgl) {
    std::vector<MmLayer> layers;
    // A comment's text is quoted and may hold anything but a double quote.
    std::string plain;
    // Comment text is removed before splitting, because a semicolon inside it would otherwise end
    // an instruction. The index is left on the closing quote and the loop steps past it, so only
    // CO and its semicolon remain.
    for (size_t i = 0; i < hpgl.size(); ++i) {
        if (hpgl.compare(i, 3, "CO\"") == 0) {
            i = hpgl.find('"', i + 3);
            EXPECT_NE(i, std::string::npos) << "an unfinished comment";
            plain += "CO";
            if (i == std::string::npos) break;
            continue;
        }
        plain += hpgl[i];
    }
    std::istringstream in(plain);
    std::string instruction;
    bool down = false;
    MmPoint at{0, 0};
    while (std::getline(in, instruction, ';')) {
        // Instructions are separated by a semicolon and a newline, so each piece but the first
        // starts with the newline, and the last piece is nothing else.
        while (!instruction.empty() && std::isspace(static_cast<unsigned char>(instruction[0])))
            instruction.erase(0, 1);
        if (instruction.empty()) continue;
        const std::string op = instruction.substr(0, 2), args = instruction.substr(2);
        if (op == "SP") {
            // SP0 puts the pen away and opens no layer.
            if (std::stoi(args) != 0) layers.push_back({std::stoi(args), {}});
        } else if (op == "PU") {
            down = false;
            // A plotter unit is 1/40 mm, so 121 reads as 3.025. With several pairs the last one is
            // where the pen stays.
            for (const auto& [x, y] : numbers(args)) at = {x / 40.0, y / 40.0};
        } else if (op == "PD") {
            // The line begins where the pen came down, which is the last PU position. A further PD
            // while it is down continues the same line.
            if (!down) layers.back().lines.push_back({at});
            down = true;
            for (const auto& [x, y] : numbers(args)) layers.back().lines.back().push_back({x / 40.0, y / 40.0});
        } else if (op != "IN" && op != "CO") {
            ADD_FAILURE() << "unexpected instruction " << instruction;
        }
    }
    return layers;
}

// The leading space keeps the letter from matching inside another word, and stod stops at the next
// space. A missing word gives NaN, which fails every later comparison instead of passing as zero.
double word(const std::string& line, char letter) {
    const size_t at = line.find(std::string(" ") + letter);
    return at == std::string::npos ? std::nan("") : std::stod(line.substr(at + 2));
}

// G-code as GRBL runs it, with the pen lift's commands as given.
std::vector<MmLayer> readGcode(const std::string& gcode, const host::GcodeSettings& settings) {
    std::vector<MmLayer> layers;
    std::istringstream in(gcode);
    std::string line;
    bool down = false;
    MmPoint at{0, 0};
    while (std::getline(in, line)) {
        // Only the pen comments open a layer; other comment lines, such as the run record, match
        // no branch and are passed over.
        if (line.rfind("; pen ", 0) == 0) {
            layers.push_back({std::stoi(line.substr(6)), {}});
        } else if (line == settings.penDown) {
            down = true;
            layers.back().lines.push_back({at});
        } else if (line == settings.penUp) {
            down = false;
        } else if (line.rfind("G0 ", 0) == 0 || line.rfind("G1 ", 0) == 0) {
            at = {word(line, 'X'), word(line, 'Y')};
            if (down) layers.back().lines.back().push_back(at);
            // A move with the pen up must be G0; with the pen down both are accepted.
            EXPECT_TRUE(down || line[1] == '0') << "a pen-up move drawn with G1: " << line;
        }
    }
    return layers;
}

// Sizes are asserted before anything is indexed. A failed assertion leaves only this function, so
// the calling test goes on.
void expectSameLayers(const std::vector<MmLayer>& got, const std::vector<MmLayer>& want, double within,
                      const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t l = 0; l < got.size(); ++l) {
        EXPECT_EQ(got[l].pen, want[l].pen) << what;
        ASSERT_EQ(got[l].lines.size(), want[l].lines.size()) << what << " pen " << want[l].pen;
        for (size_t i = 0; i < got[l].lines.size(); ++i) {
            ASSERT_EQ(got[l].lines[i].size(), want[l].lines[i].size()) << what;
            for (size_t k = 0; k < got[l].lines[i].size(); ++k) {
                EXPECT_NEAR(got[l].lines[i][k].x, want[l].lines[i][k].x, within) << what;
                EXPECT_NEAR(got[l].lines[i][k].y, want[l].lines[i][k].y, within) << what;
            }
        }
    }
}

// Circles and lines in three colours scattered over the page and past its edges.
void busyDocument(Document& document) {
    document.setPage(300, 200);
    uint32_t seed = 7;
    auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly, and dividing by 2^24 gives a
        // value from 0 up to but not including 1.
        return static_cast<float>(seed >> 8) / 16777216.0f * range;
    };
    const SLColour colours[] = {rgb(0, 0, 0), rgb(1, 0, 0), rgb(0, 0.3f, 1)};
    for (int i = 0; i < 60; ++i) {
        // On the 300 by 200 page, x runs from -20 to 320 and y from -20 to 220, so some lines
        // cross the edges and have to be cut.
        ArtNode n = node(line(next(340) - 20, next(240) - 20, next(340) - 20, next(240) - 20, colours[i % 3]));
        document.addArt(n);
        // The circle keeps the line's stroke colour and is filled with the next of the three, so
        // its fill always differs from its outline and hides what lies below.
        ArtNode circle = n;
        circle.closed = true;
        const float size = 5 + next(40);
        circle.segments = host::ovalOutline(next(320) - 10, next(220) - 10, size, size, false);
        circle.style.fillPaint = 1;
        circle.style.fill.colour = colours[(i + 1) % 3];
        document.addArt(circle);
    }
}

// The same scatter drawn with strokes up to 12 points wide, every cap and join, and dashes
// on every third object, so bands and dashes hide one another everywhere.
void busyStrokesDocument(Document& document) {
    Document plain;
    busyDocument(plain);
    document.setPage(plain.page().width, plain.page().height);
    int i = 0;
    for (const SLArtHandle art : plain.topLevel()) {
        ArtNode n = *plain.find(art);
        // Widths run from 0.5 to 11.5 points: object 5 gives 35 % 12 = 11, hence 11.5.
        n.style.stroke.width = 0.5f + static_cast<float>((i * 7) % 12);
        n.style.stroke.cap = i % 3;
        // The join changes every three objects while the cap changes with each, so nine in a row
        // cover all nine pairs.
        n.style.stroke.join = (i / 3) % 3;
        if (i % 3 == 0) {
            // An odd number of lengths with a zero in the middle, started at varying offsets,
            // exercises the less ordinary dash patterns.
            n.style.stroke.dash.count = 3;
            n.style.stroke.dash.array[0] = 6.0f;
            n.style.stroke.dash.array[1] = 0.0f;
            n.style.stroke.dash.array[2] = 4.0f;
            n.style.stroke.dash.offset = static_cast<float>(i % 5);
        }
        document.addArt(n);
        ++i;
    }
}

// The two seeds reappear in the record line expected further down, so change them together.
host::RunRecord sampleRecord() {
    host::RunRecord run;
    run.runSeed = 42;
    run.userSeed = 3;
    run.params.lineSets = 30;
    return run;
}

TEST(PlotFiles, HpglAndGcodeDrawThePlotSvgsLines) {
    if (!STORMLACE_PLOTS) GTEST_SKIP() << "this build has no Clipper";
    Document document;
    busyDocument(document);
    for (const bool hatch : {false, true}) {
        host::PlotSettings settings;
        if (hatch) settings.hatchMm = 2.0;
        settings.marginMm = 5.0;
        const auto plot = host::plotDocument(document, settings);
        ASSERT_TRUE(plot) << plot.error();
        ASSERT_EQ(plot.value().pens.size(), 3u);
        const host::RunRecord run = sampleRecord();
        const double heightMm = host::toMm(plot.value().heightUm);
        const auto svg = readSvg(host::formatPlotSvg(plot.value(), &run), heightMm);
        ASSERT_EQ(svg.size(), 3u);
        size_t lines = 0;
        for (const MmLayer& layer : svg) {
            for (const MmLine& line : layer.lines) {
                ++lines;
                for (const MmPoint& p : line) {
                    // The margin is 5 mm on each side, and no point may pass it although the
                    // artwork runs beyond the page.
                    EXPECT_GE(p.x, 5.0);
                    EXPECT_GE(p.y, 5.0);
                    EXPECT_LE(p.x, host::toMm(plot.value().widthUm) - 5.0);
                    EXPECT_LE(p.y, heightMm - 5.0);
                }
            }
        }
        EXPECT_EQ(lines, plot.value().stats.pathsAfter);
        // HPGL rounds to units of 0.025 mm, so a coordinate may be off by half a unit, 0.0125 mm.
        // The tiny addition absorbs floating-point error.
        expectSameLayers(readHpgl(host::formatHpgl(plot.value(), &run)), svg, 0.0125 + 1e-9, "HPGL");
        host::GcodeSettings gcode;
        gcode.travelFeedMmPerMin = hatch ? 0.0 : 9000.0;
        if (!hatch) gcode.penUp = "M5";
        const std::string program = host::formatGcode(plot.value(), gcode, &run);
        // readGcode reports any pen-up G1, so only the run without a travel feed is read back. Its
        // tolerance is tiny because millimetres with three decimals hold whole micrometres
        // exactly.
        if (hatch) {
            expectSameLayers(readGcode(program, gcode), svg, 1e-9, "G-code");
        } else {
            EXPECT_NE(program.find("\nG1 X"), std::string::npos);
            EXPECT_EQ(program.find("\nG0 X0 Y0\nM0\n; "), std::string::npos);
        }
    }
}

TEST(PlotFiles, TheSameBytesOnAnyNumberOfThreads) {
    if (!STORMLACE_PLOTS) GTEST_SKIP() << "this build has no Clipper";
    for (const auto build : {busyDocument, busyStrokesDocument}) {
        Document document;
        build(document);
        std::string first;
        for (const int threads : {1, 2, 5, 0}) {
            host::PlotSettings settings;
            settings.threads = threads;
            settings.hatchMm = 3.0;
            const auto plot = host::plotDocument(document, settings);
            ASSERT_TRUE(plot) << plot.error();
            const std::string bytes = host::formatPlotSvg(plot.value(), nullptr) +
                                      host::formatHpgl(plot.value(), nullptr) +
                                      host::formatGcode(plot.value(), settings.gcode, nullptr);
            // The single-threaded run comes first and becomes the reference for the other counts.
            if (first.empty()) first = bytes;
            EXPECT_EQ(bytes, first) << threads << " threads";
        }
    }
}

TEST(PlotFiles, TheRunRecordIsOneCommentLineWithoutADoubleQuote) {
    host::Plot plot;
    plot.widthUm = 210000;
    plot.heightUm = 297000;
    plot.pens.push_back({1, "Black", {0, 0, 0}, {{PlotPoint{1000, 2000}, PlotPoint{3025, 4012}}}});
    const host::RunRecord run = sampleRecord();
    std::string xml;
    host::appendRunRecordXml(xml, run);
    const std::string line = host::runRecordLine(run);
    EXPECT_EQ(line.find('"'), std::string::npos);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.rfind("<stormlace:run version='2' seed='3' run-seed='42'", 0), 0u) << line;
    // Its text reads back as the metadata's: only the attributes' quotes differ.
    const size_t tagEnd = line.find('>');
    // Comparison starts at the end of the opening tag, because the attribute quotes before it
    // differ by design. After it, unescaping must restore the metadata's text.
    EXPECT_EQ(host::unescapeXmlText(line.substr(tagEnd)).value(), xml.substr(xml.find('>')));

    const std::string hpgl = host::formatHpgl(plot, &run);
    // At 25 micrometres a unit, (1000, 2000) becomes 40,80, and (3025, 4012) becomes 121,160,
    // since 160.48 rounds down.
    EXPECT_EQ(hpgl, "IN;\nCO\"" + line + "\";\nSP1;\nPU40,80;\nPD121,160;\nPU;\nSP0;\n");
    const std::string gcode = host::formatGcode(plot, {}, &run);
    // Default settings: the pen is lifted before the first move and again before going home, and
    // the drawing feed is written on the G1 move.
    EXPECT_EQ(gcode, "; " + line +
                         "\nG21\nG90\nM3 S30 G4 P0.2\n; pen 1 Black\nG0 X1 Y2\nM3 S90 G4 P0.2\n"
                         "G1 X3.025 Y4.012 F3000\nM3 S30 G4 P0.2\nG0 X0 Y0\nM2\n");
    const std::string svg = host::formatPlotSvg(plot, &run);
    EXPECT_NE(svg.find("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\""), std::string::npos);
    EXPECT_NE(svg.find("<metadata>\n" + xml + "\n</metadata>"), std::string::npos);
    EXPECT_NE(svg.find("<g id=\"layer1\" inkscape:groupmode=\"layer\" inkscape:label=\"1 Black\" "
                       "fill=\"none\" stroke=\"#000000\""),
              std::string::npos);
    // y is flipped against the 297 mm height: 297 - 2 = 295 and 297 - 4.012 = 292.988.
    EXPECT_NE(svg.find("<polyline points=\"1,295 3.025,292.988\"/>"), std::string::npos);
    EXPECT_EQ(svg.find("clip"), std::string::npos);
}

// Millimetres drop trailing zeros and a bare decimal point. Units round to the nearest: 12
// micrometres is 0.48 of a unit and gives 0, 13 is 0.52 and gives 1, and negative values mirror
// this.
TEST(PlotFiles, MillimetresAndPlotterUnitsAreExact) {
    std::string text;
    for (const int64_t v : {0, 1500, -20, 1, 999, 1000, 123456789}) {
        host::appendMm(text, v);
        text += ' ';
    }
    EXPECT_EQ(text, "0 1.5 -0.02 0.001 0.999 1 123456.789 ");
    EXPECT_EQ(host::hpglUnits(12), 0);
    EXPECT_EQ(host::hpglUnits(13), 1);
    EXPECT_EQ(host::hpglUnits(1000), 40);
    EXPECT_EQ(host::hpglUnits(-13), -1);
}

}  // namespace
}  // namespace sl::plot_test
