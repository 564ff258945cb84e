// Colour modes, read from the strokes and fills of what the loaded plug-in draws. Lines start
// at the view centre without shapes, so a set draws r0, two sizes, the colour step's randoms
// and the width.
#include <array>
#include <vector>

#include "support/plugin_session.h"

namespace stormlace::test {
namespace {

constexpr SLColour gray(float g) { return {SL_COLOUR_GRAY, {g, 0, 0, 0}, 0}; }
constexpr SLColour process(float c, float m, float y, float k) {
    return {SL_COLOUR_PROCESS, {c, m, y, k}, 0};
}
constexpr SLColour rgb(float r, float g, float b) { return {SL_COLOUR_RGB, {r, g, b, 0}, 0}; }
constexpr SLColour spot(float c, float m, float y, float k, int32_t id) {
    return {SL_COLOUR_SPOT, {c, m, y, k}, id};
}

constexpr SLColour kGray = gray(0.6f);
constexpr SLColour kProcess = process(0.2f, 0.4f, 0.6f, 0.8f);
constexpr SLColour kRgb = rgb(0.2f, 0.4f, 0.6f);
constexpr SLColour kSpot = spot(0.1f, 0.2f, 0.3f, 0.4f, 7);

// The swatch list of these tests: 6 positions; position 4 is process (1, 0.5, 0, 0).
std::vector<sl::host::Swatch> testSwatches() {
    return {{"[None]", {SL_COLOUR_NONE, {0, 0, 0, 0}, 0}},
            {"[Registration]", process(1, 1, 1, 1)},
            {"White", gray(0.0f)},
            {"Black", gray(1.0f)},
            {"Orange", process(1.0f, 0.5f, 0.0f, 0.0f)},
            {"Violet", rgb(0.5f, 0.0f, 1.0f)}};
}

::testing::AssertionResult colourNear(const SLColour& actual, const SLColour& expected) {
    if (actual.kind != expected.kind)
        return ::testing::AssertionFailure() << "kind " << actual.kind << ", not " << expected.kind;
    for (int j = 0; j < 4; ++j) {
        const float d = actual.values[j] - expected.values[j];
        if (d > 1e-5f || d < -1e-5f)
            return ::testing::AssertionFailure() << "component " << j << " is " << actual.values[j]
                                                 << ", not " << expected.values[j];
    }
    if (actual.reference != expected.reference)
        return ::testing::AssertionFailure() << "reference " << actual.reference;
    return ::testing::AssertionSuccess();
}

struct At {
    int set;
    SLColour colour;
};

class ColourModeTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        session().document().setSwatches(testSwatches());
    }

    void setTemplateStroke(const SLColour& colour, bool painted = true) {
        SLPathStyle style = session().document().currentStyle();
        style.stroke.colour = colour;
        style.strokePaint = painted ? 1 : 0;
        session().document().setCurrentStyle(style);
    }

    // Eleven line sets (span 10, midpoint 5) with the line colour mode `mode`.
    std::vector<ArtInfo> runLines(int32_t mode, std::vector<float> randoms = {0.5f},
                                  int32_t sets = 11, int32_t span = 10) {
        session().clearArt();
        FilterParams p = defaultRecord();
        p.lineSets = sets;
        p.startAtRandom = 0;
        p.shapeSizeMin = 0.0f;
        p.shapeSizeMax = 0.0f;
        p.lineColorMode = mode;
        p.lineColorSpan = span;
        p.lineSwatchIndex = 4;
        return goAndCollect(p, std::move(randoms));
    }
};

