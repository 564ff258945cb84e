/*
 * Checks the JSON form of a document in both directions, as text and as files. The round-trip
 * tests load sample data into a Document, write it, parse it and compare field by field with the
 * data they started from. Separate tests hold down the written spelling, the defaults for left-out
 * keys and the alternative forms the reader takes. Two tables pair bad input with its message:
 * syntax errors by line and column, content errors by the JSON path of the value. A failed file
 * read must leave the target document unchanged.
 */
#include "formats/json_document.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/atomic_file.h"
#include "formats/json_text.h"
#include "sample_document.h"
#include "support/temp_dir.h"

namespace sl::host {
namespace {

// Bitwise equality of plain records: exact floats, no tolerance.
template <class T>
bool sameBytes(const T& a, const T& b) {
    // Differs from `==` on floats: 0 and -0 count as different, and a NaN equals one with the same
    // bits. Padding bytes are compared too, so T should be a plain record without any.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Compares all four values whatever the kind uses, so leftovers in the unused places count as a
// difference. `where` names the place in the failure text, since one helper serves fills, strokes
// and swatches.
void expectSameColour(const SLColour& a, const SLColour& b, const std::string& where) {
    EXPECT_EQ(a.kind, b.kind) << where;
    EXPECT_EQ(a.reference, b.reference) << where;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.values[i], b.values[i]) << where << " value " << i;
}

// Colours and stroke settings are compared even when the paint flags are off: switching a paint
// off must not lose its settings in the file.
void expectSameStyle(const SLPathStyle& a, const SLPathStyle& b, const std::string& where) {
    EXPECT_EQ(a.fillPaint, b.fillPaint) << where;
    EXPECT_EQ(a.strokePaint, b.strokePaint) << where;
    expectSameColour(a.fill.colour, b.fill.colour, where + " fill");
    expectSameColour(a.stroke.colour, b.stroke.colour, where + " stroke");
    EXPECT_EQ(a.fill.overprint, b.fill.overprint) << where;
    EXPECT_EQ(a.stroke.overprint, b.stroke.overprint) << where;
    EXPECT_EQ(a.stroke.width, b.stroke.width) << where;
    EXPECT_EQ(a.stroke.cap, b.stroke.cap) << where;
    EXPECT_EQ(a.stroke.join, b.stroke.join) << where;
    EXPECT_EQ(a.stroke.miterLimit, b.stroke.miterLimit) << where;
    EXPECT_EQ(a.stroke.dash.count, b.stroke.dash.count) << where;
    EXPECT_EQ(a.stroke.dash.offset, b.stroke.dash.offset) << where;
    // Entries past `count` carry no meaning and are skipped. The second bound keeps the loop
    // inside the arrays if the count itself is wrong.
    for (int i = 0; i < a.stroke.dash.count && i < SL_DASH_MAX; ++i) {
        EXPECT_EQ(a.stroke.dash.array[i], b.stroke.dash.array[i]) << where;
    }
    EXPECT_EQ(a.evenOdd, b.evenOdd) << where;
    EXPECT_EQ(a.clip, b.clip) << where;
}

// Walks both trees in step and builds a path such as "art[1].children[0]" on the way down, so a
// failure deep in the tree tells which object differs.
void expectSameArt(const std::vector<ArtData>& a, const std::vector<ArtData>& b,
                   const std::string& path) {
    // ASSERT leaves this call and not the whole test: the subtree is skipped because `b[i]` might
    // not exist, while the caller goes on with the next sibling.
    ASSERT_EQ(a.size(), b.size()) << path;
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string where = path + "[" + std::to_string(i) + "]";
        const ArtNode& x = a[i].node;
        const ArtNode& y = b[i].node;
        EXPECT_EQ(x.type, y.type) << where;
        EXPECT_EQ(x.closed, y.closed) << where;
        EXPECT_EQ(x.userAttr, y.userAttr) << where;
        EXPECT_EQ(x.opacity, y.opacity) << where;
        EXPECT_EQ(x.hasArtStyle, y.hasArtStyle) << where;
        EXPECT_EQ(x.isEnvelope, y.isEnvelope) << where;
        EXPECT_EQ(x.tags, y.tags) << where;
        // Guards the index into `y.segments`; on a mismatch the remaining objects of this list are
        // not compared.
        ASSERT_EQ(x.segments.size(), y.segments.size()) << where;
        for (size_t s = 0; s < x.segments.size(); ++s) {
            EXPECT_TRUE(sameBytes(x.segments[s], y.segments[s])) << where << " segment " << s;
        }
        expectSameStyle(x.style, y.style, where);
        expectSameArt(a[i].children, b[i].children, where + ".children");
    }
}

void expectSameDocument(const DocumentData& a, const DocumentData& b) {
    EXPECT_EQ(a.page.width, b.page.width);
    EXPECT_EQ(a.page.height, b.page.height);
    // If the swatch counts differ the function returns here, so a failure on this line says
    // nothing about the style or the art.
    ASSERT_EQ(a.swatches.size(), b.swatches.size());
    for (size_t i = 0; i < a.swatches.size(); ++i) {
        EXPECT_EQ(a.swatches[i].name, b.swatches[i].name);
        expectSameColour(a.swatches[i].colour, b.swatches[i].colour, a.swatches[i].name);
    }
    expectSameStyle(a.style, b.style, "style");
    expectSameArt(a.art, b.art, "art");
}

TEST(JsonDocument, RoundTripsEveryFieldExactly) {
    const DocumentData original = test::everyFieldDocument();
    Document document;
    ASSERT_TRUE(loadDocument(original, document).ok());
    // Counts nested objects as well as those at the top level.
    EXPECT_EQ(document.artCount(), 7u);

    const std::string json = documentToJson(document);
    auto parsed = parseDocumentJson(json, "doc.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // Compares with the data from before loading, so a field lost by the loader, the writer or the
    // parser shows up here.
    expectSameDocument(original, parsed.value());

    // Through a second document and back: the same text.
    Document again;
    ASSERT_TRUE(loadDocument(parsed.value(), again).ok());
    // Writing is stable: a document read from the text gives the same text again, character for
    // character.
    EXPECT_EQ(documentToJson(again), json);
}

// Holds down the spelling of keys and values. A round trip alone would still pass if writer and
// reader changed a key together, and files already saved would then no longer load.
TEST(JsonDocument, WritesTheNamedKeys) {
    Document document;
    ASSERT_TRUE(loadDocument(test::everyFieldDocument(), document).ok());
    const std::string json = documentToJson(document);
    // The spacing is part of each fragment. Numbers come out as the short decimal that reads back
    // to the same float: 0.3 and not 0.30000001192, which is what the float becomes when widened
    // to double. The seventh number of a segment, the corner flag, is written as a whole number.
    for (const char* text :
         {"\"page\": {\"width\": 595.2756, \"height\": 841.8898}",
          "{\"name\": \"[None]\", \"color\": {\"kind\": \"none\", \"values\": []}}",
          "{\"kind\": \"spot\", \"values\": [0.2, 0.4, 0.6, 0.8], \"reference\": 7}",
          "\"Quote \\\"and\\\" <tag> & back\\\\slash\"", "\"type\": \"compound\"",
          "\"type\": \"placed\"", "\"hidden\": true", "\"selected\": true", "\"opacity\": 0.3",
          "\"cap\": \"round\"", "\"join\": \"bevel\"",
          "\"dash\": {\"offset\": 1.5, \"array\": [4, 2, 0.5]}",
          "[100.1, 200.2, 50.5, 250.25, 150.125, 150.0625, 0]"}) {
        EXPECT_NE(json.find(text), std::string::npos) << text;
    }
}

TEST(JsonDocument, FilesRoundTrip) {
    test::TempDir dir;
    Document document;
    ASSERT_TRUE(loadDocument(test::everyFieldDocument(), document).ok());
    const std::string path = dir.file("doc.json");
    // The status is checked before the read, so a failed write is not mistaken for a reading
    // error.
    ASSERT_TRUE(writeDocumentFile(path, document).ok());
    Document read;
    const Status status = readDocumentFile(path, read);
    ASSERT_TRUE(status.ok()) << status.error();
    // Comparing the two texts covers what the writer puts out without listing the fields again.
    EXPECT_EQ(documentToJson(read), documentToJson(document));
}

TEST(JsonDocument, ShortInputTakesDefaults) {
    auto parsed = parseDocumentJson(
        R"({"page": {"width": 100, "height": 50},
            "art": [{"type": "path", "segments": [[1, 2, 1, 2, 1, 2, 1], [3, 4, 3, 4, 3, 4, 0.0],
                                                  [5, 6, 5, 6, 5, 6, 1.0]]}]})",
        "short.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // A reference into `parsed`, which has to stay alive for the rest of the test.
    const DocumentData& data = parsed.value();
    EXPECT_EQ(data.page.width, 100.0f);
    // Leaving out "swatches" gives the default list, not an empty one.
    EXPECT_EQ(data.swatches.size(), defaultSwatches().size());
    ASSERT_EQ(data.art.size(), 1u);
    // A path without a style takes the document's current style, as new paths do.
    expectSameStyle(data.art[0].node.style, defaultPathStyle(), "art[0]");
    EXPECT_EQ(data.art[0].node.opacity, 1.0f);
    EXPECT_FALSE(data.art[0].node.closed);
    // The corner flag reads as a number, whichever way it is written.
    ASSERT_EQ(data.art[0].node.segments.size(), 3u);
    // The input writes this flag as 1, the next as 0.0 and the last as 1.0; the fraction part must
    // not lead to a refusal or to another value.
    EXPECT_EQ(data.art[0].node.segments[0].corner, 1);
    EXPECT_EQ(data.art[0].node.segments[1].corner, 0);
    EXPECT_EQ(data.art[0].node.segments[2].corner, 1);
}

struct SyntaxCase {
    const char* text;
    const char* position;  // "line:column" of the offending character
};

const SyntaxCase kSyntaxCases[] = {
    {"{\n  \"page\": {\"width\": 1,, \"height\": 2}\n}", "2:23"},
    {"{\"page\": tru}", "1:13"},
    {"{\n\n   \"art\": [1, 2,]\n}", "3:17"},
    {"{\"page\": {\"width\": 1}", "1:22"},
    {"", "1:1"},
};

TEST(JsonDocument, SyntaxErrorsGiveLineAndColumn) {
    for (const SyntaxCase& c : kSyntaxCases) {
        SCOPED_TRACE(c.text);
        auto parsed = parseDocumentJson(c.text, "bad.json");
        ASSERT_FALSE(parsed.ok());
        // rfind with start 0 matches at the very beginning or not at all, so this is a starts-with
        // test: the place must come first in the message.
        EXPECT_EQ(parsed.error().rfind(std::string("bad.json:") + c.position + ": ", 0), 0u)
            << parsed.error();
        // The JSON library's own exception tag must not reach the user, and the message has to fit
        // on one line.
        EXPECT_EQ(parsed.error().find("json.exception"), std::string::npos) << parsed.error();
        EXPECT_EQ(parsed.error().find('\n'), std::string::npos) << parsed.error();
    }
}

// The format's fields read the same in the forms a hand-written document may use: a dash as a
// bare list of lengths, caps, joins, kinds and types by their numbers.
TEST(JsonDocument, AlternativeFormsReadAsTheWrittenOnes) {
    // Builds a document with one path and puts the given text inside its stroke. `type` is raw
    // JSON, so the default carries its own quotes and a caller can pass the bare number 2 instead.
    auto stroked = [](const std::string& stroke, const std::string& type = "\"path\"") {
        return R"({"page": {"width": 10, "height": 10}, "art": [{"type": )" + type +
               R"(, "segments": [], "style": {"fill": {"paint": false, "color": {"kind": "none"}},
               "stroke": {"paint": true, "width": 2, )" +
               stroke + "}}}]}";
    };
    // Each pair holds the alternative form first and the written form second. They show a bare
    // dash list as one with offset 0, cap 1 as "round", join 2 as "bevel", kind 5 as "rgb", kind 0
    // as "gray" and type 2 as "path".
    const std::pair<std::string, std::string> cases[] = {
        {stroked(R"("color": {"kind": "gray", "values": [1]}, "dash": [3, 1.5])"),
         stroked(
             R"("color": {"kind": "gray", "values": [1]}, "dash": {"offset": 0, "array": [3, 1.5]})")},
        {stroked(R"("color": {"kind": "gray", "values": [1]}, "cap": 1, "join": 2)"),
         stroked(R"("color": {"kind": "gray", "values": [1]}, "cap": "round", "join": "bevel")")},
        {stroked(R"("color": {"kind": 5, "values": [1, 0.5, 0]})"),
         stroked(R"("color": {"kind": "rgb", "values": [1, 0.5, 0]})")},
        {stroked(R"("color": {"kind": 0, "values": [0.25]})", "2"),
         stroked(R"("color": {"kind": "gray", "values": [0.25]})")},
    };
    for (const auto& [alternative, written] : cases) {
        SCOPED_TRACE(alternative);
        auto a = parseDocumentJson(alternative, "a.json");
        auto b = parseDocumentJson(written, "b.json");
        ASSERT_TRUE(a.ok()) << a.error();
        ASSERT_TRUE(b.ok()) << b.error();
        // Both are written out again and compared as text, so any difference in the parsed data
        // that the format can express is found.
        EXPECT_EQ(formatDocumentJson(a.value()), formatDocumentJson(b.value()));
    }
    // A number outside the known kinds is refused by name and value, not mapped to some default.
    auto unknown = parseDocumentJson(stroked(R"("color": {"kind": 9})"), "c.json");
    ASSERT_FALSE(unknown.ok());
    EXPECT_NE(unknown.error().find("kind: unknown value 9"), std::string::npos) << unknown.error();
}

// `message` may be a fragment: rows that test the position include the "c.json:line:column" part,
// the others start at the JSON path.
struct ContentCase {
    const char* text;
    const char* message;
};

// A macro because adjacent string literals join at compile time, which a variable cannot do.
// R"({)" PAGE R"(})" becomes an object that holds just a valid page, leaving the row's own mistake
// as the one to report.
#define PAGE R"("page": {"width": 100, "height": 50})"
// Has both fill and stroke, so the row that uses it gets past the style and fails on its
// "children" key.
#define STYLE \
    R"({"fill": {"paint": true, "color": {"kind": "gray", "values": [0]}}, "stroke": {"paint": false, "color": {"kind": "none"}, "width": 1}})"

// A wrong value is reported at the value itself, for example column 20 for "wide" in the fourth
// row. A missing key has no place of its own, so the position is that of the object that lacks it:
// 3:34 is the opening brace of the inner path. 1e39 fits a double but exceeds the float range of
// about 3.4e38, so it is refused rather than stored as infinity. A corner of 0.5 is refused too,
// not cut down to 0.
const ContentCase kContentCases[] = {
    {"[]", "c.json:1:1: document: expected an object, found a list"},
    {R"({"art": []})", "c.json:1:1: document: missing key 'page'"},
    {R"({)" PAGE R"(})", "c.json:1:1: document: missing key 'art'"},
    {R"({"page": {"width": "wide", "height": 50}, "art": []})",
     "c.json:1:20: page.width: expected a number, found a string"},
    // The line and column are those of the offending value, as for syntax errors.
    {"{\n \"page\": {\"width\": 1, \"height\": 2},\n \"art\": [\n  {\"type\": \"path\", "
     "\"segments\": [[0,0,0,0,0,0,\"x\"]]}\n ]}",
     "c.json:4:46: art[0].segments[0][6]: expected a number, found a string"},
    {"{\"page\": {\"width\": 1, \"height\": 2},\n\"art\": [{\"type\": \"path\", \"segments\": "
     "[]},\n"
     "  {\"type\": \"group\", \"children\": [{\"type\": \"path\"}]}]}",
     "c.json:3:34: art[1].children[0]: missing key 'segments'"},
    {R"({"page": {"width": -1, "height": 50}, "art": []})", "page.width: must be greater than 0"},
    {R"({"page": {"width": 1e39, "height": 50}, "art": []})",
     "c.json:1:20: number overflow parsing '1e39'"},
    {R"({)" PAGE R"(, "art": [], "colour": 1})", "document: unknown key 'colour'"},
    {R"({)" PAGE R"(, "art": {}})", "art: expected a list, found an object"},
    {R"({)" PAGE R"(, "art": [{"closed": true}]})", "art[0]: missing key 'type'"},
    {R"({)" PAGE R"(, "art": [{"type": "circle"}]})",
     "art[0].type: unknown value \"circle\" (expected \"path\""},
    {R"({)" PAGE R"(, "art": [{"type": "path"}]})", "art[0]: missing key 'segments'"},
    {R"({)" PAGE R"(, "art": [{"type": "path", "segments": [[1, 2, 3]]}]})",
     "art[0].segments[0]: a segment has seven numbers"},
    {R"({)" PAGE
     R"(, "art": [{"type": "path", "segments": [[0,0,0,0,0,0,0], [1, 2, 3, 4, "5", 6, 0]]}]})",
     "art[0].segments[1][4]: expected a number, found a string"},
    {R"({)" PAGE R"(, "art": [{"type": "path", "segments": [[0,0,0,0,0,0,2]]}]})",
     "art[0].segments[0][6]: corner must be 0 or 1"},
    {R"({)" PAGE R"(, "art": [{"type": "path", "segments": [[0,0,0,0,0,0,0.5]]}]})",
     "art[0].segments[0][6]: corner must be 0 or 1"},
    {R"({)" PAGE R"(, "art": [{"type": "path", "segments": [[0,0,0,0,0,0,true]]}]})",
     "art[0].segments[0][6]: expected a number, found true or false"},
    {R"({)" PAGE R"(, "art": [{"type": "path", "segments": [], "opacity": 1.5}]})",
     "art[0].opacity: opacity must be from 0 to 1"},
    {R"({)" PAGE R"(, "art": [{"type": "path", "segments": [], "selected": 1}]})",
     "art[0].selected: expected true or false, found a number"},
    {R"({)" PAGE
     R"(, "art": [{"type": "group", "children": [{"type": "path", "segments": [], "style": {"fill": {"paint": true}}}]}]})",
     "art[0].children[0].style: missing key 'stroke'"},
    {R"({)" PAGE R"(, "art": [{"type": "path", "segments": [], "style": )" STYLE
     R"(, "children": []}]})",
     "art[0].children: only groups and compound paths have children"},
    {R"({)" PAGE R"(, "art": [{"type": "compound", "children": [{"type": "group"}]}]})",
     "art[0].children[0]: a compound path holds only paths"},
    {R"({)" PAGE
     R"(, "style": {"fill": {"paint": true, "color": {"kind": "rgb", "values": [1, 0]}}, "stroke": {}}, "art": []})",
     "style.fill.color.values: a rgb colour has 3 values, found 2"},
    {R"({)" PAGE
     R"(, "style": {"fill": {"paint": true, "color": {"kind": "gray"}}, "stroke": {}}, "art": []})",
     "style.fill.color: missing key 'values'"},
    {R"({)" PAGE
     R"(, "style": {"fill": {"paint": true, "color": {"kind": "gray", "values": [0]}}, "stroke": {"paint": true, "color": {"kind": "gray", "values": [1]}, "width": 1, "cap": "flat"}}, "art": []})",
     "style.stroke.cap: unknown value \"flat\" (expected \"butt\", \"round\", \"square\")"},
    {R"({)" PAGE
     R"(, "style": {"fill": {"paint": true, "color": {"kind": "gray", "values": [0]}}, "stroke": {"paint": true, "color": {"kind": "gray", "values": [1]}, "width": -2}}, "art": []})",
     "style.stroke.width: a width cannot be negative"},
    {R"({)" PAGE
     R"(, "style": {"fill": {"paint": true, "color": {"kind": "gray", "values": [0]}}, "stroke": {"paint": true, "color": {"kind": "gray", "values": [1]}, "width": 1, "dash": {"array": [1,1,1,1,1,1,1]}}}, "art": []})",
     "style.stroke.dash.array: at most 6 dash lengths"},
    {R"({)" PAGE
     R"(, "swatches": [{"name": "[None]", "color": {"kind": "none"}}, {"name": 5}], "art": []})",
     "swatches[1].name: expected a string, found a number"},
    {R"({)" PAGE R"(, "art": [{"type": "path", "segments": [], "tags": [["a"]]}]})",
     "art[0].tags[0]: a tag is a list of two strings"},
};

#undef PAGE
#undef STYLE

TEST(JsonDocument, ContentErrorsNameTheJsonPath) {
    for (const ContentCase& c : kContentCases) {
        SCOPED_TRACE(c.text);
        auto parsed = parseDocumentJson(c.text, "c.json");
        ASSERT_FALSE(parsed.ok());
        // A substring match, because many rows leave out the file name and position.
        EXPECT_NE(parsed.error().find(c.message), std::string::npos) << parsed.error();
    }
}

TEST(JsonDocument, BadFileLeavesTheDocumentAlone) {
    test::TempDir dir;
    const std::string path = dir.file("bad.json");
    // The page here is valid and differs from that of a new document. A reader that applied parts
    // as it went would change the size before it reached the bad type.
    ASSERT_TRUE(writeFileAtomically(
                    path, R"({"page": {"width": 10, "height": 10}, "art": [{"type": "x"}]})")
                    .ok());
    Document document;
    const std::string before = documentToJson(document);
    const Status status = readDocumentFile(path, document);
    ASSERT_FALSE(status.ok());
    // The path of the file takes the place of the name in the message. The value "x" starts at
    // column 56 of the single line.
    EXPECT_EQ(status.error().rfind(path + ":1:56: art[0].type", 0), 0u) << status.error();
    // The comparison of the full text shows that nothing was taken over, the page included.
    EXPECT_EQ(documentToJson(document), before);
}

}  // namespace
}  // namespace sl::host
