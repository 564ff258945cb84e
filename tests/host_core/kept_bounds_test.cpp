// The bounds the document keeps between changes: after every kind of change of a table
// (moves that carry kept bounds over and moves that cannot, new segments, closing, copies,
// children added and taken away, changes that leave the geometry alone), after undoing the
// operation's changes, and after the user's undo and redo, every object's bounds are what
// measuring its geometry afresh gives, to the bit.
#include <functional>
#include <string>

#include "core_fixture.h"

namespace sl::host::test {
namespace {

// Checks kept bounds against fresh measurement through a table of changes. For each row the test
// clears the document, lets build() make the same set of art, and applies the row's function,
// which reaches the art through the fixture's handles. expectKeptBoundsMeasured runs after each
// stage: building, the change, its undo, the change made twice, and the user's undo and redo. The
// order matters, as each stage starts from the bounds the one before it left.
class KeptBounds : public CoreHost {
public:
    // Art of every kind of geometry: anchors-only shapes (their bounds are their anchors'
    // box), curves whose extremes lie between the anchors, a group and a compound path.
    void build() {
        ASSERT_EQ(shapes->NewCenteredRect(10, 20, 8, 12, false, &rect), SL_ERR_NONE);
        ASSERT_EQ(shapes->NewCenteredOval(-30, 5, 10, 20, false, &oval), SL_ERR_NONE);
        ASSERT_EQ(shapes->NewStar(5, 40, -10, 9, 4, false, &star), SL_ERR_NONE);
        curve = line(0, 0, 50, 10);
        // The control points have y values 0, 30, -25 and 10. The curve dips to about -2.1 near t
        // = 0.74, so neither the anchors' box (0 to 10) nor the control points' box (-25 to 30)
        // gives its height.
        SLPathSegment bent[2] = {{{0, 0}, {0, 0}, {10, 30}, 0}, {{50, 10}, {40, -25}, {50, 10}, 0}};
        ASSERT_EQ(path->SetPathSegments(curve, 0, 2, bent), SL_ERR_NONE);
        ASSERT_EQ(art->NewArt(SL_ART_GROUP, SL_PLACE_ABOVE_ALL, nullptr, &group), SL_ERR_NONE);
        // The polygon reaches left of x = 0 and the curve beside it reaches right to x = 50, so
        // the group's box depends on both children and changes when the polygon is disposed of.
        ASSERT_EQ(shapes->NewRegularPolygon(6, 5, 5, 7, false, &inGroup), SL_ERR_NONE);
        SLArtHandle moved = nullptr;
        ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, group, &moved), SL_ERR_NONE);
        ASSERT_EQ(path->SetPathSegments(moved, 0, 2, bent), SL_ERR_NONE);
        ASSERT_EQ(art->NewArt(SL_ART_COMPOUND_PATH, SL_PLACE_ABOVE_ALL, nullptr, &compound),
                  SL_ERR_NONE);
        SLArtHandle part = nullptr;
        ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, compound, &part), SL_ERR_NONE);
        SLPathSegment square[4] = {corner(1, 1), corner(9, 1), corner(9, 9), corner(1, 9)};
        ASSERT_EQ(path->SetPathSegments(part, 0, 4, square), SL_ERR_NONE);
        ASSERT_EQ(path->SetPathClosed(part, true), SL_ERR_NONE);
    }

    // The matrix comes by value so that a row can write it as a braced list, while TransformArt
    // takes a pointer.
    SLErr transform(SLArtHandle a, SLMatrix m) {
        return xform->TransformArt(a, &m, 1.0f, SL_TRANSFORM_OBJECTS);
    }

    // build() overwrites these for each row; a handle from an earlier row is not used again.
    SLArtHandle rect = nullptr, oval = nullptr, star = nullptr, curve = nullptr;
    SLArtHandle group = nullptr, inGroup = nullptr, compound = nullptr;
};

struct Change {
    const char* name;
    std::function<SLErr(KeptBounds&)> apply;
};

