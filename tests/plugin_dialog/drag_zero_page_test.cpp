// A page without width or height gives the drag-adjust buttons a fraction of 0, so each
// interpolating button sets its first bound. The host refuses such a page, so this case runs
// the track procedure in-process against minimal stand-in suites instead of a loaded module.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "dialog/drag_adjust.h"
#include "shell/host_suites.h"
#include "stormlace_params.h"

namespace stormlace::dialogtest {
namespace {

// The stand-in host: items are their own numbers, the dialog's user data is `record`.
struct FakeHost {
    FilterParams record{};
    SLDocumentSetup setup{};
    SLPoint pointer{};
    // Held down by default, so a test gets a live drag without setting anything.
    uint32_t modifiers = SL_MODIFIER_BUTTON_DOWN;
    std::map<int32_t, double> values;  // last value set per item
    std::vector<int32_t> notified;     // items sent a notification, in order
};
// The suite functions have fixed signatures with no context argument, so they reach the running
// test's state through this pointer. It is valid only between SetUp and TearDown.
FakeHost* host = nullptr;

// The record's address doubles as the dialog handle. It is only compared here, never read as a
// dialog.
SLDialogRef theDialog() { return reinterpret_cast<SLDialogRef>(&host->record); }
// The id is carried in the pointer value itself and itemId turns it back, so no item table is
// needed; such a reference must not be dereferenced.
SLItemRef itemRef(int32_t id) { return reinterpret_cast<SLItemRef>(static_cast<intptr_t>(id)); }
int32_t itemId(SLItemRef item) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(item)); }

SLDialogRef SLAPI getDialog(SLItemRef) { return theDialog(); }
SLUserData SLAPI getUserData(SLDialogRef dialog) {
    return dialog == theDialog() ? &host->record : nullptr;
}
SLItemRef SLAPI getItem(SLDialogRef, int32_t id) { return itemRef(id); }
SLBool SLAPI defaultTrack(SLItemRef, SLTrackerRef) { return 1; }
SLErr SLAPI sendNotify(SLItemRef item, const char*) {
    host->notified.push_back(itemId(item));
    return 0;
}
SLErr SLAPI setFloat(SLItemRef item, SLReal v) {
    // Integer and real fields share one map; a double holds both an int32_t and a float exactly,
    // so the tests can compare with EXPECT_EQ.
    host->values[itemId(item)] = static_cast<double>(v);
    return 0;
}
SLErr SLAPI setInt(SLItemRef item, int32_t v) {
    host->values[itemId(item)] = v;
    return 0;
}
uint32_t SLAPI modifiers(SLTrackerRef) { return host->modifiers; }
SLErr SLAPI point(SLTrackerRef, SLPoint* p) {
    *p = host->pointer;
    return 0;
}
SLErr SLAPI setup(SLDocumentSetup* s) {
    *s = host->setup;
    return 0;
}
// Any view index succeeds with the same non-null handle, which viewToArtwork and viewCentre
// ignore.
SLErr SLAPI nthView(int32_t, SLDocumentView* view) {
    *view = reinterpret_cast<SLDocumentView>(&host->setup);
    return 0;
}
// View and artwork coordinates coincide here, with no flip or offset: pointer (300, 200) is
// artwork point (300, 200).
SLErr SLAPI viewToArtwork(SLDocumentView, const SLPoint* p, SLRealPoint* a) {
    *a = {static_cast<SLReal>(p->h), static_cast<SLReal>(p->v)};
    return 0;
}
SLErr SLAPI viewCentre(SLDocumentView, SLRealPoint* c) {
    *c = {0.0f, 0.0f};
    return 0;
}
// At t = 0 this is exactly the first bound; with bounds 400 and -400, t = 0.25 gives 400 + 0.25 *
// -800 = 200.
SLReal SLAPI interpolate(SLReal a, SLReal b, SLReal t) { return a + t * (b - a); }

