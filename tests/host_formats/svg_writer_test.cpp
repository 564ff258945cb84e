/*
 * Formats small documents as SVG and checks the text piece by piece, then checks that a run record
 * stored in the SVG reads back as it was written. The fixture fills one document before each of
 * its tests; tags() cuts start tags out of the output and attr() reads single attributes from
 * them. The record tests pass the result of sampleRun() through the writer and back through the
 * reader, as text or as a file. Where a damaged or older record is needed, a regex edits freshly
 * written text, so those tests depend on how the writer spells and orders its attributes.
 */
#include "formats/svg_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "platform/atomic_file.h"
#include "formats/json_document.h"
#include "formats/param_file.h"
#include "sample_document.h"
#include "support/temp_dir.h"

namespace sl::host {
namespace {

using test::gray;
using test::paintStyle;
using test::polygon;
using test::rgb;

// Start tags of the given element, in document order.
std::vector<std::string> tags(const std::string& svg, const std::string& element) {
    std::vector<std::string> found;
    // One of space, > or / must follow the name, so asking for "g" does not also find longer names
    // that begin with g. The name goes into the pattern unescaped.
    const std::regex pattern("<" + element + "[ >/][^>]*>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        // The text is copied out because the iterator only points into svg, which several callers
        // pass as a temporary.
        found.push_back(it->str());
    }
    return found;
}

// The leading space and the equals sign pin the whole name: "seed" does not match inside run-seed,
// nor "stroke" in stroke-width. A missing attribute gives "(absent)", which keeps it apart from
// one that is present but empty.
std::string attr(const std::string& tag, const std::string& name) {
    const std::regex pattern(" " + name + "=\"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(tag, match, pattern) ? match[1].str() : std::string("(absent)");
}

class SvgWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body, so no test goes on with the
        // wrong page size.
        ASSERT_EQ(document.setPage(200.0f, 100.0f), SL_ERR_NONE);
        // Bottom: a filled, unstroked triangle.
        document.addArt(polygon({{10, 10}, {50, 10}, {30, 40}}, true,
                                paintStyle(true, rgb(1, 0, 0), false, gray(1), 1)));
        // A curved open line, stroked only, half transparent, round caps.
        ArtNode curve;
        curve.type = SL_ART_PATH;
        curve.style = paintStyle(false, gray(0), true, gray(1), 2.5f);
        curve.style.stroke.cap = SL_CAP_ROUND;
        curve.style.stroke.join = SL_JOIN_ROUND;
        curve.opacity = 0.5f;
        // Each segment is the anchor, then the incoming and the outgoing control point. The curve
        // therefore uses the first segment's outgoing (10, 0) and the second's incoming (20, 10),
        // which gives M0 0C10 0 20 10 20 20.
        curve.segments = {SLPathSegment{{0, 0}, {0, 0}, {10, 0}, 0},
                          SLPathSegment{{20, 20}, {20, 10}, {20, 20}, 0}};
        document.addArt(curve);
        // A group holding a dashed square and a compound path.
        ArtNode group;
        group.type = SL_ART_GROUP;
        group.opacity = 0.25f;
        // The handle is kept because the square and the compound path are added with it as their
        // parent.
        const SLArtHandle g = document.addArt(group);
        SLPathStyle dashed = paintStyle(true, test::process(0, 0, 0, 0.5f), true, rgb(0, 0, 1), 1);
        // The count says how many entries of the array form the pattern, here 3 on and 1.5 off.
        dashed.stroke.dash.count = 2;
        dashed.stroke.dash.array[0] = 3;
        dashed.stroke.dash.array[1] = 1.5f;
        dashed.stroke.miterLimit = 8;
        document.addArt(test::rectangle(100, 20, 140, 60, dashed), g);
        ArtNode compound;
        compound.type = SL_ART_COMPOUND_PATH;
        compound.style = paintStyle(true, gray(1), false, gray(0), 1);
        // The inner rectangle lies within the outer one and runs the same way round, so the
        // nonzero rule would fill it; even-odd makes it a hole. Set this before the style is
        // handed to the two child rectangles below.
        compound.style.evenOdd = 1;
        const SLArtHandle c = document.addArt(compound, g);
        document.addArt(test::rectangle(150, 10, 190, 50, compound.style), c);
        document.addArt(test::rectangle(160, 20, 180, 40, compound.style), c);
        // Hidden art and art without geometry draw nothing.
        ArtNode hidden = test::rectangle(0, 0, 5, 5, paintStyle(true, gray(1), false, gray(1), 1));
        hidden.userAttr = SL_ATTR_HIDDEN;
        document.addArt(hidden);
        ArtNode placed;
        placed.type = SL_ART_PLACED;
        document.addArt(placed);
    }

