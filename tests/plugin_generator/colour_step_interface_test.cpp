// The two colour steps called with every input as its own argument (mode, template, path,
// swatch count, swatch index, midpoint, set index, span), against stand-in path style, swatch
// and random suites. The values of each case are chosen so that any two inputs swapped give
// another result.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "colour/colour_steps.h"
#include "shell/host_suites.h"

namespace stormlace::colourtest {
namespace {

// The stand-in host: an art handle is the address of its style.
struct FakeHost {
    std::vector<SLColour> swatches;
    std::vector<float> randoms;
    size_t nextRandom = 0;
    int styleCalls = 0;
};
FakeHost* host = nullptr;

SLPathStyle* styleOf(SLArtHandle art) { return reinterpret_cast<SLPathStyle*>(art); }

SLErr SLAPI getStyle(SLArtHandle art, SLPathStyle* style) {
    ++host->styleCalls;
    *style = *styleOf(art);
    return 0;
}
SLErr SLAPI setStyle(SLArtHandle art, const SLPathStyle* style) {
    ++host->styleCalls;
    *styleOf(art) = *style;
    return 0;
}
SLReal SLAPI nextRandom() { return host->randoms.at(host->nextRandom++); }
int32_t SLAPI countSwatches(SLSwatchList) { return static_cast<int32_t>(host->swatches.size()); }
SLSwatchRef SLAPI nthSwatch(SLSwatchList, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= host->swatches.size()) return nullptr;
    return reinterpret_cast<SLSwatchRef>(&host->swatches[static_cast<size_t>(index)]);
}
SLErr SLAPI swatchColour(SLSwatchRef swatch, SLColour* colour) {
    *colour = *reinterpret_cast<const SLColour*>(swatch);
    return 0;
}

constexpr SLColour gray(float g) { return {SL_COLOUR_GRAY, {g, 0, 0, 0}, 0}; }
constexpr SLColour process(float c, float m, float y, float k) {
    return {SL_COLOUR_PROCESS, {c, m, y, k}, 0};
}
constexpr SLColour rgb(float r, float g, float b) { return {SL_COLOUR_RGB, {r, g, b, 0}, 0}; }

void expectColour(const SLColour& actual, const SLColour& expected) {
    EXPECT_EQ(actual.kind, expected.kind);
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(actual.values[j], expected.values[j], 1e-6f) << j;
}

class ColourStepInterface : public ::testing::Test {
protected:
    void SetUp() override {
        host = &fake;
        saved = {gPathStyle, gSwatches, gRandom};
        pathStyles.GetPathStyle = getStyle;
        pathStyles.SetPathStyle = setStyle;
        swatchList.CountSwatches = countSwatches;
        swatchList.GetNthSwatch = nthSwatch;
        swatchList.GetSwatchColour = swatchColour;
        random.FloatRnd = nextRandom;
        gPathStyle = &pathStyles;
        gSwatches = &swatchList;
        gRandom = &random;
        // Positions 0..4; position 3 is process (1, 0.5, 0, 0), position 2 white.
        fake.swatches = {{SL_COLOUR_NONE, {0, 0, 0, 0}, 0},
                         process(1, 1, 1, 1),
                         gray(0.0f),
                         process(1.0f, 0.5f, 0.0f, 0.0f),
                         rgb(0.5f, 0.0f, 1.0f)};
        templ.fillPaint = 1;
        templ.strokePaint = 1;
        templ.fill.colour = process(0.2f, 0.4f, 0.6f, 0.8f);
        templ.stroke.colour = gray(0.6f);
        templ.stroke.width = 3.0f;
        reset({});
    }

    // The path before a step: other colours, nothing painted (so a kept paint flag stays off
    // while the template's is on), another width.
    void reset(std::vector<float> randoms) {
        fake.randoms = std::move(randoms);
        fake.nextRandom = 0;
        fake.styleCalls = 0;
        path = SLPathStyle{};
        path.fill.colour = rgb(0.9f, 0.9f, 0.9f);
        path.stroke.colour = rgb(0.1f, 0.1f, 0.1f);
        path.stroke.width = 9.0f;
    }
    void TearDown() override {
        gPathStyle = saved.pathStyle;
        gSwatches = saved.swatches;
        gRandom = saved.random;
        host = nullptr;
    }

    SLArtHandle art() { return reinterpret_cast<SLArtHandle>(&path); }

