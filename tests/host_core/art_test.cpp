// Art, path, style, tag and matching-art suites, and the validation of art handles.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core_fixture.h"

namespace sl::host::test {
namespace {

// ---- the suite table ----------------------------------------------------------------------

struct SuiteCase {
    const char* name;
    int32_t version;
    size_t size;  // bytes of the struct: every slot must be a function
};

// A suite is a struct made up of function pointers, so its size divided by the pointer size gives
// its number of operations. The test reads the struct as raw slots and needs no member names, so
// an operation added to a listed suite is covered without a change here.
TEST(CoreSuiteTable, PublishesEverySuiteOnceWithEveryOperation) {
    const SuiteCase cases[] = {
        {SL_BLOCKS_SUITE, 2, sizeof(SLBlocksSuiteV2)},
        {SL_MDMEMORY_SUITE, 1, sizeof(SLMdMemorySuiteV1)},
        {SL_REAL_MATH_SUITE, 1, sizeof(SLRealMathSuiteV1)},
        {SL_ART_SUITE, 9, sizeof(SLArtSuiteV9)},
        {SL_USER_SUITE, 5, sizeof(SLUserSuiteV5)},
        {SL_DOCUMENT_SUITE, 7, sizeof(SLDocumentSuiteV7)},
        {SL_DOCUMENT_VIEW_SUITE, 7, sizeof(SLDocumentViewSuiteV7)},
        {SL_UNDO_SUITE, 4, sizeof(SLUndoSuiteV4)},
        {SL_PATH_SUITE, 4, sizeof(SLPathSuiteV4)},
        {SL_PATH_STYLE_SUITE, 5, sizeof(SLPathStyleSuiteV5)},
        {SL_RANDOM_SUITE, 3, sizeof(SLRandomSuiteV3)},
        {SL_TAG_SUITE, 2, sizeof(SLTagSuiteV2)},
        {SL_TRANSFORM_ART_SUITE, 1, sizeof(SLTransformArtSuiteV1)},
        {SL_SWATCH_LIST_SUITE, 4, sizeof(SLSwatchListSuiteV4)},
        {SL_BLEND_STYLE_SUITE, 2, sizeof(SLBlendStyleSuiteV2)},
        {SL_ART_STYLE_SUITE, 3, sizeof(SLArtStyleSuiteV3)},
        {SL_SYMBOL_SUITE, 1, sizeof(SLSymbolSuiteV1)},
        {SL_ENVELOPE_SUITE, 1, sizeof(SLEnvelopeSuiteV1)},
        {SL_SHAPE_CONSTRUCTION_SUITE, 4, sizeof(SLShapeConstructionSuiteV4)},
        {SL_LAYER_SUITE, 9, sizeof(SLLayerSuiteV9)},
        {SL_MATCHING_ART_SUITE, 4, sizeof(SLMatchingArtSuiteV4)},
        {SL_MENU_SUITE, 7, sizeof(SLMenuSuiteV7)},
        {SL_FILTER_SUITE, 2, sizeof(SLFilterSuiteV2)},
    };
    // The equal counts, together with each name being found exactly once below, show that the
    // table holds these suites and nothing else. A new suite therefore needs a row here too.
    EXPECT_EQ(coreSuites().size(), std::size(cases));
    for (const SuiteCase& c : cases) {
        SCOPED_TRACE(c.name);
        int found = 0;
        for (const SuiteEntry& e : coreSuites())
            if (std::strcmp(e.name, c.name) == 0) ++found;
        EXPECT_EQ(found, 1);
        const void* s = findSuite(c.name, c.version);
        ASSERT_NE(s, nullptr);
        // A request for a newer version must fail; handing out the older struct would let the
        // caller read past its end.
        EXPECT_EQ(findSuite(c.name, c.version + 1), nullptr);
        ASSERT_EQ(c.size % sizeof(void (*)()), 0u);
        for (size_t i = 0; i < c.size / sizeof(void (*)()); ++i) {
            void (*fn)() = nullptr;
            // Copying the bytes avoids reading the struct through a pointer of another type. With
            // 8-byte pointers, slot 2 is read from offset 16.
            std::memcpy(&fn, static_cast<const char*>(s) + i * sizeof fn, sizeof fn);
            EXPECT_NE(fn, nullptr) << "operation " << i;
        }
    }
}

TEST(CoreSuiteTable, OperationsOutsideASessionAnswerBadState) {
    // Empty services mean there is no document or memory to work on. The suites can still be
    // looked up, so it is the operations themselves that have to answer with an error.
    services() = HostServices{};
    auto* art = suite<SLArtSuiteV9>(SL_ART_SUITE, 9);
    auto* md = suite<SLMdMemorySuiteV1>(SL_MDMEMORY_SUITE, 1);
    auto* rnd = suite<SLRandomSuiteV3>(SL_RANDOM_SUITE, 3);
    // A non-null start value, so that the null expected after the failed call proves that NewArt
    // cleared it.
    SLArtHandle h = reinterpret_cast<SLArtHandle>(uintptr_t{1});
    EXPECT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &h), SL_ERR_BAD_STATE);
    EXPECT_EQ(h, nullptr);
    SLMemHandle m = nullptr;
    EXPECT_EQ(md->NewHandle(4, &m), SL_ERR_BAD_STATE);
    // FloatRnd returns its number directly and has no error code to give, so outside a session it
    // answers 0.
    EXPECT_EQ(rnd->FloatRnd(), 0.0f);
}

// ---- creating, placing, disposing ---------------------------------------------------------

using ArtSuites = CoreHost;