    Document document;
};

// Art coordinates have y going up and SVG has y going down. The outer group's matrix turns y into
// 100 - y, so the triangle's tip at y 40 lands at 60, and the nested art group must not flip
// again.
TEST_F(SvgWriterTest, PageIsPointsWithViewBoxAndOneFlip) {
    const std::string svg = formatSvg(document);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    const auto roots = tags(svg, "svg");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(attr(roots[0], "xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_EQ(attr(roots[0], "width"), "200pt");
    EXPECT_EQ(attr(roots[0], "height"), "100pt");
    EXPECT_EQ(attr(roots[0], "viewBox"), "0 0 200 100");
    const auto groups = tags(svg, "g");
    ASSERT_EQ(groups.size(), 2u);  // the flip, then the art group
    EXPECT_EQ(attr(groups[0], "transform"), "matrix(1 0 0 -1 0 100)");
    EXPECT_EQ(attr(groups[1], "transform"), "(absent)");
    EXPECT_EQ(svg.find("metadata"), std::string::npos);  // no run record given
    EXPECT_EQ(svg.substr(svg.size() - 12), "</g>\n</svg>\n");
}

// The indices follow the order in which SetUp adds the art. Adding, removing or reordering art
// there shifts them.
TEST_F(SvgWriterTest, OneElementPerObjectInPaintOrder) {
    const std::string svg = formatSvg(document);
    const auto paths = tags(svg, "path");
    ASSERT_EQ(paths.size(), 4u);  // triangle, curve, square, compound (hidden and placed: none)

    EXPECT_EQ(attr(paths[0], "d"), "M10 10L50 10L30 40Z");
    EXPECT_EQ(attr(paths[0], "fill"), "#ff0000");
    EXPECT_EQ(attr(paths[0], "stroke"), "none");
    EXPECT_EQ(attr(paths[0], "opacity"), "1");  // also a full opacity is on the element

    EXPECT_EQ(attr(paths[1], "d"), "M0 0C10 0 20 10 20 20");
    EXPECT_EQ(attr(paths[1], "fill"), "none");
    EXPECT_EQ(attr(paths[1], "stroke"), "#000000");
    EXPECT_EQ(attr(paths[1], "stroke-width"), "2.5");
    EXPECT_EQ(attr(paths[1], "stroke-linecap"), "round");
    EXPECT_EQ(attr(paths[1], "stroke-linejoin"), "round");
    EXPECT_EQ(attr(paths[1], "opacity"), "0.5");

    EXPECT_EQ(attr(paths[2], "fill"), "#808080");  // process k 0.5
    EXPECT_EQ(attr(paths[2], "stroke"), "#0000ff");
    EXPECT_EQ(attr(paths[2], "stroke-dasharray"), "3 1.5");
    EXPECT_EQ(attr(paths[2], "stroke-miterlimit"), "8");

    // Both child rectangles end up as subpaths of one d attribute. As two separate elements they
    // could not cut a hole in each other.
    EXPECT_EQ(attr(paths[3], "d"), "M150 10L190 10L190 50L150 50ZM160 20L180 20L180 40L160 40Z");
    EXPECT_EQ(attr(paths[3], "fill"), "#000000");  // gray 1 is full ink
    EXPECT_EQ(attr(paths[3], "fill-rule"), "evenodd");

    // The group's opacity sits on its element, which encloses the square and the compound.
    const size_t groupAt = svg.find("<g opacity=\"0.25\">");
    ASSERT_NE(groupAt, std::string::npos);
    // The first closing tag after the group's start is its own only because no further group is
    // nested in it.
    const size_t groupEnd = svg.find("</g>", groupAt);
    EXPECT_GT(svg.find(paths[2]), groupAt);
    EXPECT_LT(svg.find(paths[3]), groupEnd);
    EXPECT_LT(svg.find(paths[1]), groupAt);
}

TEST_F(SvgWriterTest, SameDocumentSameBytes) {
    const std::string first = formatSvg(document);
    EXPECT_EQ(formatSvg(document), first);
    // The copy is built from captured data, so equal bytes also show that the output does not
    // depend on which Document object holds the art.
    Document copy;
    ASSERT_TRUE(loadDocument(captureDocument(document), copy).ok());
    EXPECT_EQ(formatSvg(copy), first);
}

TEST(SvgColours, ConvertEachKindToSrgbAndClamp) {
    struct Case {
        SLColour colour;
        const char* hex;
    };
    // Components are scaled by 255 and rounded. Gray counts ink: 0.25 leaves 0.75, or 191.25,
    // which is bf. Process ink multiplies with black: (0, 0.5, 1, 0.5) gives red 1 * 0.5 = 80,
    // green 0.5 * 0.5 = 40 and blue 0; adding black to each ink instead would turn green to 00.
    // The spot colour converts through its process components, and the pattern shows as mid grey
    // although its components are zero.
    const Case cases[] = {
        {gray(0), "#ffffff"},
        {gray(0.25f), "#bfbfbf"},
        {gray(1.5f), "#000000"},  // overshoot clamps at output only
        {test::process(1, 0, 0, 0), "#00ffff"},
        {test::process(0, 0.5f, 1, 0.5f), "#804000"},
        {rgb(0.2f, 0.4f, 0.6f), "#336699"},
        {rgb(1.2f, -0.3f, 0.5f), "#ff0080"},
        {SLColour{SL_COLOUR_SPOT, {0, 1, 0, 0}, 9}, "#ff00ff"},
        {SLColour{SL_COLOUR_PATTERN, {0, 0, 0, 0}, 1}, "#808080"},
    };
    for (const Case& c : cases) {
        Document document;
        document.addArt(
            polygon({{0, 0}, {1, 0}, {1, 1}}, true, paintStyle(true, c.colour, false, gray(1), 1)));
        const auto paths = tags(formatSvg(document), "path");
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(attr(paths[0], "fill"), c.hex) << c.colour.kind;
    }
    // A painted fill whose colour is none shows as none; "none" is for what is not painted,
    // so a painted stroke of width 0 keeps its colour with its width (and draws nothing).
    Document document;
    document.addArt(polygon({{0, 0}, {1, 0}, {1, 1}}, true,
                            paintStyle(true, SLColour{SL_COLOUR_NONE, {}, 0}, true, gray(1), 0)));
    document.addArt(
        polygon({{0, 0}, {1, 0}, {1, 1}}, true, paintStyle(false, gray(1), false, gray(1), 3)));
    const auto paths = tags(formatSvg(document), "path");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(attr(paths[0], "fill"), "none");
    EXPECT_EQ(attr(paths[0], "stroke"), "#000000");
    EXPECT_EQ(attr(paths[0], "stroke-width"), "0");
    EXPECT_EQ(attr(paths[1], "fill"), "none");
    EXPECT_EQ(attr(paths[1], "stroke"), "none");
    // The unpainted stroke was given width 3, yet no width is written for it.
    EXPECT_EQ(attr(paths[1], "stroke-width"), "(absent)");
}

RunRecord sampleRun() {
    RunRecord run;
    run.params.lineSets = 700;
    run.params.curvatureX = 50.0f;
    run.params.curvatureY = -0.1f;
    run.params.shapeKind = 26;
    run.params.dialogBoundsValid = 1;
    // The two seeds differ so that a reader or writer that mixes them up fails the tests. Random
    // values and dialog are left at their defaults; tests that need them set them.
    run.runSeed = 0xDEADBEEFu;
    run.userSeed = 7u;
    run.input = test::everyFieldDocument();  // names with & < > " in them
    return run;
}

TEST_F(SvgWriterTest, MetadataRecordsTheRunAndReadsBack) {
    RunRecord run = sampleRun();
    // The comparison further down is exact, so 0.1f and 0.99999994f, the largest float below 1,
    // fail if the writer drops digits.
    run.randomValues = {0.0f, 0.5f, 0.1f, 0.99999994f};
    run.dialog = RunDialog::Accepted;
    const std::string svg = formatSvg(document, &run);
    ASSERT_EQ(tags(svg, "metadata").size(), 1u);
    EXPECT_LT(svg.find("<metadata>"), svg.find("<g "));

    auto read = parseSvgRunRecord(svg, "art.svg");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().runSeed, 0xDEADBEEFu);
    EXPECT_EQ(read.value().userSeed, std::optional<uint32_t>(7u));
    // Compares the raw bytes of the whole struct, so a field added to it is covered without a
    // change here.
    EXPECT_EQ(std::memcmp(&read.value().params, &run.params, sizeof run.params), 0);
    // The record in its readable form too, beside the binary one.
    ASSERT_EQ(tags(svg, "stormlace:settings").size(), 1u);
    EXPECT_NE(svg.find("\"lineSets\": 700,"), std::string::npos);
    // The title names the user's seed, not the run seed.
    EXPECT_NE(svg.find("<title>Stormlace, seed 7</title>"), std::string::npos);
    EXPECT_EQ(read.value().randomValues, run.randomValues);
    EXPECT_EQ(read.value().dialog, RunDialog::Accepted);
    // The inputs are compared through their JSON text, which also shows that the markup characters
    // in the names were escaped and restored.
    EXPECT_EQ(formatDocumentJson(read.value().input), formatDocumentJson(run.input));

    // The art itself is unchanged by the record.
    EXPECT_EQ(tags(svg, "path"), tags(formatSvg(document), "path"));
}

TEST_F(SvgWriterTest, SeededRunHasNoRandomValues) {
    const RunRecord run = sampleRun();
    test::TempDir dir;
    const std::string path = dir.file("art.svg");
    ASSERT_TRUE(writeSvgFile(path, document, &run).ok());
    auto read = readSvgRunRecord(path);
    ASSERT_TRUE(read.ok()) << read.error();
    // An empty list must come back as empty, not as an error.
    EXPECT_TRUE(read.value().randomValues.empty());
    EXPECT_EQ(read.value().params.lineSets, 700);
    EXPECT_EQ(read.value().dialog, RunDialog::None);
}

// Files written before the user's seed was kept apart hold the run seed alone, as "seed";
// they read back with that run seed and no user seed.
TEST_F(SvgWriterTest, OlderRecordsHoldTheRunSeedAsSeed) {
    RunRecord run = sampleRun();
    // Must happen before formatting: with a user seed present, the renaming below would leave two
    // attributes called seed in one tag.
    run.userSeed.reset();
    const std::string svg = std::regex_replace(
        std::regex_replace(formatSvg(document, &run), std::regex(" version=\"2\""), ""),
        std::regex(" run-seed="), " seed=");
    // Guards the edit itself; if the writer's spelling changes and the pattern no longer matches,
    // the test stops here instead of reading a current record.
    ASSERT_EQ(svg.find("run-seed"), std::string::npos);
    auto read = parseSvgRunRecord(svg, "old.svg");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().runSeed, 0xDEADBEEFu);
    EXPECT_FALSE(read.value().userSeed.has_value());
}

// The layer is one Inkscape layer with the page flip; --clip-to-page clips it to the page.
TEST_F(SvgWriterTest, TheLayerIsAnInkscapeLayerAndClipsToThePageWhenAsked) {
    const std::string plain = formatSvg(document);
    EXPECT_NE(plain.find("<title>Stormlace</title>"), std::string::npos);
    EXPECT_NE(plain.find("<g id=\"layer1\" inkscape:groupmode=\"layer\" "
                         "inkscape:label=\"Stormlace\" transform=\"matrix(1 0 0 -1 0 "),
              std::string::npos);
    EXPECT_EQ(plain.find("clip-path"), std::string::npos);
    // Only the clipping flag is on.
    const std::string clipped = formatSvg(document, SvgOptions{nullptr, true, nullptr});
    EXPECT_NE(clipped.find("<clipPath id=\"page\"><rect x=\"0\" y=\"0\" width=\""),
              std::string::npos);
    // The clip group opens before the layer and so encloses it. If it were missing, find would
    // return npos, the largest value, and the comparison would fail.
    EXPECT_LT(clipped.find("<g clip-path=\"url(#page)\">"), clipped.find("id=\"layer1\""));
    EXPECT_EQ(tags(clipped, "path"), tags(plain, "path"));
}

// How the run's dialog ended reads back as it was written, each way.
TEST_F(SvgWriterTest, DialogOutcomeReadsBack) {
    for (const RunDialog outcome : {RunDialog::None, RunDialog::Accepted, RunDialog::Cancelled}) {
        RunRecord run = sampleRun();
        run.dialog = outcome;
        auto read = parseSvgRunRecord(formatSvg(document, &run), "art.svg");
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value().dialog, outcome) << static_cast<int>(outcome);
    }
}