// Rows must not depend on one another or on running only once: each function is applied three
// times to one set of art.
const Change kChanges[] = {
    {"translate a rectangle",
     [](KeptBounds& t) {
         return t.transform(t.rect, {1, 0, 0, 1, 3.25f, -7});
     }},
    {"translate a curve",
     [](KeptBounds& t) {
         return t.transform(t.curve, {1, 0, 0, 1, 3.25f, -7});
     }},
    {"translate an oval",
     [](KeptBounds& t) {
         // Neither 0.1f nor 0.3f is exact in binary, so the sums round; bounds carried over match
         // only if they round as the moved geometry does.
         return t.transform(t.oval, {1, 0, 0, 1, 0.1f, 0.3f});
     }},
    {"flip a star about its centre",
     [](KeptBounds& t) {
         // x becomes 80 - x, which keeps the centre at 40 and swaps the left and right extremes.
         return t.transform(t.star, {-1, 0, 0, 1, 80, 0});
     }},
    {"flip a star upside down",
     [](KeptBounds& t) {
         // y becomes -y - 20, so the centre stays at -10 while top and bottom change places.
         return t.transform(t.star, {1, 0, 0, -1, 0, -20});
     }},
    {"scale a rectangle unevenly",
     [](KeptBounds& t) {
         return t.transform(t.rect, {2, 0, 0, 0.5f, 0, 0});
     }},
    {"move a side onto zero",
     [](KeptBounds& t) {
         // Landing on zero matters to a comparison of bits, because floating point has both 0 and
         // -0.
         return t.transform(t.rect, {1, 0, 0, 1, -4, -16});
     }},
    {"flip a side onto zero",
     [](KeptBounds& t) {
         // The side at x = 16 goes to -16 + 16 = 0, this time through a negation.
         return t.transform(t.rect, {-1, 0, 0, 1, 16, 0});
     }},
    {"rotate a rectangle",
     [](KeptBounds& t) {
         // Each new coordinate mixes the old x and y, so no side of the old box can simply be
         // carried to a side of the new one.
         return t.transform(t.rect, {0.6f, 0.8f, -0.8f, 0.6f, 1, 2});
     }},
    {"shear an oval",
     [](KeptBounds& t) {
         // The corners of an oval's box are not on the oval, so shearing the old box would give
         // one that is too wide.
         return t.transform(t.oval, {1, 0, 0.25f, 1, 3, -2});
     }},
    {"translate a group",
     [](KeptBounds& t) {
         return t.transform(t.group, {1, 0, 0, 1, -5, 5});
     }},
    {"rotate a compound path",
     [](KeptBounds& t) {
         // A quarter turn swaps the axes and negates one, so the square from 1 to 9 ends with one
         // coordinate between -9 and -1.
         return t.transform(t.compound, {0, 1, -1, 0, 0, 0});
     }},
    {"a refused move",
     [](KeptBounds& t) {
         return t.transform(t.rect, {1e37f, 0, 0, 1e37f, 0, 0});
     }},
    {"new segments",
     [](KeptBounds& t) {
         SLPathSegment s[2] = {KeptBounds::corner(-100, 3), KeptBounds::corner(7, 200)};
         return t.path->SetPathSegments(t.curve, 0, 2, s);
     }},
    {"one segment rewritten",
     [](KeptBounds& t) {
         // The new anchor lies far outside the rectangle, so the old box is too small even though
         // the other segments stay.
         SLPathSegment s = KeptBounds::corner(90, 90);
         return t.path->SetPathSegments(t.rect, 2, 1, &s);
     }},
    {"fewer segments", [](KeptBounds& t) { return t.path->SetPathSegmentCount(t.star, 3); }},
    {"more segments", [](KeptBounds& t) { return t.path->SetPathSegmentCount(t.curve, 4); }},
    {"opened", [](KeptBounds& t) { return t.path->SetPathClosed(t.oval, false); }},
    {"copied, then the copy moved",
     [](KeptBounds& t) {
         SLArtHandle copy = nullptr;
         const SLErr e = t.art->DuplicateArt(t.star, SL_PLACE_ABOVE_ALL, nullptr, &copy);
         // Only the copy moves, so the star must keep its own bounds.
         return e != SL_ERR_NONE ? e : t.transform(copy, {-1, 0, 0, 1, 2, 0});
     }},
    {"a group copied, then the original moved",
     [](KeptBounds& t) {
         SLArtHandle copy = nullptr;
         const SLErr e = t.art->DuplicateArt(t.group, SL_PLACE_BELOW_ALL, nullptr, &copy);
         // Here the original moves instead, children included, and the copy has to stay as it was.
         return e != SL_ERR_NONE ? e : t.transform(t.group, {1, 0, 0, 1, 9, 9});
     }},
    {"a child disposed", [](KeptBounds& t) { return t.art->DisposeArt(t.inGroup); }},
    {"a child added",
     [](KeptBounds& t) {
         SLArtHandle made = nullptr;
         const SLErr e = t.art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_BOTTOM, t.group, &made);
         // The anchor at (-70, -70) lies outside the group's other children, so the group's own
         // box has to grow with the new child.
         SLPathSegment s[2] = {KeptBounds::corner(-70, -70), KeptBounds::corner(0, 0)};
         return e != SL_ERR_NONE ? e : t.path->SetPathSegments(made, 0, 2, s);
     }},
    {"a style and an opacity",
     [](KeptBounds& t) {
         SLPathStyle s{};
         // The style is read first so that only the stroke width differs when it is written back.
         SLErr e = t.style->GetPathStyle(t.rect, &s);
         s.stroke.width = 9;
         if (e == SL_ERR_NONE) e = t.style->SetPathStyle(t.rect, &s);
         return e != SL_ERR_NONE ? e : t.blend->SetOpacity(t.rect, 0.5f);
     }},
};

TEST_F(KeptBounds, AfterEveryKindOfChangeAndItsUndoAndRedoBoundsAreMeasuredAfresh) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        doc.beginOperation();  // the previous case's art goes, for good
        doc.undoChanges();
        doc.endOperation();
        for (SLArtHandle h : doc.topLevel()) ASSERT_EQ(art->DisposeArt(h), SL_ERR_NONE);
        build();
        // Checked before the change, so that wrong bounds from building are not blamed on the row.
        expectKeptBoundsMeasured(doc, art, "building");
        doc.beginOperation();
        (void)change.apply(*this);
        // The row's result is dropped on purpose: a refused change must leave the bounds right
        // too.
        expectKeptBoundsMeasured(doc, art, "the change");
        ASSERT_EQ(undo->UndoChanges(), SL_ERR_NONE);
        expectKeptBoundsMeasured(doc, art, "its changes undone");
        (void)change.apply(*this);
        (void)change.apply(*this);  // twice: the second meets bounds the first left
        // The second application may fail, as when the child is already disposed of; the bounds
        // have to hold either way.
        expectKeptBoundsMeasured(doc, art, "the change made again, twice");
        doc.endOperation();
        ASSERT_TRUE(doc.userUndo());
        expectKeptBoundsMeasured(doc, art, "the user's undo");
        ASSERT_TRUE(doc.userRedo());
        expectKeptBoundsMeasured(doc, art, "the user's redo");
    }
}

}  // namespace
}  // namespace sl::host::test