TEST_F(ArtSuites, NewPathIsEmptyOpenOnTopWithTheCurrentStyle) {
    SLPathStyle current = defaultPathStyle();
    current.stroke.width = 3.5f;
    // The colour values 1.5 and -0.25 lie outside 0 to 1 and have to come back unclamped.
    current.fill.colour = SLColour{SL_COLOUR_RGB, {1.5f, -0.25f, 0.5f, 0.0f}, 0};  // kept as set
    ASSERT_EQ(style->SetCurrentPathStyle(&current), SL_ERR_NONE);
    SLArtHandle below = line(0, 0, 1, 1);
    SLArtHandle h = nullptr;
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &h), SL_ERR_NONE);
    // The start values differ from the expected results, so a call that reports success without
    // writing its output is caught.
    int32_t count = -1, type = 0;
    SLBool closed = 1;
    EXPECT_EQ(path->GetPathSegmentCount(h, &count), SL_ERR_NONE);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(path->GetPathClosed(h, &closed), SL_ERR_NONE);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(art->GetArtType(h, &type), SL_ERR_NONE);
    EXPECT_EQ(type, SL_ART_PATH);
    SLPathStyle got{};
    ASSERT_EQ(style->GetPathStyle(h, &got), SL_ERR_NONE);
    EXPECT_EQ(std::memcmp(&got, &current, sizeof got), 0);
    // topLevel() lists from bottom to top, so the newer path comes last.
    EXPECT_EQ(doc.topLevel(), (std::vector<SLArtHandle>{below, h}));
}

TEST_F(ArtSuites, NewDocumentStyleIsWhiteFillBlackStrokeOnePoint) {
    SLPathStyle s{};
    ASSERT_EQ(style->GetCurrentPathStyle(&s), SL_ERR_NONE);
    // In the document's colour model, RGB for a new document.
    EXPECT_TRUE(s.fillPaint);
    EXPECT_EQ(s.fill.colour.kind, SL_COLOUR_RGB);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.fill.colour.values[i], 1.0f) << i;
    EXPECT_TRUE(s.strokePaint);
    EXPECT_EQ(s.stroke.colour.kind, SL_COLOUR_RGB);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.stroke.colour.values[i], 0.0f) << i;
    EXPECT_EQ(s.stroke.width, 1.0f);
    EXPECT_EQ(s.stroke.miterLimit, 4.0f);
}

TEST_F(ArtSuites, PaintOrdersPlaceRelativeToTheReference) {
    // Each case starts from a, group g {c1, c2}, b (bottom to top) and adds one path.
    enum Ref { A, G, C1, None };
    struct Case {
        int32_t order;
        Ref ref;
        std::vector<std::string> top;     // expected top level, bottom to top
        std::vector<std::string> inside;  // expected children of g
    };
    const Case cases[] = {
        {SL_PLACE_ABOVE, A, {"a", "new", "g", "b"}, {"c1", "c2"}},
        {SL_PLACE_BELOW, A, {"new", "a", "g", "b"}, {"c1", "c2"}},
        {SL_PLACE_ABOVE, C1, {"a", "g", "b"}, {"c1", "new", "c2"}},
        {SL_PLACE_BELOW, C1, {"a", "g", "b"}, {"new", "c1", "c2"}},
        {SL_PLACE_INSIDE_ON_TOP, G, {"a", "g", "b"}, {"c1", "c2", "new"}},
        {SL_PLACE_INSIDE_ON_BOTTOM, G, {"a", "g", "b"}, {"new", "c1", "c2"}},
        {SL_PLACE_ABOVE_ALL, None, {"a", "g", "b", "new"}, {"c1", "c2"}},
        {SL_PLACE_BELOW_ALL, None, {"new", "a", "g", "b"}, {"c1", "c2"}},
    };
    // Every case builds its own document, because the path it adds would otherwise change the
    // starting order of the next one.
    for (const Case& c : cases) {
        // Order and reference in one number for the failure text: the last digit is the reference,
        // 0 for a to 3 for none, and the digits before it are the order.
        SCOPED_TRACE(c.order * 10 + c.ref);
        Document d;
        services().document = &d;
        SLArtHandle a, g, c1, c2, b, n;
        ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &a), 0);
        ASSERT_EQ(art->NewArt(SL_ART_GROUP, SL_PLACE_ABOVE_ALL, nullptr, &g), 0);
        ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, g, &c1), 0);
        ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, g, &c2), 0);
        ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &b), 0);
        // Listed in the order of the enum Ref, which serves as the index; the two must change
        // together.
        const SLArtHandle refs[] = {a, g, c1, nullptr};
        ASSERT_EQ(art->NewArt(SL_ART_PATH, c.order, refs[c.ref], &n), SL_ERR_NONE);
        auto name = [&](SLArtHandle h) -> std::string {
            return h == a    ? "a"
                   : h == g  ? "g"
                   : h == c1 ? "c1"
                   : h == c2 ? "c2"
                   : h == b  ? "b"
                   : h == n  ? "new"
                             : "?";
        };
        std::vector<std::string> top, inside;
        for (SLArtHandle h : d.topLevel()) top.push_back(name(h));
        // Walk g's children through the suite, as a plug-in would.
        SLArtHandle k = nullptr;
        ASSERT_EQ(art->GetArtFirstChild(g, &k), SL_ERR_NONE);
        while (k) {
            inside.push_back(name(k));
            SLArtHandle parent = nullptr;
            ASSERT_EQ(art->GetArtParent(k, &parent), SL_ERR_NONE);
            EXPECT_EQ(parent, g);
            // k is both input and output. The walk goes from the bottom child up and ends when the
            // topmost one has no sibling and k becomes null.
            ASSERT_EQ(art->GetArtSibling(k, &k), SL_ERR_NONE);
        }
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(inside, c.inside);
        // d is destroyed at the end of this round, so the services go back to the fixture's
        // document first.
        services().document = &doc;
    }
}

