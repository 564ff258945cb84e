/*
 * Checks how a path's segments become drawing commands, by comparing text. Each case hands
 * tracePath its segments, the closed flag and a fresh TextSink, whose methods append to one string
 * in the order they are called. One comparison therefore covers the commands, their coordinates
 * and their order. The expected strings keep the space that follows each command except Z.
 */
#include "core/path_trace.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_number.h"

namespace sl::host {
namespace {

// Writes the commands as compact text: "M0,0 L1,0 C... Z".
struct TextSink {
    std::string text;
    void point(float x, float y) {
        appendReal(text, x);
        text += ',';
        appendReal(text, y);
    }
    void moveTo(float x, float y) {
        text += "M";
        point(x, y);
        text += ' ';
    }
    void lineTo(float x, float y) {
        text += "L";
        point(x, y);
        text += ' ';
    }
    void curveTo(float x1, float y1, float x2, float y2, float x, float y) {
        text += "C";
        point(x1, y1);
        text += ' ';
        point(x2, y2);
        text += ' ';
        point(x, y);
        text += ' ';
    }
    void close() { text += "Z"; }
};

SLPathSegment corner(float x, float y) { return {{x, y}, {x, y}, {x, y}, 1}; }
// A side is straight only if the handles at both its ends sit on their points. From corner (0, 0)
// to (4, 0) with in-handle (3, 1) the result is C0,0 3,1 4,0.
SLPathSegment smooth(float x, float y, float inX, float inY, float outX, float outY) {
    return {{x, y}, {inX, inY}, {outX, outY}, 0};
}

TEST(PathTrace, CommandsFollowTheSegments) {
    struct Case {
        const char* what;
        std::vector<SLPathSegment> segments;
        bool closed;
        const char* expected;
    };
    // Z can draw only a straight way back, so a closing curve is written out first: from (5, 5) by
    // its out-handle (7, 5) and the first point's in-handle (0, -2) to (0, 0).
    const Case cases[] = {
        {"empty", {}, true, ""},
        {"one point", {corner(1, 2)}, false, "M1,2 "},
        {"one closed point", {corner(1, 2)}, true, "M1,2 Z"},
        {"open corners", {corner(0, 0), corner(10, 0), corner(10, 5)}, false, "M0,0 L10,0 L10,5 "},
        {"closed corners: Z draws the way back",
         {corner(0, 0), corner(10, 0), corner(10, 5)},
         true,
         "M0,0 L10,0 L10,5 Z"},
        {"curve leaves by the out-handle, arrives by the in-handle",
         {smooth(0, 0, -1, 0, 1, 0), smooth(10, 10, 10, 9, 10, 11)},
         false,
         "M0,0 C1,0 10,9 10,10 "},
        {"one handle is enough for a curve",
         {corner(0, 0), smooth(4, 0, 3, 1, 4, 0)},
         false,
         "M0,0 C0,0 3,1 4,0 "},
        {"closed curve returns by a curve before Z",
         {smooth(0, 0, 0, -2, 0, 2), smooth(5, 5, 3, 5, 7, 5)},
         true,
         "M0,0 C0,2 3,5 5,5 C7,5 0,-2 0,0 Z"},
    };
    for (const Case& c : cases) {
        TextSink sink;
        tracePath(c.segments, c.closed, sink);
        EXPECT_EQ(sink.text, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace sl::host
