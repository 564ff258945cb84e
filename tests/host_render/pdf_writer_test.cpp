// The PDF export read by real PDF software: qpdf rewrites it with every stream decompressed
// so the operators, graphics states and boxes can be checked; MuPDF and pdftoppm (poppler)
// render it, and must show the picture our PNG shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "render/cairo_render.h"
#include "core/document_data.h"
#include "render/pdf_content.h"
#include "formats/pdf_metadata.h"
#include "render/pdf_writer.h"
#include "core/srgb.h"
#include "raster_compare.h"
#include "sample_document.h"
#include "support/temp_dir.h"

namespace sl::host {
namespace {

using test::gray;
using test::paintStyle;
using test::polygon;
using test::rectangle;
using test::rgb;

// The search resumes one character after the start of a match, not after its end, so matches that
// share a newline are both counted: "\nh\nh\n" holds "\nh\n" twice. Neighbouring operator lines
// share their newline in just this way.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Single quotes keep spaces and other shell characters in the path literal when std::system passes
// the line to a shell. The path must not hold a single quote itself, since that would end the
// quoting.
std::string quoted(const std::string& path) { return "'" + path + "'"; }

// The PDF of `document` as qpdf rewrites it in its QDF form: streams decompressed, one
// dictionary entry a line ("/MediaBox [ 0 0 160 100 ]").
std::string inspected(const Document& document, const RunRecord* run = nullptr) {
#ifndef QPDF_PATH
    // A missing qpdf fails the tests that use this helper, where a missing renderer further down
    // only skips its test.
    ADD_FAILURE() << "qpdf is not installed (scripts/install-deps.sh installs it)";
    return {};
#else
    test::TempDir dir;
    auto bytes = formatPdf(document, run);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    // On failure the result is an empty string, so a caller that looks for an operator fails too
    // instead of passing on nothing.
    if (!bytes || !writeFileAtomically(dir.file("in.pdf"), bytes.value())) return {};
    // With object streams disabled every dictionary is written out as plain text, which the
    // searches for keys such as /Type /ExtGState depend on.
    const std::string command = std::string(QPDF_PATH) + " --qdf --object-streams=disable " +
                                quoted(dir.file("in.pdf")) + " " + quoted(dir.file("out.pdf"));
    // qpdf exits with a code other than zero for warnings as well as errors, so a file it merely
    // has to repair also fails here.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    auto text = readWholeFile(dir.file("out.pdf"), test::kOwnFileCap);
    return text ? text.value() : std::string();
#endif
}

// A new document of `page` holding `art`, bottom to top.
std::unique_ptr<Document> pageWith(const std::vector<ArtNode>& art, PageSize page = {160, 100}) {
    auto document = std::make_unique<Document>();
    EXPECT_EQ(document->setPage(page.width, page.height), SL_ERR_NONE);
    for (const ArtNode& node : art) document->addArt(node);
    return document;
}

SLColour spot(float c, float m, float y, float k) { return SLColour{SL_COLOUR_SPOT, {c, m, y, k}, 4}; }

// Draws one opaque rectangle per case and looks for its colour operators as whole lines: the
// leading newline stops "0.75 g" from matching the tail of a longer number. For gray the amount is
// turned round, so 0.25 of ink is written as 1 - 0.25 = 0.75, and a stroke of gray 0 as 1 G. A
// null strokeOperator means that no gray stroke operator may appear, because black is already in
// force when a page starts.
TEST(PdfColours, EachKindInItsDeviceSpace) {
    struct Case {
        const char* what;
        SLColour fill, stroke;
        const char* fillOperator;
        const char* strokeOperator;
    };
    const Case cases[] = {
        // Gray is an ink amount; DeviceGray is a light amount.
        {"gray", gray(0.25f), gray(1.0f), "\n0.75 g\n", nullptr},  // 1: black, PDF's default
        {"process", test::process(1, 0, 0, 0), test::process(0, 0.5f, 1, 0.2f), "\n1 0 0 0 k\n",
         "\n0 0.5 1 0.2 K\n"},
        {"rgb", rgb(1, 0.5f, 0), rgb(0, 0, 0.25f), "\n1 0.5 0 rg\n", "\n0 0 0.25 RG\n"},
        {"spot: its process equivalent in sRGB", spot(0, 1, 0, 0), gray(0.5f), "\n1 0 1 rg\n",
         "\n0.5 G\n"},
        {"pattern: mid gray", SLColour{SL_COLOUR_PATTERN, {0, 0, 0, 0}, 3}, gray(0),
         "\n0.5 0.5 0.5 rg\n", "\n1 G\n"},
        {"components beyond 0..1 are clamped", test::process(1.25f, -0.5f, 0.5f, 0),
         rgb(2, -1, 0.5f), "\n1 0 0.5 0 k\n", "\n1 0 0.5 RG\n"},
    };
    for (const Case& c : cases) {
        const std::string pdf = inspected(
            *pageWith({rectangle(10, 10, 50, 50, paintStyle(true, c.fill, true, c.stroke, 2))}));
        EXPECT_NE(pdf.find(c.fillOperator), std::string::npos) << c.what;
        if (c.strokeOperator != nullptr) {
            EXPECT_NE(pdf.find(c.strokeOperator), std::string::npos) << c.what;
        } else {
            EXPECT_EQ(count(pdf, " G\n"), 0u) << c.what << ": the default stroke colour is written";
        }
        // B fills and strokes the path in one operation; a separate f and S would give no match
        // here.
        EXPECT_EQ(count(pdf, "\nB\n"), 1u) << c.what << ": one fill-and-stroke";
    }
}

// The page is painted in the order the art is added, and that order decides how often the state
// changes. The six opacities 0.5, 0.25, 0.5, 1, 0.25 and 0.50001 need just three state objects,
// since 0.50001 is written as 0.5 and shares its state.
TEST(PdfOpacity, OneSharedGraphicsStatePerOpacity) {
    // The node is taken by value, so fading it leaves the caller's node as it was.
    auto faded = [](ArtNode node, float opacity) {
        node.opacity = opacity;
        return node;
    };
    const SLPathStyle both = paintStyle(true, rgb(0, 0, 1), true, gray(1), 4);
    const SLPathStyle fillOnly = paintStyle(true, rgb(1, 0, 0), false, gray(1), 1);
    const SLPathStyle strokeOnly = paintStyle(false, gray(0), true, rgb(0, 1, 0), 3);
    const auto page = pageWith({
        faded(rectangle(10, 10, 30, 30, both), 0.5f),
        faded(rectangle(20, 20, 40, 40, fillOnly), 0.25f),
        faded(polygon({{0, 0}, {100, 100}}, false, strokeOnly), 0.5f),
        rectangle(50, 50, 60, 60, fillOnly),  // opaque again
        faded(rectangle(60, 60, 70, 70, both), 0.25f),
        faded(rectangle(70, 70, 80, 80, both), 0.50001f),  // the same state as written
    });
    // A translucent group is one transparency group, painted with the same shared states.
    ArtNode group;
    group.type = SL_ART_GROUP;
    group.opacity = 0.25f;
    // The handle makes the next two rectangles children of the group. The group is added after the
    // six page objects and so is painted last, which puts its states at the end of the sequence
    // counted below.
    const SLArtHandle g = page->addArt(group);
    page->addArt(rectangle(0, 0, 10, 10, fillOnly), g);
    page->addArt(faded(rectangle(5, 5, 15, 15, both), 0.5f), g);

    const std::string pdf = inspected(*page);
    EXPECT_EQ(count(pdf, "/Type /ExtGState"), 3u);
    for (const char* value : {"0.5", "0.25", "1"}) {
        // This matches qpdf's layout exactly: one entry a line, indented by four spaces, with the
        // keys sorted so that /CA comes before /Type and /ca last. Stroke and fill opacity have to
        // agree within a state, and the newline after the value keeps "0.5" from matching a longer
        // number.
        const std::string state =
            std::string("/CA ") + value + "\n    /Type /ExtGState\n    /ca " + value + "\n";
        EXPECT_EQ(count(pdf, state), 1u) << value;
    }
    // A state is set only where the opacity changes: 0.5, 0.25, 0.5, 1, 0.25, 0.5, the
    // group at 0.25, and inside the group (whose state starts unknown) 1 and 0.5.
    EXPECT_EQ(count(pdf, " gs\n"), 9u);
    // Only the group becomes a form. The faded single objects, also those with both fill and
    // stroke, are painted straight into the page with a graphics state.
    EXPECT_EQ(count(pdf, "/Subtype /Form"), 1u);
    EXPECT_EQ(count(pdf, "/S /Transparency"), 1u);
    EXPECT_EQ(count(pdf, "/Fm0 Do\n"), 1u);
}

TEST(PdfPage, BoxesAreTheDocumentsPage) {
    // Both sizes have fractions that a float holds exactly, so rounding to whole points would show
    // up in the text. The page holds no art, which must still give a file that qpdf can read.
    const std::string pdf = inspected(*pageWith({}, {300.5f, 400.25f}));
    for (const char* box : {"/MediaBox", "/CropBox", "/TrimBox"}) {
        EXPECT_NE(pdf.find(std::string(box) + " [\n    0\n    0\n    300.5\n    400.25\n  ]"),
                  std::string::npos)
            << box << " in\n"
            << pdf.substr(0, 2000);
    }
}

// Checks the stroke parameters as PDF operators: w is the width, J the cap (1 is round), j the
// join (2 is bevel), M the miter limit and d the dash. The limit of 8 is written although the join
// is a bevel.
TEST(PdfStrokes, WidthCapsJoinsMiterDashAndPaths) {
    SLPathStyle dashed = paintStyle(false, gray(0), true, rgb(0, 0, 1), 6);
    dashed.stroke.cap = SL_CAP_ROUND;
    dashed.stroke.join = SL_JOIN_BEVEL;
    dashed.stroke.miterLimit = 8;
    dashed.stroke.dash.count = 2;
    dashed.stroke.dash.array[0] = 10;
    dashed.stroke.dash.array[1] = 5;
    // The period is 10 + 5 = 15, and a phase may be moved by whole periods without changing the
    // line: -3 + 15 = 12.
    dashed.stroke.dash.offset = -3;  // PDF wants a phase in one period: 12
    SLPathStyle evenOdd = paintStyle(true, gray(0.5f), false, gray(0), 1);
    // The even-odd rule has its own fill operator, f*, where the nonzero rule uses f.
    evenOdd.evenOdd = 1;
    const auto page = pageWith(
        {polygon({{0, 0}, {10, 20}, {30, 5}}, false, dashed), rectangle(1, 1, 9, 9, evenOdd)});
    ArtNode compound;
    compound.type = SL_ART_COMPOUND_PATH;
    compound.style = paintStyle(true, rgb(1, 0, 0), false, gray(0), 1);
    // The two rectangles added under this handle are parts of one path: their outlines must follow
    // each other with no paint operator between them, or the inner one would be filled on its own.
    const SLArtHandle c = page->addArt(compound);
    page->addArt(rectangle(20, 20, 40, 40, compound.style), c);
    page->addArt(rectangle(25, 25, 35, 35, compound.style), c);

    const std::string pdf = inspected(*page);
    for (const char* op : {"\n6 w\n", "\n1 J\n", "\n2 j\n", "\n8 M\n", "\n[10 5] 12 d\n",
                           "\n0 0 m\n10 20 l\n30 5 l\nS\n", "\nf*\n"}) {
        EXPECT_NE(pdf.find(op), std::string::npos) << op;
    }
    // One comes from the even-odd rectangle and two from the compound path.
    EXPECT_EQ(count(pdf, "\nh\n"), 3u);  // the closed rectangles, not the open line
    // The compound path: both rectangles, then one fill.
    EXPECT_NE(
        pdf.find(
            "20 20 m\n40 20 l\n40 40 l\n20 40 l\nh\n25 25 m\n35 25 l\n35 35 l\n25 35 l\nh\nf\n"),
        std::string::npos);
}

// The second argument of buildPdfContent sets the size from which a piece may end. The colour
// changes from one object to the next, so colour operators as well as paths lie near the cuts.
TEST(PdfContent, PiecesEndBetweenObjectsAndJoinToTheWholePage) {
    std::vector<ArtNode> art;
    for (int i = 0; i < 200; ++i) {
        art.push_back(
            rectangle(static_cast<float>(i % 100), 0, 50, 50,
                      paintStyle(true, gray(static_cast<float>(i % 7) / 7.0f), false, gray(0), 1)));
    }
    const auto page = pageWith(art);
    const Document& document = *page;
    const PdfContent whole = buildPdfContent(document);
    ASSERT_EQ(whole.pieces.size(), 1u);
    const PdfContent cut = buildPdfContent(document, 1000);
    ASSERT_GT(cut.pieces.size(), 5u);
    std::string joined;
    for (const std::string& piece : cut.pieces) {
        // The last piece holds whatever is left over and may be shorter than the limit.
        if (&piece != &cut.pieces.back()) {
            EXPECT_GE(piece.size(), 1000u);
        }
        // Every object here is filled without a stroke, so f is the last operator of each; any
        // other ending would mean that a cut fell inside an object.
        EXPECT_TRUE(piece.ends_with("f\n")) << "a piece ends after an object's paint operator";
        joined += piece;
    }
    // Equal bytes show that a cut adds no separator and repeats no colour: what has already been
    // set carries over into the next piece.
    EXPECT_EQ(joined, whole.pieces.front());
}

// PDF numbers have no exponent form, so 1e-7 with four decimals has to become 0. Values are
// rounded first and trimmed afterwards: 0.0005 gives 0.001 with three decimals, while 0.0105 keeps
// its inner zeros. A negative value that rounds to zero loses its sign, as -0.04 does with one
// decimal, and 1e20 is limited to 1000000000.
TEST(PdfNumbers, FixedPointWithoutTrailingZeros) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0, 3, "0"},     {12, 3, "12"},           {0.5, 4, "0.5"},      {-3.125, 3, "-3.125"},
        {1e-7, 4, "0"},  {0.00049, 3, "0"},       {0.0005, 3, "0.001"}, {1234.56789, 3, "1234.568"},
        {-0.04, 1, "0"}, {1e20, 2, "1000000000"}, {0.0105, 4, "0.0105"}};
    for (const Case& c : cases) {
        std::string text;
        appendPdfNumber(text, c.value, c.decimals);
        EXPECT_EQ(text, c.text) << c.value;
    }
    // PDF has no way to write a value that is not a number, so 0 takes its place.
    std::string nan;
    appendPdfNumber(nan, std::nan(""), 3);
    EXPECT_EQ(nan, "0");
}

