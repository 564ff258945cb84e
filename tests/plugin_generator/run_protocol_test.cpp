// The run as a whole: the final-run protocol, errors that end a run, shapes the host cannot
// make, and mode values outside their lists.
#include <cmath>
#include <limits>
#include <vector>

#include "core/random_source.h"
#include "support/plugin_session.h"

namespace stormlace::test {
namespace {

using RunProtocolTest = PluginTest;

// A Go that finds the preview's art present keeps it: nothing drawn, nothing drawn from the
// random source, the flag cleared. The next Go draws afresh and leaves the earlier art.
TEST_F(RunProtocolTest, FinalRunKeepsPresentPreviewArt) {
    FilterParams p = defaultRecord();
    p.lineSets = 4;
    ASSERT_EQ(session().go(p, {0.5f}), 0);
    ASSERT_EQ(session().art().size(), 12u);

    p.previewArtPresent = 1;
    EXPECT_EQ(session().go(p, {0.5f}), 0);
    EXPECT_EQ(session().drawsOfLastGo(), 0u);
    EXPECT_EQ(session().art().size(), 12u);
    const FilterParams stored = session().stored();
    EXPECT_EQ(stored.previewArtPresent, 0);
    EXPECT_NE(stored.finalRun, 0);

    EXPECT_EQ(session().go(stored, {0.5f}), 0);
    EXPECT_EQ(session().art().size(), 24u);
    EXPECT_EQ(session().stored().lineSets, 4);
}

// No line sets, or a negative count: nothing drawn, only the run's two set-up draws.
TEST_F(RunProtocolTest, NoLineSets) {
    for (int32_t sets : {0, -5}) {
        FilterParams p = defaultRecord();
        p.lineSets = sets;
        EXPECT_EQ(session().go(p, {0.5f}), 0);
        EXPECT_EQ(session().drawsOfLastGo(), 2u);
        EXPECT_TRUE(session().art().empty());
    }
}

// A record from another host may hold any count: the run draws at most what the dialog allows
// (700 line sets), and colour ramps whose length is taken from the count span the sets drawn.
TEST_F(RunProtocolTest, LineSetsAboveTheDialogsMaximumDrawTheMaximum) {
    FilterParams most = defaultRecord();
    most.lineSets = 700;
    most.lineColorMode = 1;  // " To white": a ramp of lineSets - 1 sets
    session().host().random().seed(5u);
    ASSERT_EQ(session().go(most), 0);
    const std::vector<ArtInfo> expected = session().art();
    ASSERT_EQ(expected.size(), 3u * 700u);
    for (int32_t sets : {701, 1 << 24, INT32_MAX}) {
        SCOPED_TRACE(sets);
        session().clearArt();
        FilterParams p = most;
        p.lineSets = sets;
        session().host().random().seed(5u);
        ASSERT_EQ(session().go(p), 0);
        const std::vector<ArtInfo> art = session().art();
        ASSERT_EQ(art.size(), expected.size());
        for (size_t n = 0; n < art.size(); n += 97) {
            EXPECT_TRUE(pointNear(art[n].anchor(0), expected[n].anchor(0), 0.0f));
            EXPECT_EQ(art[n].node.style.stroke.colour.values[0],
                      expected[n].node.style.stroke.colour.values[0]);
        }
        EXPECT_EQ(session().stored().lineSets, sets) << "the record keeps what it was given";
    }
}

// An error of a listed host operation ends the run where it happens; what was made before it
// stays, and Go still answers success.
TEST_F(RunProtocolTest, HostErrorsEndTheRun) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        bool lockLayer;
        float curvatureX;
        float rotateCenterX;
        float lineAngle;
        size_t artLeft;
        size_t draws;
    };
    const Case cases[] = {
        // Creating the first path fails: only the set-up draws were made.
        {"locked layer", true, 0.0f, 250.0f, 0.0f, 0, 2},
        // Writing the start segment fails: the empty path stays; set-up, r0, r1, r2 drawn.
        {"segment not finite", false, nan, 250.0f, 0.0f, 1, 5},
        // Turning the start shape about the user centre fails: the line (one anchor) and the
        // styled start shape stay; set-up, r0, r1, r2, sizes, shape position and width drawn.
        {"rotation centre not finite", false, 0.0f, nan, 0.0f, 2, 12},
        {"rotation angle not finite", false, 0.0f, 250.0f, nan, 2, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session().clearArt();
        session().document().setLayerLocked(c.lockLayer);
        FilterParams p = defaultRecord();
        p.rotateMode = 3;
        p.curvatureX = c.curvatureX;
        p.rotateCenterX = c.rotateCenterX;
        p.lineAngle = c.lineAngle;
        EXPECT_EQ(session().go(p, {0.5f}), 0);
        EXPECT_EQ(session().drawsOfLastGo(), c.draws);
        const std::vector<ArtInfo> art = session().art();
        EXPECT_EQ(art.size(), c.artLeft);
        if (c.artLeft > 0) {
            EXPECT_LE(art[0].segmentCount(), 1u);
        }
        session().document().setLayerLocked(false);
    }
}

// Random polygons and stars can ask for 1 or 2 sides or points, which the host refuses: that
// shape is skipped (none of its finishing draws are made), the rest of the run goes on.
TEST_F(RunProtocolTest, RefusedShapeIsSkipped) {
    struct Case {
        int32_t kind;
        float startK;  // the count random of the start shape
        bool startMade;
        float endK;
        bool endMade;
        size_t segments;  // of the shape that is made
    };
    const Case cases[] = {
        {17, 0.0f, false, 0.06f, false, 0},  // 1 side, 2 sides
        {17, 0.0f, false, 0.5f, true, 11},   // 1 side, 11 sides
        {18, 0.1f, false, 0.5f, true, 12},   // 2 points, 6 points
        {18, 0.5f, true, 0.0f, false, 12},   // 6 points, 1 point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << c.kind << " k " << c.startK << ", " << c.endK);
        session().clearArt();
        FilterParams p = defaultRecord();
        p.lineSets = 1;
        p.startAtRandom = 0;
        p.shapeKind = c.kind;
        p.patternMode = 2;  // made shapes are mirrored too
        // Set-up, r0, sizes; each shape's position and count; a made shape's width; the
        // line's width.
        std::vector<float> script = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                     0.5f, 0.5f, 0.5f, 0.5f, c.startK};
        if (c.startMade) script.push_back(0.5f);
        script.insert(script.end(), {0.5f, 0.5f, 0.5f, 0.5f, c.endK});
        if (c.endMade) script.push_back(0.5f);
        script.push_back(0.5f);
        const size_t shapesMade = (c.startMade ? 1u : 0u) + (c.endMade ? 1u : 0u);
        const std::vector<ArtInfo> art = goAndCollect(p, script);
        EXPECT_EQ(session().drawsOfLastGo(), script.size());
        // Line copies, line, and each made shape with its three copies.
        ASSERT_EQ(art.size(), 4u + 4u * shapesMade);
        for (size_t n = 0; n < 4 * shapesMade; ++n)
            EXPECT_EQ(art[4 + n].segmentCount(), c.segments);
    }
}