// Fills just the suite entries listed in SetUp and points the suite globals at them. The other
// entries stay null, so if the track procedure starts to use another one, it has to be supplied
// here first.
class ZeroSizePage : public ::testing::Test {
protected:
    void SetUp() override {
        host = &fake;
        item.GetDialog = getDialog;
        item.DefaultTrack = defaultTrack;
        item.SendNotify = sendNotify;
        item.SetFloatValue = setFloat;
        item.SetIntValue = setInt;
        dialog.GetUserData = getUserData;
        dialog.GetItem = getItem;
        tracker.GetModifiers = modifiers;
        tracker.GetPoint = point;
        document.GetDocumentSetup = setup;
        view.GetNthDocumentView = nthView;
        view.ViewPointToArtworkPoint = viewToArtwork;
        view.GetDocumentViewCenter = viewCentre;
        math.Interpolate = interpolate;
        gAdmItem = &item;
        gAdmDialog = &dialog;
        gAdmTracker = &tracker;
        gDocument = &document;
        gView = &view;
        gMath = &math;
    }
    void TearDown() override {
        // The suites are members of the fixture, so these globals would dangle once it is
        // destroyed.
        gAdmItem = nullptr;
        gAdmDialog = nullptr;
        gAdmTracker = nullptr;
        gDocument = nullptr;
        gView = nullptr;
        gMath = nullptr;
        host = nullptr;
    }

    FakeHost fake;
    SLADMItemSuiteV4 item{};
    SLADMDialogSuiteV3 dialog{};
    SLADMTrackerSuiteV1 tracker{};
    SLDocumentSuiteV7 document{};
    SLDocumentViewSuiteV7 view{};
    SLRealMathSuiteV1 math{};
};

TEST_F(ZeroSizePage, EveryInterpolatingButtonSetsItsFirstBound) {
    struct Row {
        int32_t button;
        int32_t valueItem;
        double first;
    };
    // Value items are listed by hand because they follow no fixed offset from the button: 160 goes
    // with 5, 162 with 9 and 164 with 7.
    const std::vector<Row> rows{{160, 5, 200},   {162, 9, 400},  {163, 10, 400}, {164, 7, 50},
                                {165, 8, 50},    {167, 11, 101}, {168, 12, 101}, {169, 17, 150},
                                {170, 18, 150},  {171, 23, 50},  {172, 24, 50},  {173, 27, 101},
                                {175, 30, 1000}, {176, 31, 1000}};
    fake.setup = {0.0f, 0.0f, 0, 0};
    fake.pointer = {250, -75};  // anywhere: with no extent the fraction is 0
    // The page decides which items the refresh notifies; the 15 and 91 expected below belong to
    // page 2.
    fake.record.dialogPage = 2;
    for (const Row& row : rows) {
        // Cleared for each row, so a value or notification left by the previous button cannot
        // satisfy this one's checks.
        fake.values.clear();
        fake.notified.clear();
        EXPECT_EQ(dragAdjustProc(itemRef(row.button), nullptr), 1);
        ASSERT_EQ(fake.values.count(row.valueItem), 1u) << "button " << row.button;
        EXPECT_EQ(fake.values[row.valueItem], row.first) << "button " << row.button;
        // Then the refresh: page 2's refresh item, then its button.
        EXPECT_EQ(fake.notified, (std::vector<int32_t>{15, 91})) << "button " << row.button;
    }
    EXPECT_EQ(fake.record.lineSets, 200);
    EXPECT_EQ(fake.record.stepX, 400.0f);
    EXPECT_EQ(fake.record.rotateCenterY, 1000.0f);
}

TEST_F(ZeroSizePage, OneZeroExtentLeavesTheOtherDirectionWorking) {
    fake.setup = {0.0f, 800.0f, 0, 0};
    fake.pointer = {300, 200};
    EXPECT_EQ(dragAdjustProc(itemRef(162), nullptr), 1);  // horizontal: width 0
    EXPECT_EQ(fake.record.stepX, 400.0f);
    EXPECT_EQ(dragAdjustProc(itemRef(163), nullptr), 1);  // vertical: 200 / 800
    // t = 200 / 800 = 0.25, and 400 + 0.25 * (-400 - 400) = 200.
    EXPECT_EQ(fake.record.stepY, 200.0f);
}

}  // namespace
}  // namespace stormlace::dialogtest