TEST(PdfMetadata, RunRecordRoundTripsThroughTheXmpPacket) {
    RunRecord run;
    // This lies above 2147483647, the largest signed 32-bit value, so reading the seed back as a
    // signed number would fail. The random values below are exact in binary and can be compared
    // for equality.
    run.runSeed = 4000000000u;
    run.userSeed = 12u;
    run.params.lineSets = 42;
    run.dialog = RunDialog::Accepted;
    run.randomValues = {0.25f, 0.5f};
    run.input = test::everyFieldDocument();  // names with quotes, <tags>, & and UTF-8

    const auto page =
        pageWith({rectangle(1, 1, 9, 9, paintStyle(true, gray(1), false, gray(0), 1))});
    const Document& document = *page;
    auto pdf = formatPdf(document, &run);
    ASSERT_TRUE(pdf.ok()) << pdf.error();
    // The packet is stored uncompressed, as XMP is meant to be found.
    const std::string& bytes = pdf.value();
    // The search runs on the raw file, without qpdf, so it would fail if the packet were
    // compressed. The slice handed to the parser stops just before the closing xpacket marker.
    const size_t begin = bytes.find("<?xpacket begin");
    const size_t end = bytes.find("<?xpacket end=\"r\"?>");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    auto back = parseXmpRunRecord(std::string_view(bytes).substr(begin, end - begin), "x.pdf");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().runSeed, run.runSeed);
    EXPECT_EQ(back.value().userSeed, run.userSeed);
    EXPECT_EQ(back.value().params.lineSets, 42);
    EXPECT_EQ(back.value().dialog, RunDialog::Accepted);
    EXPECT_EQ(back.value().randomValues, run.randomValues);
    EXPECT_EQ(back.value().input.swatches.size(), run.input.swatches.size());
    // Index 2 needs at least three swatches in the sample document. The size check above does not
    // stop the test when it fails.
    EXPECT_EQ(back.value().input.swatches[2].name, run.input.swatches[2].name);
    EXPECT_EQ(countArt(back.value().input.art), countArt(run.input.art));

    const std::string qdf = inspected(document, &run);
    EXPECT_NE(qdf.find("/Metadata "), std::string::npos) << "the catalog names the packet";
    EXPECT_NE(qdf.find("/Subtype /XML"), std::string::npos);

    // Without a run the file must hold no trace of a record. A packet formatted from nullptr can
    // still be passed to the parser, which reports the missing record under the file name it was
    // given.
    auto none = formatPdf(document);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.value().find("stormlace:record"), std::string::npos);
    auto missing = parseXmpRunRecord(formatXmpPacket(nullptr), "y.pdf");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("y.pdf: no Stormlace run record"), std::string::npos);
}