// Every random comes from the host's source and the plug-in never seeds it: the same seed
// gives the same art, a run that follows another without a new seed gives different art.
TEST_F(RunProtocolTest, RunsDrawFromTheHostsSourceUnseeded) {
    FilterParams p = defaultRecord();
    p.lineSets = 3;
    auto startsOf = [this](const FilterParams& record) {
        EXPECT_EQ(session().go(record), 0);
        std::vector<SLRealPoint> starts;
        for (const ArtInfo& a : session().art())
            if (a.segmentCount() == 2) starts.push_back(a.anchor(0));
        session().clearArt();
        return starts;
    };
    session().host().random().seed(77u);
    const std::vector<SLRealPoint> first = startsOf(p);
    const std::vector<SLRealPoint> next = startsOf(p);
    session().host().random().seed(77u);
    const std::vector<SLRealPoint> again = startsOf(p);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(next.size(), 3u);
    ASSERT_EQ(again.size(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        EXPECT_TRUE(pointNear(again[n], first[n], 0.0f));
        EXPECT_FALSE(pointNear(next[n], first[n], 1e-3f));
    }
}

// A record whose mode fields lie outside their lists draws exactly what the first entries
// draw, from the same seed.
TEST_F(RunProtocolTest, UnknownModesReadAsFirstEntries) {
    FilterParams first = defaultRecord();
    first.lineSets = 5;
    first.lineColorSpan = 4;
    FilterParams unknown = first;
    unknown.layoutMode = 77;
    unknown.stepMode = -1;
    unknown.shapeKind = 1000;
    unknown.lineColorMode = 16;
    unknown.shapeFillColorMode = -7;
    unknown.shapeStrokeColorMode = 99;
    unknown.patternMode = 6;
    unknown.rotateMode = -4;

    session().host().random().seed(20240601u);
    ASSERT_EQ(session().go(first), 0);
    const std::vector<ArtInfo> expected = session().art();
    session().clearArt();
    session().host().random().seed(20240601u);
    ASSERT_EQ(session().go(unknown), 0);
    const std::vector<ArtInfo> actual = session().art();

    ASSERT_EQ(actual.size(), expected.size());
    ASSERT_EQ(actual.size(), 15u);
    for (size_t n = 0; n < actual.size(); ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(actual[n].segmentCount(), expected[n].segmentCount());
        for (size_t j = 0; j < actual[n].segmentCount(); ++j)
            EXPECT_TRUE(pointNear(actual[n].anchor(j), expected[n].anchor(j), 0.0f));
        EXPECT_EQ(actual[n].node.style.stroke.width, expected[n].node.style.stroke.width);
        EXPECT_EQ(actual[n].node.style.stroke.colour.values[0],
                  expected[n].node.style.stroke.colour.values[0]);
    }
}

}  // namespace
}  // namespace stormlace::test