TEST_F(ArtSuites, NewArtRefusesBadTypesOrdersAndLockedLayers) {
    SLArtHandle p = line(0, 0, 1, 1);
    struct Case {
        int32_t type, order;
        SLArtHandle prep;
        SLErr want;
    };
    const Case cases[] = {
        {SL_ART_TEXT, SL_PLACE_ABOVE_ALL, nullptr, SL_ERR_BAD_PARAMETER},  // not creatable
        {99, SL_PLACE_ABOVE_ALL, nullptr, SL_ERR_BAD_PARAMETER},
        {SL_ART_PATH, 0, nullptr, SL_ERR_BAD_PARAMETER},
        {SL_ART_PATH, 7, nullptr, SL_ERR_BAD_PARAMETER},
        {SL_ART_PATH, SL_PLACE_ABOVE, nullptr, SL_ERR_BAD_HANDLE},
        {SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, p, SL_ERR_BAD_PARAMETER},  // a path holds nothing
    };
    const size_t before = doc.artCount();
    for (const Case& c : cases) {
        // h starts as a real handle in every case, so the null expected after the call shows that
        // a refusal clears the output.
        SLArtHandle h = p;
        EXPECT_EQ(art->NewArt(c.type, c.order, c.prep, &h), c.want);
        EXPECT_EQ(h, nullptr);
    }
    doc.setLayerLocked(true);
    SLArtHandle h = nullptr;
    // The arguments are good, so the lock alone causes this refusal. The next call, with no place
    // for the result, answers BAD_PARAMETER although the layer is still locked, so that check
    // comes before the lock.
    EXPECT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &h), SL_ERR_LAYER_LOCKED);
    EXPECT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, nullptr), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(doc.artCount(), before);
}

TEST_F(ArtSuites, DisposingAGroupMakesItsChildrenStale) {
    SLArtHandle g, c;
    ASSERT_EQ(art->NewArt(SL_ART_GROUP, SL_PLACE_ABOVE_ALL, nullptr, &g), 0);
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, g, &c), 0);
    SLArtHandle keep = line(1, 1, 2, 2);
    ASSERT_EQ(art->DisposeArt(g), SL_ERR_NONE);
    int32_t type = 0;
    EXPECT_EQ(art->GetArtType(g, &type), SL_ERR_BAD_HANDLE);
    EXPECT_EQ(art->GetArtType(c, &type), SL_ERR_BAD_HANDLE);
    EXPECT_EQ(art->DisposeArt(g), SL_ERR_BAD_HANDLE);
    EXPECT_EQ(doc.topLevel(), std::vector<SLArtHandle>{keep});
    EXPECT_EQ(doc.artCount(), 1u);
    // The three are the two GetArtType calls and the second DisposeArt. The first DisposeArt had a
    // valid handle and does not count.
    EXPECT_EQ(doc.staleHandleUses(), 3u);
}

TEST_F(ArtSuites, DuplicateIsADeepIndependentCopy) {
    SLArtHandle g, c;
    ASSERT_EQ(art->NewArt(SL_ART_GROUP, SL_PLACE_ABOVE_ALL, nullptr, &g), 0);
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_INSIDE_ON_TOP, g, &c), 0);
    SLPathSegment s[2] = {corner(1, 2), corner(3, 4)};
    ASSERT_EQ(path->SetPathSegments(c, 0, 2, s), 0);
    ASSERT_EQ(blend->SetOpacity(c, 0.25f), 0);
    SLArtHandle copy = nullptr;
    // Placing the copy below everything makes it come first in topLevel() and in the snapshot,
    // which the indexes further down rely on.
    ASSERT_EQ(art->DuplicateArt(g, SL_PLACE_BELOW_ALL, nullptr, &copy), SL_ERR_NONE);
    ASSERT_NE(copy, g);
    EXPECT_EQ(doc.topLevel(), (std::vector<SLArtHandle>{copy, g}));
    const auto kids = doc.children(copy);
    ASSERT_EQ(kids.size(), 1u);
    EXPECT_NE(kids[0], c);
    const auto before = snapshot(doc);
    ASSERT_EQ(before.size(), 4u);  // copy, its child, g, c
    EXPECT_EQ(before[1].segments.size(), 2u);
    EXPECT_EQ(before[1].opacity, 0.25f);
    // Entry 1 is the copied child and entry 3 the original, so this compares anchors, opacity and
    // the rest in one step.
    EXPECT_EQ(before[1], before[3]);
    // Changing the original leaves the copy alone.
    SLMatrix m{1, 0, 0, 1, 100, 0};
    // The matrix moves everything 100 to the right. Transforming the group reaches its child,
    // whose first anchor goes from 1 to 101, while the copied child stays at 1.
    ASSERT_EQ(xform->TransformArt(g, &m, 1.0f, SL_TRANSFORM_OBJECTS), 0);
    EXPECT_EQ(doc.find(kids[0])->segments[0].p.h, 1.0f);
    EXPECT_EQ(doc.find(c)->segments[0].p.h, 101.0f);
    // A group cannot be copied into itself.
    SLArtHandle bad = nullptr;
    EXPECT_EQ(art->DuplicateArt(g, SL_PLACE_INSIDE_ON_TOP, g, &bad), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(bad, nullptr);
}

