// Document set-up and redraws, views and their coordinate conversions, the swatch list.
#include <cmath>
#include <limits>

#include "core_fixture.h"

namespace sl::host::test {
namespace {

// Fixture for tests that drive the document, view and swatch tables as a client of the suites
// would. The same state can also be reached through `doc`, which comes from CoreHost, so a test
// can change it on one side and check it on the other.
class DocumentSuites : public CoreHost {
protected:
    void SetUp() override {
        // The base set-up has to come first: the suites below are looked up through what CoreHost
        // provides.
        CoreHost::SetUp();
        docs = suite<SLDocumentSuiteV7>(SL_DOCUMENT_SUITE, SL_DOCUMENT_SUITE_VERSION);
        views =
            suite<SLDocumentViewSuiteV7>(SL_DOCUMENT_VIEW_SUITE, SL_DOCUMENT_VIEW_SUITE_VERSION);
        sw = suite<SLSwatchListSuiteV4>(SL_SWATCH_LIST_SUITE, SL_SWATCH_LIST_SUITE_VERSION);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // three pointers without checking them for null.
        ASSERT_TRUE(docs && views && sw);
    }
    // Uses EXPECT because the ASSERT macros need a function that returns void. On failure the test
    // carries on with whatever `v` holds, and the failed expectation is already recorded.
    SLDocumentView view0() {
        SLDocumentView v = nullptr;
        EXPECT_EQ(views->GetNthDocumentView(0, &v), 0);
        return v;
    }
    const SLDocumentSuiteV7* docs = nullptr;
    const SLDocumentViewSuiteV7* views = nullptr;
    const SLSwatchListSuiteV4* sw = nullptr;
};

TEST_F(DocumentSuites, SetupAndRedrawRequests) {
    SLDocumentSetup s{};
    ASSERT_EQ(docs->GetDocumentSetup(&s), 0);
    EXPECT_EQ(s.width, 612.0f);
    EXPECT_EQ(s.height, 792.0f);
    s.width = 1000;
    s.height = 500;
    ASSERT_EQ(docs->SetDocumentSetup(&s), 0);
    EXPECT_EQ(doc.page().width, 1000.0f);
    // NaN stands beside zero and a negative height because ordered comparisons with it are false:
    // a plain `height <= 0` check would let it through.
    for (SLReal bad : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SLDocumentSetup b = s;
        b.height = bad;
        EXPECT_EQ(docs->SetDocumentSetup(&b), SL_ERR_BAD_PARAMETER);
    }
    // The three refused set-ups must leave the page as the accepted one made it, so the height is
    // still 500.
    EXPECT_EQ(doc.page().height, 500.0f);
    EXPECT_EQ(docs->GetDocumentSetup(nullptr), SL_ERR_BAD_PARAMETER);

    int calls = 0;
    doc.setRedrawCallback([&] { ++calls; });
    // Two requests in a row give two redraws and two callbacks; they are not merged into one.
    ASSERT_EQ(docs->RedrawDocument(), 0);
    ASSERT_EQ(docs->RedrawDocument(), 0);
    EXPECT_EQ(doc.redrawCount(), 2u);
    EXPECT_EQ(calls, 2);
}

TEST_F(DocumentSuites, ViewZeroIsCentredOnThePageAndFollowsItUntilSet) {
    int32_t count = 0;
    ASSERT_EQ(views->CountDocumentViews(&count), 0);
    EXPECT_EQ(count, 1);
    SLRealPoint c{};
    ASSERT_EQ(views->GetDocumentViewCenter(view0(), &c), 0);
    // Half the default page: 612 / 2 = 306 and 792 / 2 = 396.
    EXPECT_EQ(c.h, 306.0f);
    EXPECT_EQ(c.v, 396.0f);
    SLReal zoom = 0;
    ASSERT_EQ(views->GetDocumentViewZoom(view0(), &zoom), 0);
    EXPECT_EQ(zoom, 1.0f);
    // No centre has been set yet, so a new page size moves it to (200 / 2, 100 / 2) = (100, 50).
    ASSERT_EQ(doc.setPage(200, 100), 0);
    ASSERT_EQ(views->GetDocumentViewCenter(view0(), &c), 0);
    EXPECT_EQ(c.h, 100.0f);
    EXPECT_EQ(c.v, 50.0f);
    // Once a centre is set it is kept: the page change that follows would otherwise bring back
    // (306, 396).
    const SLRealPoint set{-3, 7};
    ASSERT_EQ(views->SetDocumentViewCenter(view0(), &set), 0);
    ASSERT_EQ(doc.setPage(612, 792), 0);
    ASSERT_EQ(views->GetDocumentViewCenter(view0(), &c), 0);
    EXPECT_EQ(c.h, -3.0f);
    EXPECT_EQ(c.v, 7.0f);
    // Starts as a non-null value so that the null check below proves that the failed call wrote to
    // the output.
    SLDocumentView v = reinterpret_cast<SLDocumentView>(uintptr_t{9});
    EXPECT_EQ(views->GetNthDocumentView(1, &v), SL_ERR_OUT_OF_RANGE);
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(views->GetNthDocumentView(-1, &v), SL_ERR_OUT_OF_RANGE);
}

TEST_F(DocumentSuites, ViewPixelsMapToArtworkWithYFlippedAndZoom) {
    // With 800 by 600 pixels the middle of the view is pixel (400, 300), which shows the centre
    // point (100, 200) at any zoom.
    ASSERT_EQ(doc.setViewSize(0, 800, 600), 0);
    const SLRealPoint centre{100, 200};
    ASSERT_EQ(views->SetDocumentViewCenter(view0(), &centre), 0);
    struct Case {
        SLReal zoom;
        SLPoint pixel;
        SLRealPoint art;
    };
    // Expected values follow h = 100 + (x - 400) / zoom and v = 200 - (y - 300) / zoom. At zoom 2,
    // pixel (420, 300) gives 100 + 20 / 2 = 110. At zoom 0.5, pixel (0, 600) gives 100 - 800 =
    // -700 and 200 - 600 = -400. The results are exact in float, so the loop compares without a
    // tolerance.
    const Case cases[] = {
        {1, {400, 300}, {100, 200}},    {1, {410, 300}, {110, 200}}, {1, {400, 290}, {100, 210}},
        {1, {0, 0}, {-300, 500}},       {2, {420, 300}, {110, 200}}, {2, {400, 320}, {100, 190}},
        {0.5f, {0, 600}, {-700, -400}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(views->SetDocumentViewZoom(view0(), c.zoom), 0);
        SLRealPoint a{};
        ASSERT_EQ(views->ViewPointToArtworkPoint(view0(), &c.pixel, &a), 0);
        EXPECT_EQ(a.h, c.art.h) << c.pixel.h << "," << c.pixel.v << " at " << c.zoom;
        EXPECT_EQ(a.v, c.art.v) << c.pixel.h << "," << c.pixel.v << " at " << c.zoom;
        // The way back starts from the expected artwork point, not from `a`, so an error in one
        // direction cannot cancel out one in the other.
        SLPoint back{};
        ASSERT_EQ(views->ArtworkPointToViewPoint(view0(), &c.art, &back), 0);
        EXPECT_EQ(back.h, c.pixel.h);
        EXPECT_EQ(back.v, c.pixel.v);
    }
    for (SLReal bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(views->SetDocumentViewZoom(view0(), bad), SL_ERR_BAD_PARAMETER);
    SLReal zoom = 0;
    ASSERT_EQ(views->GetDocumentViewZoom(view0(), &zoom), 0);
    // The last row of the table left the zoom at 0.5, and the refused values must not have changed
    // it. Adding a row at the end with another zoom changes this number.
    EXPECT_EQ(zoom, 0.5f);
    // One NaN coordinate is enough for a refusal, even though the other is a valid 0.
    const SLRealPoint nanPoint{std::numeric_limits<float>::quiet_NaN(), 0};
    EXPECT_EQ(views->SetDocumentViewCenter(view0(), &nanPoint), SL_ERR_BAD_PARAMETER);
    SLPoint p{};
    EXPECT_EQ(views->ArtworkPointToViewPoint(view0(), &nanPoint, &p), SL_ERR_BAD_PARAMETER);
}

TEST_F(DocumentSuites, ForeignViewsAreRefused) {
    Document other;
    const SLDocumentView foreign = other.viewHandle(0);
    // Three kinds of bad handle: null, a real view of another live document, and a non-null value
    // that points at no object. The last one means a handle has to be checked without reading
    // through it.
    const SLDocumentView bads[] = {nullptr, foreign,
                                   reinterpret_cast<SLDocumentView>(uintptr_t{1})};
    for (SLDocumentView v : bads) {
        SLRealPoint c{};
        SLReal z = 0;
        SLPoint px{};
        EXPECT_EQ(views->GetDocumentViewCenter(v, &c), SL_ERR_BAD_HANDLE);
        // The point and the zoom passed to the setters are valid values, so the handle is the
        // reason for the error.
        EXPECT_EQ(views->SetDocumentViewCenter(v, &c), SL_ERR_BAD_HANDLE);
        EXPECT_EQ(views->GetDocumentViewZoom(v, &z), SL_ERR_BAD_HANDLE);
        EXPECT_EQ(views->SetDocumentViewZoom(v, 1), SL_ERR_BAD_HANDLE);
        EXPECT_EQ(views->ViewPointToArtworkPoint(v, &px, &c), SL_ERR_BAD_HANDLE);
        EXPECT_EQ(views->ArtworkPointToViewPoint(v, &c, &px), SL_ERR_BAD_HANDLE);
    }
}

TEST_F(DocumentSuites, SwatchListStartsWithNoneRegistrationWhiteBlackAndAPalette) {
    // A null list stands for the document's own swatch list.
    const int32_t n = sw->CountSwatches(nullptr);
    ASSERT_GE(n, 24);
    const char* first[] = {"[None]", "[Registration]", "White", "Black"};
    for (int i = 0; i < 4; ++i) {
        char name[32];
        ASSERT_EQ(sw->GetSwatchName(sw->GetNthSwatch(nullptr, i), name, sizeof name), 0);
        EXPECT_STREQ(name, first[i]);
    }
    bool kinds[7] = {};
    for (int32_t i = 4; i < n; ++i) {
        SLColour c{};
        ASSERT_EQ(sw->GetSwatchColour(sw->GetNthSwatch(nullptr, i), &c), 0);
        // Both bounds are fatal because `kind` is the index into the seven entries of `kinds` just
        // below.
        ASSERT_GE(c.kind, 0);
        ASSERT_LE(c.kind, 6);
        kinds[c.kind] = true;
    }
    EXPECT_TRUE(kinds[SL_COLOUR_GRAY] && kinds[SL_COLOUR_PROCESS] && kinds[SL_COLOUR_RGB]);
    SLColour white{}, black{};
    ASSERT_EQ(sw->GetSwatchColour(sw->GetNthSwatch(nullptr, 2), &white), 0);
    ASSERT_EQ(sw->GetSwatchColour(sw->GetNthSwatch(nullptr, 3), &black), 0);
    EXPECT_EQ(white.kind, SL_COLOUR_GRAY);
    // Gray values count ink, not light: 0 is white and 1 is black.
    EXPECT_EQ(white.values[0], 0.0f);
    EXPECT_EQ(black.values[0], 1.0f);

    // Valid indices run from 0 to n - 1; the first one past the end and a negative one both give
    // null.
    EXPECT_EQ(sw->GetNthSwatch(nullptr, n), nullptr);
    EXPECT_EQ(sw->GetNthSwatch(nullptr, -1), nullptr);
    // A list reference that is not null and not known counts as empty instead of falling back to
    // the document's list.
    const SLSwatchList someList = reinterpret_cast<SLSwatchList>(uintptr_t{0x40});
    EXPECT_EQ(sw->CountSwatches(someList), 0);
    EXPECT_EQ(sw->GetNthSwatch(someList, 0), nullptr);
    SLColour c{};
    EXPECT_EQ(sw->GetSwatchColour(nullptr, &c), SL_ERR_BAD_HANDLE);
    // Room for three characters and the terminating NUL: a long name is cut to fit and the call
    // still succeeds.
    char tiny[4];
    ASSERT_EQ(sw->GetSwatchName(sw->GetNthSwatch(nullptr, 1), tiny, sizeof tiny), 0);
    EXPECT_STREQ(tiny, "[Re");
}

TEST_F(DocumentSuites, APaletteGoesAfterNoneAndRegistration) {
    const SLColour odd{SL_COLOUR_RGB, {1.25f, -0.5f, 0.5f, 0}, 0};
    doc.setPalette({{"Odd", odd}, {"Grey", SLColour{SL_COLOUR_GRAY, {0.5f, 0, 0, 0}, 0}}});
    // Two fixed entries plus two from the palette. White and Black are not kept, so the first
    // palette colour has index 2.
    ASSERT_EQ(sw->CountSwatches(nullptr), 4);
    char name[32];
    ASSERT_EQ(sw->GetSwatchName(sw->GetNthSwatch(nullptr, 0), name, sizeof name), 0);
    EXPECT_STREQ(name, "[None]");
    ASSERT_EQ(sw->GetSwatchName(sw->GetNthSwatch(nullptr, 2), name, sizeof name), 0);
    EXPECT_STREQ(name, "Odd");
    SLColour got{};
    ASSERT_EQ(sw->GetSwatchColour(sw->GetNthSwatch(nullptr, 2), &got), 0);
    EXPECT_EQ(std::memcmp(&got, &odd, sizeof odd), 0);  // stored exactly, also outside 0..1
    // A swatch reference of a longer list does not survive a shorter one.
    doc.setSwatches(defaultSwatches());
    // Taken while the default list is in place, so it refers to the last position of the longer
    // list.
    SLSwatchRef last = sw->GetNthSwatch(nullptr, sw->CountSwatches(nullptr) - 1);
    doc.setPalette({});
    EXPECT_EQ(sw->GetSwatchColour(last, &got), SL_ERR_BAD_HANDLE);
}

}  // namespace
}  // namespace sl::host::test