// Formats one large document twice and compares the bytes, so neither the clock nor the order in
// which threads finish may reach the file.
TEST(PdfFile, SameBytesEveryTimeAndNoDates) {
    std::vector<ArtNode> art;
    for (int i = 0; i < 12000; ++i) {  // several pieces, compressed on several threads
        art.push_back(rectangle(
            static_cast<float>(i % 150), static_cast<float>(i % 90), 155, 95,
            paintStyle(true, rgb(0.001f * static_cast<float>(i % 1000), 0, 1), false, gray(0), 1)));
    }
    const auto page = pageWith(art);
    const Document& document = *page;
    auto first = formatPdf(document);
    auto second = formatPdf(document);
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(first.value(), second.value());
    // Searching backwards from position 0 can match only at the very start, so this tests what the
    // file begins with.
    EXPECT_EQ(first.value().rfind("%PDF-1.4", 0), 0u);
    // The usual keys for times, /CreationDate and /ModDate, and the XMP name CreateDate all
    // contain this word.
    EXPECT_EQ(first.value().find("Date"), std::string::npos);
    const std::string qdf = inspected(document);
    // There must be one fill for each rectangle, so no object is lost or doubled where two pieces
    // meet.
    EXPECT_EQ(count(qdf, "re\n") + count(qdf, "\nf\n"), art.size());

    test::TempDir dir;
    ASSERT_TRUE(writePdfFile(dir.file("a.pdf"), document, nullptr).ok());
    EXPECT_EQ(readWholeFile(dir.file("a.pdf"), test::kOwnFileCap).value(), first.value());
    // The directory does not exist and is not created for the caller, so the write has to fail.
    const Status bad = writePdfFile(dir.file("missing/a.pdf"), document, nullptr);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("cannot write"), std::string::npos);
    // Neither the successful nor the failed write may leave a temporary file behind.
    EXPECT_EQ(dir.entries(), std::set<std::string>{"a.pdf"});
}