TEST_F(ArtSuites, UserAttributesFollowTheMask) {
    SLArtHandle h = line(0, 0, 1, 1);
    // The first argument after the handle is the mask, the second the values. LOCKED is in the
    // mask but not in the values, so it would be cleared; HIDDEN is in the values only, so it is
    // ignored.
    ASSERT_EQ(art->SetArtUserAttr(h, SL_ATTR_SELECTED | SL_ATTR_LOCKED,
                                  SL_ATTR_SELECTED | SL_ATTR_HIDDEN),
              0);
    int32_t a = -1;
    ASSERT_EQ(art->GetArtUserAttr(h, SL_ATTR_SELECTED | SL_ATTR_LOCKED | SL_ATTR_HIDDEN, &a), 0);
    EXPECT_EQ(a, SL_ATTR_SELECTED);  // hidden was outside the mask
    // The answer is limited to the bits asked for, so the selected state does not show here.
    ASSERT_EQ(art->GetArtUserAttr(h, SL_ATTR_LOCKED, &a), 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(art->SetArtUserAttr(h, 0x100, 0x100), SL_ERR_BAD_PARAMETER);
}

// ---- handle validation --------------------------------------------------------------------

TEST_F(ArtSuites, BadHandlesAnswerBadHandleEverywhere) {
    SLArtHandle stale = line(0, 0, 1, 1);
    ASSERT_EQ(art->DisposeArt(stale), 0);
    // The second document stays alive to the end of the test, so its handle is a live one that
    // merely belongs elsewhere.
    Document other;
    services().document = &other;
    SLArtHandle foreign = nullptr;
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &foreign), 0);
    services().document = &doc;
    // This path is also the one object that must be left at the end, when the count is 1.
    line(5, 5, 6, 6);  // slots exist, so made-up values fall inside and outside the table
    const SLArtHandle made = reinterpret_cast<SLArtHandle>(uintptr_t{0x7FFFF});
    const SLArtHandle odd = reinterpret_cast<SLArtHandle>(~uintptr_t{0});

    struct Bad {
        const char* what;
        SLArtHandle h;
        bool stale;
    };
    // A handle of another document is a bad use, not a stale one, at either pointer width
    // (core/handle_table.h: the table's key tells the documents apart).
    const Bad bads[] = {{"null", nullptr, false},
                        {"stale", stale, true},
                        {"foreign", foreign, false},
                        {"made up", made, false},
                        {"all ones", odd, false}};
    auto* tag = suite<SLTagSuiteV2>(SL_TAG_SUITE, 2);
    auto* as = suite<SLArtStyleSuiteV3>(SL_ART_STYLE_SUITE, 3);
    auto* env = suite<SLEnvelopeSuiteV1>(SL_ENVELOPE_SUITE, 1);
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.what);
        const uint64_t staleBefore = doc.staleHandleUses(), badBefore = doc.badHandleUses();
        SLRealRect r;
        int32_t i = 0;
        SLBool flag = 0;
        SLReal f = 0;
        // All the other arguments are valid, so the handle is the only reason a call can have to
        // refuse.
        SLPathStyle ps = defaultPathStyle();
        SLPathSegment seg = corner(1, 1);
        SLMatrix m{1, 0, 0, 1, 0, 0};
        // Starts as a made-up non-null value, so that finding null after the calls proves it was
        // cleared.
        SLArtHandle out = reinterpret_cast<SLArtHandle>(uintptr_t{8});
        char text[8];
        // The calls in a braced list run in the order written, so each result's index is the
        // number printed as "op" on a failure. A new operation that takes an art handle belongs in
        // this list.
        const SLErr results[] = {
            art->DisposeArt(b.h),
            art->DuplicateArt(b.h, SL_PLACE_ABOVE_ALL, nullptr, &out),
            art->GetArtBounds(b.h, &r),
            art->GetArtType(b.h, &i),
            art->GetArtUserAttr(b.h, 1, &i),
            art->SetArtUserAttr(b.h, 1, 1),
            art->GetArtParent(b.h, &out),
            art->GetArtFirstChild(b.h, &out),
            art->GetArtSibling(b.h, &out),
            art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE, b.h, &out),
            path->GetPathSegmentCount(b.h, &i),
            path->SetPathSegmentCount(b.h, 2),
            path->GetPathSegments(b.h, 0, 1, &seg),
            path->SetPathSegments(b.h, 0, 1, &seg),
            path->GetPathClosed(b.h, &flag),
            path->SetPathClosed(b.h, 1),
            style->GetPathStyle(b.h, &ps),
            style->SetPathStyle(b.h, &ps),
            blend->GetOpacity(b.h, &f),
            blend->SetOpacity(b.h, 0.5f),
            xform->TransformArt(b.h, &m, 1.0f, SL_TRANSFORM_OBJECTS),
            tag->SetTag(b.h, "k", "v"),
            tag->GetTag(b.h, "k", text, sizeof text),
            as->HasArtStyle(b.h, &flag),
            env->IsEnvelope(b.h, &flag),
        };
        for (size_t k = 0; k < std::size(results); ++k)
            EXPECT_EQ(results[k], SL_ERR_BAD_HANDLE) << "op " << k;
        EXPECT_EQ(out, nullptr);
        const uint64_t counted =
            (doc.staleHandleUses() - staleBefore) + (doc.badHandleUses() - badBefore);
        // Each refused call is counted exactly once, in one of the two counters. With 25 calls per
        // handle, the sum grows by 25.
        EXPECT_EQ(counted, std::size(results));
        // A stale handle puts all of its calls in the stale counter; the other four kinds put none
        // there, so theirs are all bad uses.
        EXPECT_EQ(doc.staleHandleUses() - staleBefore, b.stale ? std::size(results) : 0u);
    }
    // No call with a bad handle may have removed the remaining path or left a new one behind.
    EXPECT_EQ(doc.artCount(), 1u);
}

TEST_F(ArtSuites, HandlesOfReusedSlotsStayStale) {
    // Many create/dispose rounds reuse slots; no earlier handle may ever become valid again.
    std::vector<SLArtHandle> old;
    // Each object is disposed before the next is made, so its slot is free to be used again at
    // once.
    for (int i = 0; i < 2000; ++i) {
        SLArtHandle h = line(0, 0, 1, 1);
        old.push_back(h);
        ASSERT_EQ(art->DisposeArt(h), 0);
    }
    SLArtHandle live = line(0, 0, 1, 1);
    int32_t t;
    for (SLArtHandle h : old) {
        // Even if the live object sits in a slot that an old handle named, the two handle values
        // must differ, and the old one must go on being refused.
        ASSERT_NE(h, live);
        ASSERT_EQ(art->GetArtType(h, &t), SL_ERR_BAD_HANDLE);
    }
    EXPECT_EQ(art->GetArtType(live, &t), SL_ERR_NONE);
}