// The ramp and alternate rules on gray, process and three-colour strokes, where sets 0, 1, 3,
// 5, 6 and 10 of a ramp of 10 show them.
TEST_F(ColourModeTest, ComponentRulesPerKind) {
    struct Case {
        int32_t mode;
        SLColour templ;
        std::vector<At> expected;
    };
    const Case cases[] = {
        {0, kProcess, {{0, kProcess}, {5, kProcess}, {10, kProcess}}},
        {1, kGray, {{0, kGray}, {5, gray(0.3f)}, {10, gray(0.0f)}}},
        {1, kProcess, {{5, process(0.1f, 0.2f, 0.3f, 0.4f)}, {10, process(0, 0, 0, 0)}}},
        {1, kRgb, {{5, rgb(0.6f, 0.7f, 0.8f)}, {10, rgb(1, 1, 1)}}},
        {2, kGray, {{5, gray(0.8f)}, {10, gray(1.0f)}}},
        {2, kProcess, {{5, process(0.6f, 0.7f, 0.8f, 0.9f)}, {10, process(1, 1, 1, 1)}}},
        {2, kRgb, {{5, rgb(0.1f, 0.2f, 0.3f)}, {10, rgb(0, 0, 0)}}},
        // Past the midpoint 5 the ramp runs backwards from the template: t = -0.1 at set 6.
        {5, kGray, {{3, gray(0.42f)}, {5, gray(0.3f)}, {6, gray(0.66f)}, {10, gray(0.9f)}}},
        {5, kRgb, {{5, rgb(0.6f, 0.7f, 0.8f)}, {6, rgb(0.12f, 0.34f, 0.56f)}}},
        // Toward swatch 4, process (1, 0.5, 0, 0), read in the template's kind.
        {6,
         kProcess,
         {{0, kProcess}, {5, process(0.6f, 0.45f, 0.3f, 0.4f)}, {10, process(1, 0.5f, 0, 0)}}},
        {6, kGray, {{5, gray(0.8f)}, {10, gray(1.0f)}}},
        {6, kRgb, {{10, rgb(1.0f, 0.5f, 0.0f)}}},
        {7, kGray, {{5, gray(0.45f)}, {10, gray(0.3f)}}},
        {7, kRgb, {{10, rgb(0.1f, 0.2f, 0.3f)}}},
        {8,
         kProcess,
         {{5, process(0.5f, 0.5f, 0.5f, 0.5f)}, {10, process(0.8f, 0.6f, 0.4f, 0.2f)}}},
        {8, kRgb, {{10, rgb(0.8f, 0.6f, 0.4f)}}},
        {9, kGray, {{0, kGray}, {1, gray(0.0f)}, {2, kGray}}},
        {9, kRgb, {{1, rgb(1, 1, 1)}, {2, kRgb}}},
        {10, kProcess, {{1, process(1, 1, 1, 1)}, {2, kProcess}}},
        {10, kRgb, {{1, rgb(0, 0, 0)}}},
        {11, kProcess, {{0, kProcess}, {1, process(1, 0.5f, 0, 0)}, {2, kProcess}}},
        {12, kProcess, {{0, kProcess}, {1, process(0.8f, 0.6f, 0.4f, 0.2f)}, {2, kProcess}}},
        {12, kRgb, {{3, rgb(0.8f, 0.6f, 0.4f)}}},
        // (1 + x) / 2 up to x = 2/3, (3x - 1) / 2 above, at the ramp's end.
        {13, kProcess, {{10, process(0.6f, 0.7f, 0.8f, 0.7f)}}},
        {13, kGray, {{5, gray(0.7f)}, {10, gray(0.8f)}}},
        {14,
         kProcess,
         {{5, process(0.11f, 0.22f, 0.33f, 0.44f)}, {10, process(0.02f, 0.04f, 0.06f, 0.08f)}}},
        {14, kRgb, {{10, rgb(0.02f, 0.04f, 0.06f)}}},
        {15, kRgb, {{0, kRgb}, {10, kRgb}}},
        // Kinds the rules do not know stay as they are.
        {1, kSpot, {{5, kSpot}, {10, kSpot}}},
        {8, kSpot, {{10, kSpot}}},
        {11, kSpot, {{1, kSpot}}},
        {16, kProcess, {{5, kProcess}}},  // outside the list: UseCurrent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", kind " << c.templ.kind);
        setTemplateStroke(c.templ);
        const std::vector<ArtInfo> art = runLines(c.mode);
        ASSERT_EQ(art.size(), 11u);
        for (const At& at : c.expected) {
            SCOPED_TRACE(::testing::Message() << "set " << at.set);
            EXPECT_TRUE(colourNear(art[at.set].node.style.stroke.colour, at.colour));
        }
    }
}

// The paint flag: kept by the ramp modes (an unpainted template stays unpainted), set by the
// swatch modes, cleared by NoColor.
TEST_F(ColourModeTest, PaintFlagEffects) {
    struct Case {
        int32_t mode;
        bool templatePainted;
        bool painted;  // on every set
    };
    const Case cases[] = {
        {0, false, false}, {1, false, false}, {3, false, false}, {9, false, false},
        {4, false, true},  {6, false, true},  {11, false, true}, {12, false, true},
        {15, true, false}, {1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
        setTemplateStroke(kProcess, c.templatePainted);
        const std::vector<ArtInfo> art = runLines(c.mode);
        ASSERT_EQ(art.size(), 11u);
        for (const ArtInfo& line : art) EXPECT_EQ(line.node.style.strokePaint != 0, c.painted);
    }
}

// RandomColors draws per kind in component order; process scales its black.
TEST_F(ColourModeTest, RandomColoursDrawPerKind) {
    struct Case {
        SLColour templ;
        std::vector<float> colourDraws;
        SLColour result;
    };
    const Case cases[] = {
        {kProcess, {0.1f, 0.2f, 0.3f, 0.5f}, process(0.1f, 0.2f, 0.3f, 0.4f)},
        {kRgb, {0.1f, 0.2f, 0.3f}, rgb(0.1f, 0.2f, 0.3f)},
        {kGray, {0.1f}, gray(0.1f)},
        {kSpot, {}, kSpot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.templ.kind);
        setTemplateStroke(c.templ);
        std::vector<float> script = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};  // set-up, r0, sizes
        script.insert(script.end(), c.colourDraws.begin(), c.colourDraws.end());
        script.push_back(0.5f);  // width
        const std::vector<ArtInfo> art = runLines(3, script, 2, 1);
        EXPECT_EQ(session().drawsOfLastGo(), 2u + 2u * (4u + c.colourDraws.size()));
        ASSERT_EQ(art.size(), 2u);
        EXPECT_TRUE(colourNear(art[0].node.style.stroke.colour, c.result));
    }
}