// --- Rendering -------------------------------------------------------------------------------

// The document with every process colour given as the rgb colour our PNG shows for it: how a
// renderer turns CMYK into screen colours is its own colour management (poppler and
// MuPDF both model real inks), so the pictures are compared on everything else.
void processAsRgb(std::vector<ArtData>& art) {
    // The kind is replaced together with the components, so the writer then emits rg or RG instead
    // of k or K. Gray, rgb, spot and pattern colours stay as they are.
    auto convert = [](SLColour& colour) {
        if (colour.kind != SL_COLOUR_PROCESS) return;
        const Srgb shown = toSrgb(colour);
        colour = rgb(shown.r, shown.g, shown.b);
    };
    for (ArtData& item : art) {
        convert(item.node.style.fill.colour);
        convert(item.node.style.stroke.colour);
        // Art inside groups and compound paths carries its own colours, so the children are
        // converted as well.
        processAsRgb(item.children);
    }
}

// Poppler paints a path's fill and stroke as two objects, also with one fill-and-stroke
// operator, where the PDF standard composites them as one (the stroke knocking out the fill,
// which MuPDF and Acrobat do); so for poppler a translucent filled and stroked
// path is expected to look like its fill and its stroke as two paths.
void splitFilledAndStroked(std::vector<ArtData>& art) {
    std::vector<ArtData> out;
    for (ArtData& item : art) {
        // The children are handled first, so the copy made further down already has them in their
        // final form.
        splitFilledAndStroked(item.children);
        const SLPathStyle& style = item.node.style;
        // Opaque paths look the same either way, as the stroke hides the fill beneath it. A group
        // stays whole because its opacity applies to the finished group.
        if (item.node.type == SL_ART_GROUP || item.node.opacity >= 1.0f || !showsFill(style) ||
            !showsStroke(style)) {
            out.push_back(std::move(item));
            continue;
        }
        // The copy must be taken before either paint is switched off. The fill goes in first, so
        // the stroke lies above it. At 50% on white, a blue fill gives (128, 128, 255) and a black
        // stroke over it (64, 64, 128), where one combined object shows (128, 128, 128).
        ArtData fill = item;
        fill.node.style.strokePaint = 0;
        item.node.style.fillPaint = 0;
        out.push_back(std::move(fill));
        out.push_back(std::move(item));
    }
    art = std::move(out);
}