TEST_F(ArtSuites, ObjectsInReusedSlotsStartAsNewOnes) {
    // Fill slots with closed, styled, tagged art of many anchors, free them (disposed, and
    // undone inside an operation), then make new art: nothing of the old objects may show.
    SLPathStyle odd = defaultPathStyle();
    odd.stroke.width = 9;
    // Gives an object a non-default value for everything that is checked below. It uses EXPECT
    // because it returns a handle, and ASSERT only works where nothing is returned.
    auto fill = [&] {
        std::vector<SLPathSegment> many;
        for (int k = 0; k < 40; ++k) many.push_back(corner(static_cast<SLReal>(k), 3));
        SLArtHandle h = line(0, 0, 1, 1);
        EXPECT_EQ(path->SetPathSegments(h, 0, 40, many.data()), 0);
        EXPECT_EQ(path->SetPathClosed(h, 1), 0);
        EXPECT_EQ(style->SetPathStyle(h, &odd), 0);
        EXPECT_EQ(blend->SetOpacity(h, 0.25f), 0);
        EXPECT_EQ(art->SetArtUserAttr(h, SL_ATTR_SELECTED, SL_ATTR_SELECTED), 0);
        EXPECT_EQ(doc.setTag(h, "k", "v"), 0);
        return h;
    };
    for (int i = 0; i < 20; ++i) ASSERT_EQ(art->DisposeArt(fill()), 0);
    // UndoChanges works on what has been made since beginOperation, so this takes away twenty
    // objects without disposing any of them by hand. It is the second way a slot can be freed.
    doc.beginOperation();
    for (int i = 0; i < 20; ++i) fill();
    ASSERT_EQ(undo->UndoChanges(), 0);
    doc.endOperation();
    ASSERT_EQ(doc.artCount(), 0u);

    for (int i = 0; i < 20; ++i) {
        SLArtHandle p = nullptr, o = nullptr;
        ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &p), 0);
        ASSERT_EQ(shapes->NewCenteredOval(0, 0, 10, 10, 0, &o), 0);
        const ArtNode* n = doc.find(p);
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->segments.empty());
        EXPECT_FALSE(n->closed);
        EXPECT_EQ(n->userAttr, 0);
        EXPECT_EQ(n->opacity, 1.0f);
        EXPECT_TRUE(n->tags.empty());
        // Compared with the document's current style and not with odd: fill() changed only the
        // style of its own objects, so the current one must not have moved.
        EXPECT_EQ(std::memcmp(&n->style, &doc.currentStyle(), sizeof n->style), 0);
        // Starts at ones, so the zeros expected for a path without anchors must have been written
        // by the call.
        SLRealRect r{1, 1, 1, 1};
        ASSERT_EQ(art->GetArtBounds(p, &r), 0);
        EXPECT_EQ(r.left, 0.0f);
        EXPECT_EQ(r.right, 0.0f);
        EXPECT_EQ(doc.find(o)->segments.size(), 4u);
        ASSERT_EQ(art->GetArtBounds(o, &r), 0);
        // An oval 10 wide and 10 high around the origin reaches from -5 to 5. The top is +5, since
        // v grows upwards. The values are computed, hence the tolerance.
        EXPECT_NEAR(r.left, -5.0f, 1e-5);
        EXPECT_NEAR(r.top, 5.0f, 1e-5);
    }
}

// ---- paths --------------------------------------------------------------------------------

TEST_F(ArtSuites, SegmentWritesGrowOnlyFromTheEnd) {
    SLArtHandle h = nullptr;
    ASSERT_EQ(art->NewArt(SL_ART_PATH, SL_PLACE_ABOVE_ALL, nullptr, &h), 0);
    ASSERT_EQ(path->SetPathSegmentCount(h, 0), 0);
    const SLPathSegment s0{{1, 2}, {0, 1}, {2, 3}, 0};
    const SLPathSegment s1{{5, 6}, {4, 5}, {6, 7}, 0};
    struct Step {
        int32_t first, count;
        const SLPathSegment* segs;
        SLErr want;
        int32_t countAfter;
    };
    // The rows run in order on one path, and each one builds on the count left by the row before.
    // The start at 31999 must be refused before any anchor is read, because it asks for two and
    // the pointer leads to only one.
    const Step steps[] = {
        {0, 1, &s0, SL_ERR_NONE, 1},          // first == count: grows
        {2, 1, &s1, SL_ERR_OUT_OF_RANGE, 1},  // a gap
        {-1, 1, &s1, SL_ERR_OUT_OF_RANGE, 1},
        {1, 1, &s1, SL_ERR_NONE, 2},
        {0, 1, &s1, SL_ERR_NONE, 2},  // overwrite
        {0, 1, &s0, SL_ERR_NONE, 2},
        {1, -1, &s1, SL_ERR_OUT_OF_RANGE, 2},
        {1, 1, nullptr, SL_ERR_BAD_PARAMETER, 2},
        {31999, 2, &s0, SL_ERR_OUT_OF_RANGE, 2},
    };
    for (const Step& st : steps) {
        EXPECT_EQ(path->SetPathSegments(h, st.first, st.count, st.segs), st.want) << st.first;
        int32_t n = -1;
        ASSERT_EQ(path->GetPathSegmentCount(h, &n), 0);
        EXPECT_EQ(n, st.countAfter);
    }
    SLPathSegment got[2];
    ASSERT_EQ(path->GetPathSegments(h, 0, 2, got), 0);
    EXPECT_EQ(std::memcmp(&got[0], &s0, sizeof s0), 0);
    EXPECT_EQ(std::memcmp(&got[1], &s1, sizeof s1), 0);
    // Reading never goes past the end: two anchors from index 1 would need three, and the path has
    // two.
    EXPECT_EQ(path->GetPathSegments(h, 1, 2, got), SL_ERR_OUT_OF_RANGE);
}

TEST_F(ArtSuites, NonFiniteSegmentsAreRefusedAndChangeNothing) {
    SLArtHandle h = line(0, 0, 10, 10);
    const auto before = snapshot(doc);
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float b : bad) {
        // The six numbers are the h and v of the anchor and of its two handles. Each is spoiled in
        // turn, so a check that leaves one out is found.
        for (int field = 0; field < 6; ++field) {
            // Only the second segment is bad. The first would already be stored if the host
            // checked while writing, and the comparison at the end would then show it.
            SLPathSegment s[2] = {corner(1, 1), corner(2, 2)};
            // Relies on the six floats standing at the start of SLPathSegment with nothing in
            // between.
            reinterpret_cast<float*>(&s[1])[field] = b;
            EXPECT_EQ(path->SetPathSegments(h, 0, 2, s), SL_ERR_BAD_PARAMETER) << field;
        }
    }
    EXPECT_EQ(snapshot(doc), before);
}