// RandomSwatches: position trunc(r x 6) + 1 (never 0 or 1), the whole record replaced, kind
// included; a position the list does not hold keeps the template colour.
TEST_F(ColourModeTest, RandomSwatchesReplaceTheRecord) {
    struct Case {
        float r;
        SLColour result;
    };
    const Case cases[] = {
        {0.5f, process(1.0f, 0.5f, 0.0f, 0.0f)},  // position 4
        {0.7f, rgb(0.5f, 0.0f, 1.0f)},            // position 5
        {0.0f, gray(0.0f)},                       // position 1 -> 2, White
        {0.4f, gray(1.0f)},                       // position 3, Black
        {0.9f, kGray},                            // position 6: no such swatch
    };
    setTemplateStroke(kGray);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "r " << c.r);
        const std::vector<ArtInfo> art =
            runLines(4, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, c.r, 0.5f}, 1, 1);
        EXPECT_EQ(session().drawsOfLastGo(), 2u + 5u);
        ASSERT_EQ(art.size(), 1u);
        EXPECT_TRUE(colourNear(art[0].node.style.stroke.colour, c.result));
    }
}

// The swatch position of the swatch index: 0 and 1 read as 2, past the list as its count
// (which holds no swatch, so the template colour stays).
TEST_F(ColourModeTest, SwatchIndexPositions) {
    struct Case {
        int32_t index;
        SLColour result;  // AlternateSwatch on set 1 of a gray template
    };
    const Case cases[] = {{0, gray(0.0f)}, {1, gray(0.0f)}, {3, gray(1.0f)},
                          {4, gray(1.0f)}, {5, gray(0.5f)}, {9, kGray}};
    setTemplateStroke(kGray);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "index " << c.index);
        session().clearArt();
        FilterParams p = defaultRecord();
        p.lineSets = 2;
        p.startAtRandom = 0;
        p.shapeSizeMin = 0.0f;
        p.shapeSizeMax = 0.0f;
        p.lineColorMode = 11;
        p.lineSwatchIndex = c.index;
        const std::vector<ArtInfo> art = goAndCollect(p, {0.5f});
        ASSERT_EQ(art.size(), 2u);
        EXPECT_TRUE(colourNear(art[1].node.style.stroke.colour, c.result));
    }
}

// A ramp of length 0 (one set, amount 0): the step does nothing, draws nothing, and even
// NoColor leaves the template's stroke painted.
TEST_F(ColourModeTest, ZeroSpanDoesNothing) {
    setTemplateStroke(kProcess);
    for (int32_t mode : {3, 4, 15}) {
        SCOPED_TRACE(mode);
        const std::vector<ArtInfo> art = runLines(mode, {0.5f}, 1, 0);
        EXPECT_EQ(session().drawsOfLastGo(), 2u + 4u);
        ASSERT_EQ(art.size(), 1u);
        EXPECT_NE(art[0].node.style.strokePaint, 0);
        EXPECT_TRUE(colourNear(art[0].node.style.stroke.colour, kProcess));
    }
}

// Shapes: the fill step works on the fill, the stroke step on the stroke, each from the
// template's part.
TEST_F(ColourModeTest, ShapeFillAndStrokeSteps) {
    SLPathStyle style = session().document().currentStyle();
    style.fill.colour = kGray;
    style.stroke.colour = kRgb;
    session().document().setCurrentStyle(style);
    session().clearArt();
    FilterParams p = defaultRecord();
    p.lineSets = 3;
    p.startAtRandom = 0;
    p.shapeFillColorMode = 2;    // to black
    p.shapeStrokeColorMode = 9;  // alternate white
    p.shapeFillColorSpan = 2;
    p.shapeStrokeColorSpan = 2;
    p.lineColorMode = 15;  // lines lose their stroke
    const std::vector<ArtInfo> art = goAndCollect(p, {0.5f});
    ASSERT_EQ(art.size(), 9u);
    const SLColour fills[3] = {kGray, gray(0.8f), gray(1.0f)};
    const SLColour strokes[3] = {kRgb, rgb(1, 1, 1), kRgb};
    for (int set = 0; set < 3; ++set) {
        SCOPED_TRACE(set);
        EXPECT_EQ(art[3 * set].node.style.strokePaint, 0);
        for (int end = 1; end <= 2; ++end) {
            const SLPathStyle& s = art[3 * set + end].node.style;
            EXPECT_TRUE(colourNear(s.fill.colour, fills[set]));
            EXPECT_TRUE(colourNear(s.stroke.colour, strokes[set]));
            EXPECT_NE(s.fillPaint, 0);
            EXPECT_NE(s.strokePaint, 0);
        }
    }
}

}  // namespace
}  // namespace stormlace::test