TEST_F(SvgWriterTest, DamagedOrMissingRecordsAreRefused) {
    const RunRecord run = sampleRun();
    const std::string good = formatSvg(document, &run);
    // Replaces the first match only, so each case has a single point of damage.
    auto replaced = [&good](const std::regex& pattern, const std::string& with) {
        return std::regex_replace(good, pattern, with, std::regex_constants::format_first_only);
    };
    struct Case {
        std::string svg;
        const char* message;
    };
    // Each message names the check that should refuse the record. For the numbers, -4 must not
    // wrap round to a large unsigned value, and 4294967296 is one more than 32 bits can hold. For
    // params, 00ff is valid hexadecimal but only two bytes long, while zz fails on its digits.
    const Case cases[] = {
        {formatSvg(document), "no Stormlace run record"},
        {replaced(std::regex(" seed=\"[0-9]*\" run-seed=\"[0-9]*\""), ""), "has no seed"},
        {replaced(std::regex(" seed=\"[0-9]*\""), " seed=\"-4\""), "is not a 32-bit number"},
        {replaced(std::regex(" run-seed=\"[0-9]*\""), " run-seed=\"4294967296\""),
         "is not a 32-bit number"},
        {replaced(std::regex(" params=\"[0-9a-f]*\""), " params=\"00ff\""), "228 bytes"},
        {replaced(std::regex(" params=\"[0-9a-f]*\""), " params=\"zz\""), "not hexadecimal"},
        {replaced(std::regex("\"width\": 595.2756"), "\"width\": \"wide\""),
         "page.width: expected a number"},
        // The parser refuses the XML, the scanner of a build without one the record.
        {replaced(std::regex("</stormlace:input>"), ""),
         STORMLACE_TEST_XML_PARSER ? "not well-formed XML" : "damaged"},
        {replaced(std::regex(" params="), " dialog=\"maybe\" params="), "dialog 'maybe'"},
    };
    for (const Case& c : cases) {
        // A pattern that matched nothing would leave the text undamaged; this reports that as a
        // stale case rather than as a reader that accepts too much.
        ASSERT_NE(c.svg, good) << c.message;
        auto read = parseSvgRunRecord(c.svg, "art.svg");
        ASSERT_FALSE(read.ok()) << c.message;
        EXPECT_NE(read.error().find(c.message), std::string::npos) << read.error();
        // The error must begin with the name passed to the parser, so that a user can tell which
        // file was refused.
        EXPECT_EQ(read.error().rfind("art.svg", 0), 0u) << read.error();
    }
}

// The file is plain, valid XML: checked by the system's XML parser when it is there.
TEST_F(SvgWriterTest, IsWellFormedXml) {
    if (std::system("command -v xmllint > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xmllint";
    const RunRecord run = sampleRun();
    test::TempDir dir;
    const std::string path = dir.file("art.svg");
    ASSERT_TRUE(writeSvgFile(path, document, &run).ok());
    // With --noout the tool only parses, and its exit status is 0 when the file is well formed.
    // The quotes let the path contain spaces.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
}

}  // namespace
}  // namespace sl::host