TEST_F(ArtSuites, SegmentCountGrowsAtTheLastAnchorAndShrinks) {
    SLArtHandle h = line(3, 4, 7, 8);
    // The two added anchors lie on the old last one, at (7, 8), with both handles there too, so
    // growing a path does not change its shape.
    ASSERT_EQ(path->SetPathSegmentCount(h, 4), 0);
    SLPathSegment s[4];
    ASSERT_EQ(path->GetPathSegments(h, 0, 4, s), 0);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(s[i].p.h, 7.0f);
        EXPECT_EQ(s[i].p.v, 8.0f);
        EXPECT_EQ(s[i].in.h, 7.0f);
        EXPECT_EQ(s[i].out.v, 8.0f);
    }
    ASSERT_EQ(path->SetPathSegmentCount(h, 1), 0);
    int32_t n = 0;
    ASSERT_EQ(path->GetPathSegmentCount(h, &n), 0);
    EXPECT_EQ(n, 1);
    // The limit is 32000 anchors, so 32001 is the first count that is refused.
    EXPECT_EQ(path->SetPathSegmentCount(h, 32001), SL_ERR_OUT_OF_RANGE);
    EXPECT_EQ(path->SetPathSegmentCount(h, -1), SL_ERR_OUT_OF_RANGE);
    SLArtHandle g = nullptr;
    ASSERT_EQ(art->NewArt(SL_ART_GROUP, SL_PLACE_ABOVE_ALL, nullptr, &g), 0);
    EXPECT_EQ(path->SetPathSegmentCount(g, 1), SL_ERR_BAD_PARAMETER);  // not a path
}

// addArt takes a finished object instead of building one step by step, so it has to make the
// checks that the suite calls would make one at a time: type, geometry, and whether the parent may
// hold the object.
TEST_F(ArtSuites, AddingCompleteObjectsChecksTypeParentAndGeometry) {
    ArtNode pathNode;
    pathNode.segments = {corner(1, 1), corner(2, 2)};
    pathNode.style.stroke.width = 5;
    ArtNode group;
    group.type = SL_ART_GROUP;
    ArtNode compound;
    compound.type = SL_ART_COMPOUND_PATH;
    SLArtHandle p = doc.addArt(pathNode);
    SLArtHandle g = doc.addArt(group);
    SLArtHandle cp = doc.addArt(compound);
    ASSERT_TRUE(p && g && cp);
    ArtNode badType = pathNode;
    badType.type = 5;
    ArtNode nanPath = pathNode;
    nanPath.segments[1].out.v = std::numeric_limits<float>::quiet_NaN();
    SLArtHandle stale = doc.addArt(pathNode);
    // Disposed at once, to serve as a parent handle that was valid before.
    ASSERT_EQ(doc.disposeArt(stale), 0);
    struct Case {
        const char* what;
        const ArtNode* node;
        SLArtHandle parent;
    };
    const Case refused[] = {{"unknown type", &badType, nullptr},
                            {"NaN anchor", &nanPath, nullptr},
                            {"parent is a pathNode", &pathNode, p},
                            {"group in a compound pathNode", &group, cp},
                            {"stale parent", &pathNode, stale}};
    const size_t before = doc.artCount();
    // Each row is wrong in one respect only, and none may leave an object behind, as the count
    // afterwards shows.
    for (const Case& c : refused) EXPECT_EQ(doc.addArt(*c.node, c.parent), nullptr) << c.what;
    EXPECT_EQ(doc.artCount(), before);
    SLArtHandle inner = doc.addArt(pathNode, cp);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(doc.parent(inner), cp);
    EXPECT_EQ(doc.find(inner)->style.stroke.width, 5.0f);  // kept as given, not the current style
}

TEST_F(ArtSuites, APathStopsAtThirtyTwoThousandAnchors) {
    SLArtHandle h = line(0, 0, 1, 1);
    ASSERT_EQ(path->SetPathSegmentCount(h, 32000), SL_ERR_NONE);
    const SLPathSegment s = corner(5, 5);
    // A full path answers TOO_MANY_POINTS when one more anchor is appended at 32000. This differs
    // from the OUT_OF_RANGE for a gap, since the start itself is allowed. Overwriting the last
    // anchor, 31999, still works.
    EXPECT_EQ(path->SetPathSegments(h, 32000, 1, &s), SL_ERR_TOO_MANY_POINTS);
    EXPECT_EQ(path->SetPathSegments(h, 31999, 1, &s), SL_ERR_NONE);
    int32_t n = 0;
    ASSERT_EQ(path->GetPathSegmentCount(h, &n), 0);
    EXPECT_EQ(n, 32000);
}

TEST_F(ArtSuites, DeeplyNestedArtIsWalkedCopiedAndDisposed) {
    // Nesting as deep as an imported file may make it; nothing here may recurse.
    constexpr int kDepth = 100000;
    ArtNode group;
    group.type = SL_ART_GROUP;
    SLArtHandle top = doc.addArt(group);
    SLArtHandle cur = top;
    // The loop starts at 1 because top is the first group. The groups then have depths 0 to 99999,
    // and the leaf inside the last one has depth 100000, which is the deepest value expected.
    for (int i = 1; i < kDepth; ++i) cur = doc.addArt(group, cur);
    ArtNode leaf;
    leaf.segments = {corner(-3, 4), corner(9, -2)};
    ASSERT_NE(doc.addArt(leaf, cur), nullptr);
    int deepest = -1;
    doc.forEachArt(
        [&](SLArtHandle, const ArtNode&, int depth) { deepest = std::max(deepest, depth); });
    EXPECT_EQ(deepest, kDepth);
    SLRealRect r{};
    // The bounds can come only from the leaf at the very bottom, so the search has to get through
    // every group: left is the smaller h, -3, and top the larger v, 4.
    ASSERT_EQ(art->GetArtBounds(top, &r), 0);
    EXPECT_EQ(r.left, -3.0f);
    EXPECT_EQ(r.top, 4.0f);
    SLArtHandle copy = nullptr;
    ASSERT_EQ(art->DuplicateArt(top, SL_PLACE_ABOVE_ALL, nullptr, &copy), 0);
    // Each tree has 100000 groups and one leaf, so the two together have 200002 objects.
    EXPECT_EQ(doc.artCount(), 2u * (kDepth + 1));
    ASSERT_EQ(art->DisposeArt(top), 0);
    ASSERT_EQ(art->DisposeArt(copy), 0);
    EXPECT_EQ(doc.artCount(), 0u);
}

// ---- styles, opacity, tags, other art suites ----------------------------------------------