// Works on a captured copy and loads it into a new document, so the source stays unchanged and
// several changes can be chained.
std::unique_ptr<Document> transformed(const Document& document,
                                      void (*change)(std::vector<ArtData>&)) {
    DocumentData data = captureDocument(document);
    change(data.art);
    auto out = std::make_unique<Document>();
    EXPECT_TRUE(loadDocument(data, *out).ok());
    return out;
}

// `command` renders IN to the PNG file OUT.png at 2 pixels per point (144 dpi).
RasterImage rendered(const Document& document, const std::string& command) {
    test::TempDir dir;
    const std::string in = dir.file("in.pdf");
    const std::string out = dir.file("out");
    EXPECT_TRUE(writePdfFile(in, document, nullptr).ok());
    std::string line = command;
    // Only the first IN and the first OUT are replaced, so neither may occur earlier in the
    // command, such as in the tool's path. If one is missing, replace throws std::out_of_range.
    line.replace(line.find("IN"), 2, quoted(in));
    line.replace(line.find("OUT"), 3, quoted(out));
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    // OUT stands for the name without its extension: MuPDF's command adds .png after the quoted
    // name, and pdftoppm adds it by itself. The image has to be loaded before the temporary
    // directory goes away at the end of the function.
    return test::loadPng(out + ".png");
}

