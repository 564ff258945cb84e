// Positions in JSON text people wrote, and syntax errors in our one-line form.
#include "formats/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace sl::host {
namespace {

TEST(JsonText, PositionsCountLinesAndColumns) {
    const std::string_view text = "ab\ncd\n\nx";
    // Offsets count from 0, lines and columns from 1. Offset 6 is the line break of the empty
    // third line and so gives 3:1. Offset 99 lies past the end and is cut to the text's length of
    // 8, one past the "x": 4:2.
    const std::pair<size_t, std::pair<size_t, size_t>> cases[] = {
        {0, {1, 1}}, {1, {1, 2}}, {3, {2, 1}}, {6, {3, 1}}, {7, {4, 1}}, {99, {4, 2}}};
    for (const auto& [offset, expected] : cases) {
        const TextPosition at = positionOf(text, offset);
        EXPECT_EQ(at.line, expected.first) << offset;
        EXPECT_EQ(at.column, expected.second) << offset;
    }
    EXPECT_EQ(locatedAt("a.json", text, 4), "a.json:2:2: ");
}

TEST(JsonText, FindsTheValueAtAPath) {
    // Starts with a byte order mark and a space, which the search must step over. The string "x,]"
    // holds a comma and a bracket that must not count as the end of an element.
    const std::string_view text =
        "\xEF\xBB\xBF {\"page\": {\"width\": 612},\n \"art\": [{\"a\": \"x,]\"}, {\"b\": [1, 2]}]}";
    struct Case {
        const char* path;
        std::string_view startsWith;  // empty: not found
    };
    // "document" names the root value. An index past the end of a list and a key that is absent
    // both count as not found.
    const Case cases[] = {
        {"document", "{\"page\""}, {"page", "{\"width\""}, {"page.width", "612"},
        {"art[0].a", "\"x,]\""},   {"art[1].b[1]", "2]"},  {"art[2]", ""},
        {"page.height", ""},
    };
    for (const Case& c : cases) {
        const size_t at = findJsonPath(text, c.path);
        if (c.startsWith.empty()) {
            EXPECT_EQ(at, std::string_view::npos) << c.path;
            continue;
        }
        ASSERT_NE(at, std::string_view::npos) << c.path;
        EXPECT_EQ(text.substr(at, c.startsWith.size()), c.startsWith) << c.path;
    }
}

// The locator walks down the path and over everything else, so a value behind text nested
// far deeper than any reader takes is found without recursing through that text.
TEST(JsonText, FindsAValueBehindDeepNesting) {
    const std::string text = R"({"art": [)" + std::string(100000, '[') + std::string(100000, ']') +
                             R"(], "page": {"width": "wide"}})";
    const size_t at = findJsonPath(text, "page.width");
    ASSERT_NE(at, std::string_view::npos);
    EXPECT_EQ(text.substr(at), R"("wide"}})");
    // Offset 9 is the first bracket after `{"art": [`. All the nested brackets form one element,
    // so index 1 does not exist.
    EXPECT_EQ(findJsonPath(text, "art[0]"), 9u);
    EXPECT_EQ(findJsonPath(text, "art[1]"), std::string_view::npos);
}

// Runs with a limit of 3, which lists and objects share: in the third case the brace at column 14
// is the fourth level. The cases with NUL give the length explicitly, because a std::string made
// from a plain literal would stop at the NUL. In the last one the NUL follows a backslash inside a
// string and must still be seen.
TEST(JsonText, ShapeCheckRefusesNulBytesAndNestingBeyondTheLimit) {
    struct Case {
        std::string text;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        {"[[[]]]", ""},
        {"[[[[]]]]", "t.json:1:4: nested too deeply (limit 3)"},
        {"{\"a\": {\"b\": [{}]}}", "t.json:1:14: nested too deeply (limit 3)"},
        {R"(["[[[[", "\"{{{{"])", ""},  // brackets in strings, an escaped quote
        {std::string("[1]\0[2]", 7),
         "t.json:1:4: a NUL byte: JSON text holds none, and "
         "nothing may follow its value"},
        {std::string("[\n\"a\\\0\"]", 7), "t.json:2:4: a NUL byte"},
    };
    for (const Case& c : cases) {
        const Status status = checkJsonShape(c.text, "t.json", 3);
        if (c.error.empty()) {
            EXPECT_TRUE(status) << c.text << ": " << status.error();
        } else {
            ASSERT_FALSE(status) << c.text;
            // Compares the start of the message, so a case may leave out its tail.
            EXPECT_EQ(status.error().substr(0, c.error.size()), c.error) << c.text;
        }
    }
}

TEST(JsonText, SyntaxErrorsNameTheirPlaceAndWhatIsWrongOnce) {
    const std::string text = "[1,\n 2,, 3]";
    try {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        // Reached if the parser accepts the text; without it the test would pass with nothing
        // checked.
        FAIL() << "parsed " << parsed.dump();
    } catch (const nlohmann::json::parse_error& e) {
        const std::string message =
            syntaxError("s.json", text, e.byte, e.what(), "not valid JSON: ");
        EXPECT_EQ(message.rfind("s.json:2:4: not valid JSON: syntax error", 0), 0u) << message;
        // The library's own "parse error" wording and exception tag have to go, or the place would
        // be given twice.
        EXPECT_EQ(message.find("parse error"), std::string::npos) << message;
        EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
    }
    // Range errors carry a tag but no position, and just the tag is taken off.
    EXPECT_EQ(syntaxMessage("[json.exception.out_of_range.406] number overflow parsing '1e99'"),
              "number overflow parsing '1e99'");
}

}  // namespace
}  // namespace sl::host