    FakeHost fake;
    SLPathStyleSuiteV5 pathStyles{};
    SLSwatchListSuiteV4 swatchList{};
    SLRandomSuiteV3 random{};
    SLPathStyle templ{};
    SLPathStyle path{};
    struct {
        const SLPathStyleSuiteV5* pathStyle;
        const SLSwatchListSuiteV4* swatches;
        const SLRandomSuiteV3* random;
    } saved{};
};

struct StepCase {
    const char* what;
    ColorMode mode;
    int32_t swatchIndex, midpoint, setIndex, span;
    std::vector<float> randoms;  // all of them drawn
    SLColour fill;                // the fill step's colour
    SLColour stroke;              // the stroke step's colour
    bool painted;                // the step's paint flag afterwards
};

// swatchCount is 5 in every case.
// clang-format off
const StepCase kCases[] = {
    // t = 2 / 4; swatch 3 read in the template's kind.
    {"toward swatch 3", ColorMode::ToSwatch, 3, 1, 2, 4, {},
     process(0.6f, 0.45f, 0.3f, 0.4f), gray(0.8f), true},
    // Past midpoint 1: s = 1 - 2, t = -1 / 4.
    {"white past the midpoint", ColorMode::ToWhiteMidpoint, 3, 1, 2, 4, {},
     process(0.25f, 0.5f, 0.75f, 1.0f), gray(0.75f), false},
    // h = 3 / (2 x 4).
    {"half colour", ColorMode::ToHalfColor, 2, 1, 3, 4, {},
     process(0.125f, 0.25f, 0.375f, 0.5f), gray(0.375f), false},
    // trunc(0.7 x 5) + 1 = 4: the whole record, kind included.
    {"random swatch 4", ColorMode::RandomSwatches, 2, 1, 2, 4, {0.7f},
     rgb(0.5f, 0.0f, 1.0f), rgb(0.5f, 0.0f, 1.0f), true},
    // Odd set 3: the swatch at index 2 (white).
    {"alternate swatch", ColorMode::AlternateSwatch, 2, 1, 3, 4, {},
     process(0, 0, 0, 0), gray(0.0f), true},
    {"no colour", ColorMode::NoColor, 3, 1, 2, 4, {},
     process(0.2f, 0.4f, 0.6f, 0.8f), gray(0.6f), false},
};
// clang-format on

TEST_F(ColourStepInterface, FillStepTakesItsInputsInOrder) {
    for (const StepCase& c : kCases) {
        SCOPED_TRACE(c.what);
        reset(c.randoms);
        applyFillColorMode(c.mode, templ, art(), 5, c.swatchIndex, c.midpoint, c.setIndex, c.span);
        EXPECT_EQ(fake.nextRandom, c.randoms.size());
        expectColour(path.fill.colour, c.fill);
        EXPECT_EQ(path.fillPaint != 0, c.painted);
        // The stroke is the fill step's to leave alone.
        expectColour(path.stroke.colour, rgb(0.1f, 0.1f, 0.1f));
        EXPECT_EQ(path.stroke.width, 9.0f);
        EXPECT_EQ(path.strokePaint, 0);
    }
}

TEST_F(ColourStepInterface, StrokeStepTakesItsInputsInOrder) {
    for (const StepCase& c : kCases) {
        SCOPED_TRACE(c.what);
        reset(c.randoms);
        applyStrokeColorMode(c.mode, templ, art(), 5, c.swatchIndex, c.midpoint, c.setIndex,
                             c.span);
        EXPECT_EQ(fake.nextRandom, c.randoms.size());
        expectColour(path.stroke.colour, c.stroke);
        EXPECT_EQ(path.strokePaint != 0, c.painted);
        EXPECT_EQ(path.stroke.width, 3.0f);  // the whole template stroke is copied
        expectColour(path.fill.colour, rgb(0.9f, 0.9f, 0.9f));
        EXPECT_EQ(path.fillPaint, 0);
    }
}

// A span of 0 makes no host call at all, whatever the mode.
TEST_F(ColourStepInterface, ZeroSpanTouchesNothing) {
    for (ColorMode mode :
         {ColorMode::RandomColors, ColorMode::RandomSwatches, ColorMode::NoColor}) {
        applyFillColorMode(mode, templ, art(), 5, 3, 0, 0, 0);
        applyStrokeColorMode(mode, templ, art(), 5, 3, 0, 0, 0);
    }
    EXPECT_EQ(fake.styleCalls, 0);
    EXPECT_EQ(fake.nextRandom, 0u);
    expectColour(path.fill.colour, rgb(0.9f, 0.9f, 0.9f));
    expectColour(path.stroke.colour, rgb(0.1f, 0.1f, 0.1f));
}

}  // namespace
}  // namespace stormlace::colourtest
