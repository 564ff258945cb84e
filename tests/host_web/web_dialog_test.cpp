// The page's dialog front end over the real plug-in: a channel plays the page, sending actions
// as the page would and keeping every model and draw list the front end showed.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/document.h"
#include "core/random_source.h"
#include "session/plugin_session.h"
#include "web/draw_wire.h"
#include "web/web_dialog_front_end.h"

namespace sl::web {
namespace {

using nlohmann::json;

// Runs the plug-in's filter with a scripted page in place of a browser and checks the JSON models
// and draw lists that come back. PageRun does the complete operation in its constructor: the front
// end shows a model, PlayedPage stores it as one of these records and hands over the next action,
// until an action closes the dialog. By the time a test body looks, everything has been recorded.
// Index 0 is the dialog as it opened and index i is the answer to the i-th action, so a script of
// n actions that ends by closing the dialog leaves n + 1 records.
struct Shown {
    json model;
    std::vector<float> ops;
};

// Plays the page: answers each model with the next queued action. A dialog still open when
// the queue runs out is cancelled, and the test hears of it.
class PlayedPage : public PageChannel {
public:
    explicit PlayedPage(std::vector<json> actions) : actions_(actions.begin(), actions.end()) {}
    void show(const std::string& model, const DrawWire& art) override {
        // Parsing here means a model that is not valid JSON throws at once instead of being
        // stored.
        shown.push_back(Shown{json::parse(model), art.ops});
        EXPECT_TRUE(json::parse(art.styles).is_array());
        EXPECT_EQ(art.pageWidth, 612.0f);  // the default page, letter
        EXPECT_EQ(art.pageHeight, 792.0f);
    }
    std::string nextAction() override {
        if (actions_.empty()) {
            ranOut = true;
            // Without this fallback a script that forgets to close the dialog would have no answer
            // to give. Tests that care check ranOut, since a cancel from here looks like a
            // scripted one.
            return R"({"do": "cancel"})";
        }
        const json next = actions_.front();
        actions_.pop_front();
        // A string goes out as its bare text, without JSON quotes, so a script can send input that
        // does not parse; other values are serialized.
        return next.is_string() ? next.get<std::string>() : next.dump();
    }
    std::vector<Shown> shown;
    bool ranOut = false;

private:
    std::deque<json> actions_;
};

const json kAccept = {{"do", "accept"}};
const json kCancel = {{"do", "cancel"}};

const json& itemOf(const json& model, int32_t id) {
    for (const json& item : model["items"])
        if (item["n"] == id) return item;
    // Static, because the function returns a reference that must outlive the call.
    static const json none;
    ADD_FAILURE() << "no item " << id;
    return none;
}

size_t pathsIn(const std::vector<float>& ops) {
    size_t paths = 0;
    // Codes and numbers share the list: walk it code by code.
    for (size_t i = 0; i < ops.size();) {
        const int code = static_cast<int>(ops[i]);
        // Length of each op, its code included, indexed by code: a path start takes 3 numbers, a
        // curve 7, a group start 2. A new op needs an entry here and a higher limit below. Entry 0
        // is a filler; stepping by it would never advance, and the range check stops code 0 first.
        static const size_t lengths[] = {0, 3, 3, 3, 7, 1, 1, 2, 1};
        if (code < 1 || code > 8) {
            ADD_FAILURE() << "no op code at " << i;
            return paths;
        }
        // Only path starts count; groups are walked over, but the paths inside them are included.
        if (ops[i] == kBeginPath) ++paths;
        i += lengths[code];
    }
    return paths;
}

// One filter operation of the real plug-in with the page's front end working its dialog.
struct PageRun {
    explicit PageRun(std::vector<json> actions) : page(std::move(actions)), frontEnd(page) {
        EXPECT_TRUE(session.open(STORMLACE_PLUGIN_PATH));
        session.host().setFrontEnd(&frontEnd);
        // A fixed seed makes the random draws repeatable, so path counts do not vary from one test
        // run to the next.
        session.host().random().seed(7);
        result = session.runFilter(true);
        // The front end is a member of this object and the session is destroyed after it, so the
        // host must not keep the pointer.
        session.host().setFrontEnd(nullptr);
    }
    const json& last() const { return page.shown.back().model; }
    // Order matters: members are built from the top down, and frontEnd is constructed from page,
    // so page must stay above it.
    host::PluginSession session;
    PlayedPage page;
    WebDialogFrontEnd frontEnd;
    host::FilterRunResult result;
};

TEST(WebDialog, OpensWithEveryItemItsEntriesAndThePreviewArt) {
    PageRun run(std::vector<json>{kAccept});
    ASSERT_FALSE(run.page.ranOut);
    ASSERT_EQ(run.page.shown.size(), 2u);  // as it opened, and as it closed
    const json& opened = run.page.shown.front().model;
    EXPECT_EQ(opened["width"], 530);
    EXPECT_EQ(opened["height"], 325);
    EXPECT_EQ(opened["items"].size(), 81u);
    EXPECT_FALSE(opened["accept"].is_null());  // the dialog manager's OK: the dialog has no item 1
    const json& lineSets = itemOf(opened, 5);
    EXPECT_EQ(lineSets["kind"], "spin");
    EXPECT_EQ(lineSets["field"], "lineSets");
    EXPECT_EQ(lineSets["min"], 1.0);
    EXPECT_EQ(lineSets["max"], 700.0);
    EXPECT_EQ(lineSets["rect"], json::array({180, 146, 240, 166}));
    const json& stepMode = itemOf(opened, 46);
    EXPECT_EQ(stepMode["entries"].size(), 23u);
    // Positions count from 0, and the leading space belongs to the entry's text.
    EXPECT_EQ(stepMode["entries"][8], " Alternateflip");
    EXPECT_TRUE(itemOf(opened, 162)["track"].get<bool>());
    EXPECT_FALSE(itemOf(opened, 90)["track"].get<bool>());
    EXPECT_TRUE(itemOf(opened, 9)["visible"].get<bool>());
    EXPECT_FALSE(itemOf(opened, 17)["visible"].get<bool>());  // page 3's
    // "Preview" is on by default: the art is drawn as the dialog opens.
    EXPECT_GT(pathsIn(run.page.shown.front().ops), 0u);
    EXPECT_TRUE(run.last()["ended"].get<bool>());
    EXPECT_EQ(run.last()["result"], 1);
    EXPECT_EQ(run.result.result(), 0);
}

// A number out of range is not refused: 5000 is taken as 700, the field's maximum. The preview
// follows each value, so 700 line sets must give more paths than 2.
TEST(WebDialog, TypedValuesAreClampedAndRedrawThePreview) {
    PageRun run({json{{"do", "type"}, {"item", 5}, {"value", 5000}},
                 json{{"do", "type"}, {"item", 5}, {"value", 2}}, kAccept});
    ASSERT_EQ(run.page.shown.size(), 4u);
    EXPECT_EQ(itemOf(run.page.shown[1].model, 5)["value"], 700.0);
    EXPECT_EQ(itemOf(run.page.shown[2].model, 5)["value"], 2.0);
    EXPECT_GT(pathsIn(run.page.shown[1].ops), pathsIn(run.page.shown[2].ops));
    EXPECT_EQ(run.page.shown[2].model["refused"], "");
    // The closing accept counts as an action too: two typed values and one accept.
    EXPECT_EQ(run.frontEnd.actionsTaken(), 3u);
}

TEST(WebDialog, RefusalsChangeNothingAndKeepTheDialogOpen) {
    // "[L] Step distance (xy)" on disables item 10.
    PageRun run({json{{"do", "click"}, {"item", 61}},
                 json{{"do", "type"}, {"item", 10}, {"value", 33}},
                 json{{"do", "type"}, {"item", 999}, {"value", 1}},
                 json{{"do", "choose"}, {"item", 46}, {"position", 99}}, "not json",
                 json{{"do", "fly"}, {"item", 5}}, kCancel});
    ASSERT_FALSE(run.page.ranOut);
    // Seven actions and the opening. The first click is valid, the next five are refused, and each
    // refusal still brings a fresh model that carries its reason; the cancel ends the run.
    ASSERT_EQ(run.page.shown.size(), 8u);
    const json& disabled = itemOf(run.page.shown[1].model, 10);
    EXPECT_FALSE(disabled["enabled"].get<bool>());
    EXPECT_EQ(run.page.shown[2].model["refused"], "item 10 is disabled");
    // The typed 33 was dropped: the value equals the one shown before the refused action.
    EXPECT_EQ(itemOf(run.page.shown[2].model, 10)["value"], disabled["value"]);
    EXPECT_EQ(run.page.shown[3].model["refused"], "the dialog has no item 999");
    EXPECT_EQ(run.page.shown[4].model["refused"], "the popup has no such entry");
    // Text that does not parse gets the same reason as JSON without the expected shape.
    EXPECT_EQ(run.page.shown[5].model["refused"], "an action must be an object with \"do\"");
    EXPECT_EQ(run.page.shown[6].model["refused"], "unknown action \"fly\"");
    EXPECT_EQ(run.frontEnd.actionsRefused(), 5u);
    EXPECT_EQ(run.result.result(), SL_ERR_CANCELLED);
}

TEST(WebDialog, PageButtonsShowTheirPageWithItsCaptionBold) {
    // The page buttons are 90 to 93 and the captions 95 to 98, both in page order, so button 92
    // opens page 3 and makes caption 97 bold. Items 17 and 9 stand for pages 3 and 1.
    PageRun run({json{{"do", "click"}, {"item", 92}}, kCancel});
    const json& model = run.page.shown[1].model;
    EXPECT_TRUE(itemOf(model, 17)["visible"].get<bool>());
    EXPECT_FALSE(itemOf(model, 9)["visible"].get<bool>());
    EXPECT_TRUE(itemOf(model, 97)["bold"].get<bool>());
    EXPECT_FALSE(itemOf(model, 95)["bold"].get<bool>());
    EXPECT_EQ(run.page.shown[0].model["page"], 1);
    EXPECT_EQ(model["page"], 3);
}

TEST(WebDialog, ItemsArriveWithTheStudiosTooltipsAndPictureNames) {
    PageRun run(std::vector<json>{kAccept});
    const json& opened = run.page.shown.front().model;
    struct Case {
        int32_t item;
        const char* tooltip;  // the start of it
        const char* picture;
    };
    const Case cases[] = {
        {5, "Line sets\nRange 1 to 700; what is typed beyond it is clamped", ""},
        {162, "Drag to set [L] Step distance (xy): Step x: hold the mouse button", "drag-step"},
        {160, "Drag to set Line sets", "drag-line-sets"},
        {90, "Show the Lines page", "page-lines"},
        {93, "Show the Settings page", "page-settings"},
        {41, "Line color mode", ""},
        {81, "Pick random settings to start from", ""},
    };
    for (const Case& c : cases) {
        const json& item = itemOf(opened, c.item);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; the rest of the tooltip is free to change.
        EXPECT_EQ(item["tooltip"].get<std::string>().rfind(c.tooltip, 0), 0u)
            << c.item << ": " << item["tooltip"];
        EXPECT_EQ(item["picture"], c.picture) << c.item;
    }
    // Every drag button has a picture and every value field says its range; a static text
    // has nothing to say.
    for (const json& item : opened["items"]) {
        if (item["track"].get<bool>()) {
            EXPECT_NE(item["picture"], "") << item["n"];
        }
        // Limited to visible fields, which leaves out those of the pages not open at the start.
        if (item["kind"] == "spin" && item["visible"].get<bool>()) {
            EXPECT_NE(item["tooltip"].get<std::string>().find("\nRange "), std::string::npos)
                << item["n"];
        }
        if (item["kind"] == "text") {
            EXPECT_EQ(item["tooltip"], "") << item["n"];
        }
    }
}

TEST(WebDialog, DragAdjustFollowsThePointerOverThePage) {
    // Button 162 moves stepX from 400 at the page's left edge to -400 at its right edge.
    PageRun run({json{{"do", "press"}, {"item", 162}, {"at", {0, 300}}},
                 json{{"do", "move"}, {"item", 162}, {"at", {612, 300}}},
                 json{{"do", "release"}, {"item", 162}, {"at", {612, 300}}},
                 json{{"do", "press"}, {"item", 162}}, kAccept});
    ASSERT_EQ(run.page.shown.size(), 6u);
    // The field runs over 800 units across 612 points, about 1.3 units per point, so the margin of
    // 1.5 forgives a pointer that lands one point off.
    EXPECT_NEAR(itemOf(run.page.shown[1].model, 9)["value"].get<double>(), 400.0, 1.5);
    EXPECT_NEAR(itemOf(run.page.shown[2].model, 9)["value"].get<double>(), -400.0, 1.5);
    // Releasing at the place of the last move must not shift the value again.
    EXPECT_EQ(itemOf(run.page.shown[3].model, 9)["value"],
              itemOf(run.page.shown[2].model, 9)["value"]);
    // The press without a position is refused, yet the dialog stays open for the accept that
    // follows.
    EXPECT_EQ(run.page.shown[4].model["refused"], "a mouse action needs \"at\": [x, y]");
}

TEST(WebDialog, AnAlertReachesThePageInTheNextModelOnly) {
    host::PluginSession session;
    ASSERT_TRUE(session.open(STORMLACE_PLUGIN_PATH));
    PlayedPage page({json{{"do", "click"}, {"item", 92}}, kCancel});
    WebDialogFrontEnd frontEnd(page);
    session.host().setFrontEnd(&frontEnd);
    // PageRun cannot be used here, as it runs the filter while being built and these alerts must
    // come before the run. Both wait for the first model, joined by "; ", and the second model has
    // none.
    frontEnd.showAlert("Low on memory");
    frontEnd.showAlert("Try fewer line sets");
    session.runFilter(true);
    session.host().setFrontEnd(nullptr);
    ASSERT_EQ(page.shown.size(), 3u);
    EXPECT_EQ(page.shown[0].model["alert"], "Low on memory; Try fewer line sets");
    EXPECT_EQ(page.shown[1].model["alert"], "");
}

TEST(WebDialog, CancelLeavesTheDocumentAsItWasAndAcceptKeepsThePreview) {
    PageRun cancelled({json{{"do", "type"}, {"item", 5}, {"value", 3}}, kCancel});
    EXPECT_EQ(cancelled.result.result(), SL_ERR_CANCELLED);
    // The preview drawn for the typed value has to be gone as well, leaving no art at all.
    EXPECT_EQ(cancelled.session.host().document().artCount(), 0u);
    PageRun accepted({json{{"do", "type"}, {"item", 5}, {"value", 3}}, kAccept});
    EXPECT_EQ(accepted.result.result(), 0);
    // Record 1 is the preview after typing 3. Equal counts mean accepting neither drew a second
    // set on top nor removed anything.
    EXPECT_EQ(accepted.session.host().document().artCount(), pathsIn(accepted.page.shown[1].ops));
}

}  // namespace
}  // namespace sl::web