TEST_F(ArtSuites, StylesAreStoredExactlyAndBadOnesRefused) {
    SLArtHandle h = line(0, 0, 1, 1);
    SLPathStyle s = defaultPathStyle();
    // Colour values outside 0 to 1, such as 1.25 and -0.5, are no error and are stored as they
    // are; only values that are not finite are refused.
    s.stroke.colour = SLColour{SL_COLOUR_PROCESS, {1.25f, -0.5f, 0.3f, 2.0f}, 0};
    s.stroke.dash.count = 2;
    s.stroke.dash.array[0] = 3.0f;
    s.stroke.dash.array[1] = 1.0f;
    s.stroke.cap = SL_CAP_ROUND;
    ASSERT_EQ(style->SetPathStyle(h, &s), SL_ERR_NONE);
    SLPathStyle got{};
    ASSERT_EQ(style->GetPathStyle(h, &got), 0);
    EXPECT_EQ(std::memcmp(&got, &s, sizeof s), 0);

    // Each function spoils one field of an otherwise good style, so a refusal can only come from
    // that field. An object's own style and the current style go through the same eight cases.
    auto breakers = std::vector<void (*)(SLPathStyle&)>{
        [](SLPathStyle& t) { t.fill.colour.kind = 7; },
        [](SLPathStyle& t) { t.stroke.colour.kind = -1; },
        [](SLPathStyle& t) { t.stroke.width = -1.0f; },
        [](SLPathStyle& t) { t.stroke.width = std::numeric_limits<float>::quiet_NaN(); },
        [](SLPathStyle& t) { t.fill.colour.values[2] = std::numeric_limits<float>::infinity(); },
        [](SLPathStyle& t) { t.stroke.cap = 3; },
        [](SLPathStyle& t) { t.stroke.join = -1; },
        [](SLPathStyle& t) { t.stroke.dash.count = SL_DASH_MAX + 1; },
    };
    for (size_t i = 0; i < breakers.size(); ++i) {
        SLPathStyle b = s;
        breakers[i](b);
        EXPECT_EQ(style->SetPathStyle(h, &b), SL_ERR_BAD_PARAMETER) << i;
        EXPECT_EQ(style->SetCurrentPathStyle(&b), SL_ERR_BAD_PARAMETER) << i;
    }
    // The good style set at the start must still be there after eight refused ones.
    ASSERT_EQ(style->GetPathStyle(h, &got), 0);
    EXPECT_EQ(std::memcmp(&got, &s, sizeof s), 0);
    EXPECT_EQ(style->SetPathStyle(h, nullptr), SL_ERR_BAD_PARAMETER);
}

TEST_F(ArtSuites, OpacityRangeAndDefault) {
    SLArtHandle h = line(0, 0, 1, 1);
    SLReal o = -1;
    ASSERT_EQ(blend->GetOpacity(h, &o), 0);
    EXPECT_EQ(o, 1.0f);
    struct Case {
        SLReal value;
        SLErr want;
        SLReal after;
    };
    // The rows run in order on one object: 0.3 is the last value accepted and has to survive the
    // three refusals after it. Both ends of the range are allowed, and NaN answers BAD_PARAMETER
    // where a number outside the range answers OUT_OF_RANGE.
    const Case cases[] = {{0.0f, 0, 0.0f},
                          {1.0f, 0, 1.0f},
                          {0.3f, 0, 0.3f},
                          {-0.01f, SL_ERR_OUT_OF_RANGE, 0.3f},
                          {1.01f, SL_ERR_OUT_OF_RANGE, 0.3f},
                          {std::numeric_limits<float>::quiet_NaN(), SL_ERR_BAD_PARAMETER, 0.3f}};
    for (const Case& c : cases) {
        EXPECT_EQ(blend->SetOpacity(h, c.value), c.want) << c.value;
        ASSERT_EQ(blend->GetOpacity(h, &o), 0);
        EXPECT_EQ(o, c.after);
    }
}