TEST(PdfRender, MupdfShowsWhatOurPngShows) {
#ifndef MUTOOL_PATH
    GTEST_SKIP() << "mutool (mupdf-tools) is not installed";
#else
    Document document;
    test::buildDocument(document);
    const RasterImage theirs = rendered(*transformed(document, processAsRgb),
                                        std::string(MUTOOL_PATH) + " draw -q -r 144 -o OUT.png IN");
    // A wrong size has to stop the test here, because the probes turn page points into pixels
    // using these two constants. At 144 dpi the page of 160 x 100 points gives 320 x 200 pixels.
    ASSERT_EQ(theirs.width, test::kWidth);
    ASSERT_EQ(theirs.height, test::kHeight);
    test::expectProbes(theirs, "MuPDF");
    // Our picture comes from the original document, process colours included; only the PDF was
    // made from the converted copy.
    auto ours = renderImage(document, {test::kWidth, test::kHeight});
    ASSERT_TRUE(ours.ok()) << ours.error();
    test::expectSamePicture(theirs, ours.value(), "MuPDF");
#endif
}

TEST(PdfRender, PdftoppmShowsWhatOurPngShows) {
#ifndef PDFTOPPM_PATH
    GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
#else
    Document document;
    test::buildDocument(document);
    const RasterImage theirs =
        rendered(*transformed(document, processAsRgb),
                 std::string(PDFTOPPM_PATH) + " -r 144 -png -singlefile IN OUT");
    ASSERT_EQ(theirs.width, test::kWidth);
    ASSERT_EQ(theirs.height, test::kHeight);
    // Only our side is split; the PDF keeps its combined paths. The fixed probes would not hold
    // for this renderer: the one at (120, 35) falls where the faded stroke overlaps its fill and
    // expects (128, 128, 128), while two separate paints give (64, 64, 128).
    const auto poppler = transformed(*transformed(document, processAsRgb), splitFilledAndStroked);
    auto ours = renderImage(*poppler, {test::kWidth, test::kHeight});
    ASSERT_TRUE(ours.ok()) << ours.error();
    test::expectSamePicture(theirs, ours.value(), "pdftoppm");
#endif
}

}  // namespace
}  // namespace sl::host