TEST_F(ArtSuites, TagsAreCopiedAndTruncatedToTheBuffer) {
    auto* tag = suite<SLTagSuiteV2>(SL_TAG_SUITE, 2);
    SLArtHandle h = line(0, 0, 1, 1);
    char buf[16];
    EXPECT_EQ(tag->GetTag(h, "run", buf, sizeof buf), SL_ERR_NOT_FOUND);
    std::string value = "seed=12345";
    ASSERT_EQ(tag->SetTag(h, "run", value.c_str()), 0);
    value[0] = 'X';  // the host keeps its own copy
    ASSERT_EQ(tag->GetTag(h, "run", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "seed=12345");
    // Five bytes hold four characters and the closing zero, so "seed=12345" comes back as "seed",
    // and cutting it short is no error.
    ASSERT_EQ(tag->GetTag(h, "run", buf, 5), 0);
    EXPECT_STREQ(buf, "seed");
    // Setting a name that exists replaces its value; the shorter "2" leaves nothing of the old
    // text behind.
    ASSERT_EQ(tag->SetTag(h, "run", "2"), 0);
    ASSERT_EQ(tag->GetTag(h, "run", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "2");
    EXPECT_EQ(tag->SetTag(h, nullptr, "x"), SL_ERR_BAD_PARAMETER);
    // With no bytes at all there is no room even for the closing zero.
    EXPECT_EQ(tag->GetTag(h, "run", buf, 0), SL_ERR_BAD_PARAMETER);
}

TEST_F(ArtSuites, ImportedKindsAnswerTheirFlags) {
    auto* as = suite<SLArtStyleSuiteV3>(SL_ART_STYLE_SUITE, 3);
    auto* env = suite<SLEnvelopeSuiteV1>(SL_ENVELOPE_SUITE, 1);
    auto* sym = suite<SLSymbolSuiteV1>(SL_SYMBOL_SUITE, 1);
    auto* layer = suite<SLLayerSuiteV9>(SL_LAYER_SUITE, 9);
    ArtNode n;
    n.type = SL_ART_PLACED;
    n.hasArtStyle = true;
    SLArtHandle placed = doc.addArt(n);
    // The same node is used again for the mesh, so the flag from the placed object has to be
    // switched off by hand.
    n.type = SL_ART_MESH;
    n.hasArtStyle = false;
    n.isEnvelope = true;
    SLArtHandle mesh = doc.addArt(n);
    ASSERT_TRUE(placed && mesh);
    SLBool f = -1;
    ASSERT_EQ(as->HasArtStyle(placed, &f), 0);
    EXPECT_EQ(f, 1);
    ASSERT_EQ(as->HasArtStyle(mesh, &f), 0);
    EXPECT_EQ(f, 0);
    ASSERT_EQ(env->IsEnvelope(mesh, &f), 0);
    EXPECT_EQ(f, 1);
    ASSERT_EQ(env->IsEnvelope(placed, &f), 0);
    EXPECT_EQ(f, 0);
    int32_t count = -1;
    doc.setSymbolCount(3);
    ASSERT_EQ(sym->CountSymbols(&count), 0);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(layer->CountLayers(&count), 0);
    EXPECT_EQ(count, 1);
    const struct {
        bool visible, locked;
        SLBool editable;
    } layers[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}};
    // A layer can be edited only when it is visible and not locked.
    for (const auto& l : layers) {
        doc.setLayerVisible(l.visible);
        doc.setLayerLocked(l.locked);
        ASSERT_EQ(layer->IsCurrentLayerEditable(&f), 0);
        EXPECT_EQ(f, l.editable);
    }
    SLPathStyle s{};
    EXPECT_EQ(style->GetPathStyle(placed, &s), SL_ERR_BAD_PARAMETER);  // no path style
}

// ---- matching art -------------------------------------------------------------------------

TEST_F(ArtSuites, MatchingArtListsSelectedObjectsOfTheAskedTypesBottomToTop) {
    auto* match = suite<SLMatchingArtSuiteV4>(SL_MATCHING_ART_SUITE, 4);
    // Adds objects straight to the document, because types such as text cannot be created through
    // NewArt.
    auto add = [&](int32_t type, bool selected, SLArtHandle parent = nullptr) {
        ArtNode n;
        n.type = type;
        n.userAttr = selected ? SL_ATTR_SELECTED : 0;
        return doc.addArt(n, parent);
    };
    SLArtHandle p1 = add(SL_ART_PATH, true);
    add(SL_ART_PATH, false);
    SLArtHandle g = add(SL_ART_GROUP, true);  // a group itself is not asked for
    SLArtHandle inG = add(SL_ART_PATH, true, g);
    // Selected, but of a type that is not asked for, so it must not appear in the result; the same
    // goes for the group and the compound path.
    add(SL_ART_TEXT, true);
    SLArtHandle placed = add(SL_ART_PLACED, true);
    SLArtHandle sym = add(SL_ART_SYMBOL, true);
    add(SL_ART_RASTER, false);
    SLArtHandle mesh = add(SL_ART_MESH, true);
    SLArtHandle cp = add(SL_ART_COMPOUND_PATH, true);
    add(SL_ART_PATH, true, cp);  // inside a compound path: a path, selected
    const SLArtHandle inCp = doc.children(cp)[0];

    // The selection request: paths, symbols, placed, raster, mesh, plus a repeated spec.
    const SLMatchingArtSpec specs[] = {{SL_ART_PATH, SL_ATTR_SELECTED, SL_ATTR_SELECTED},
                                       {SL_ART_SYMBOL, SL_ATTR_SELECTED, SL_ATTR_SELECTED},
                                       {SL_ART_PLACED, SL_ATTR_SELECTED, SL_ATTR_SELECTED},
                                       {SL_ART_RASTER, SL_ATTR_SELECTED, SL_ATTR_SELECTED},
                                       {SL_ART_MESH, SL_ATTR_SELECTED, SL_ATTR_SELECTED},
                                       {SL_ART_PATH, SL_ATTR_SELECTED, SL_ATTR_SELECTED}};
    SLMemHandle h = nullptr;
    int32_t n = -1;
    // The 6 passed in is the number of specs, not of results. Two of the specs ask for selected
    // paths, yet each path may be listed only once.
    ASSERT_EQ(match->GetMatchingArt(specs, 6, &h, &n), SL_ERR_NONE);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(n, 6);
    size_t size = 0;
    ASSERT_EQ(md->GetHandleSize(h, &size), 0);
    EXPECT_EQ(size, 6 * sizeof(SLArtHandle));
    // The handle points to the pointer to the block, so one dereference gives the array of art
    // handles.
    const auto* got = static_cast<const SLArtHandle*>(*h);
    // Objects inside a container take that container's place in the order: inG comes before
    // placed, and inCp comes last, since the compound path is on top.
    const SLArtHandle want[] = {p1, inG, placed, sym, mesh, inCp};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], want[i]) << i;
    EXPECT_EQ(memory.handlesOutstanding(), 1u);
    // The block belongs to the caller once the call returns; until it is disposed here it counts
    // as outstanding.
    ASSERT_EQ(md->DisposeHandle(h), 0);

    // Nothing matching: no handle at all.
    const SLMatchingArtSpec none[] = {{SL_ART_RASTER, SL_ATTR_SELECTED, SL_ATTR_SELECTED}};
    // A made-up non-null value, so that the null below proves the call wrote it.
    h = reinterpret_cast<SLMemHandle>(uintptr_t{16});
    ASSERT_EQ(match->GetMatchingArt(none, 1, &h, &n), SL_ERR_NONE);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(n, 0);
    // Any type, unselected only.
    const SLMatchingArtSpec any[] = {{SL_ART_ANY, SL_ATTR_SELECTED, 0}};
    ASSERT_EQ(match->GetMatchingArt(any, 1, &h, &n), SL_ERR_NONE);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(md->DisposeHandle(h), 0);
    const SLMatchingArtSpec bad[] = {{42, 0, 0}};
    EXPECT_EQ(match->GetMatchingArt(bad, 1, &h, &n), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(match->GetMatchingArt(nullptr, 1, &h, &n), SL_ERR_BAD_PARAMETER);
    // The refused calls above must not have left a block behind either.
    EXPECT_EQ(memory.handlesOutstanding(), 0u);
}

}  // namespace
}  // namespace sl::host::test
