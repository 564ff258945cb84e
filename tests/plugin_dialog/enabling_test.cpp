// Which items are enabled after each change, as a table of cases.
#include "dialog_session.h"
#include "expected_layout.h"

namespace stormlace::dialogtest {
namespace {

struct EnablingCase {
    const char* name;
    std::vector<ScriptAction> actions;
    // Compared as a set: order and duplicates do not matter.
    std::vector<int32_t> disabled;  // every other item of the dialog must be enabled
};

void PrintTo(const EnablingCase& c, std::ostream* os) { *os << c.name; }

class Enabling : public DialogTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(Enabling, OnlyTheRuledItemsAreDisabled) {
    const EnablingCase& c = GetParam();
    // The parameter is const, so the script is copied before the closing accept is added.
    std::vector<ScriptAction> actions = c.actions;
    actions.push_back(ScriptAction::accept());
    const DialogRun r = run(actions);
    ASSERT_TRUE(r.scriptError.empty()) << r.scriptError;
    // Walks the whole expected layout, including items on pages not showing, so an item wrongly
    // disabled fails just as one wrongly enabled does.
    for (const ExpectedItem& item : expectedItems()) {
        const bool disabled =
            std::find(c.disabled.begin(), c.disabled.end(), item.id) != c.disabled.end();
        EXPECT_EQ(itemOf(r.last().dialog, item.id).enabled, !disabled) << "item " << item.id;
    }
}

using A = ScriptAction;

// The default record disables the swatch and amount fields of the three colour modes
// (UseCurrent needs neither).
const std::vector<int32_t> kColourDefaults{15, 16, 19, 20, 21, 22};

// The base list is taken by value, so kColourDefaults is unchanged for the other cases.
std::vector<int32_t> with(std::vector<int32_t> base, std::initializer_list<int32_t> more) {
    base.insert(base.end(), more);
    return base;
}

std::vector<int32_t> without(std::vector<int32_t> base, std::initializer_list<int32_t> less) {
    // An id that is not in the list is simply skipped.
    for (int32_t id : less) base.erase(std::remove(base.begin(), base.end(), id), base.end());
    return base;
}

// Each link check box disables the second field of its pair, as 61 does with 10, and toggling it
// twice must restore the field. The colour cases cover the different outcomes: mode 6 enables
// swatch and amount, 11 the swatch alone, 1 the amount alone and 3 neither. Choosing 6 and then 3
// checks that enabled fields are disabled again. In the hidden page case, button 93 shows page 4,
// where 66 is, while the item it disables, 42, is on page 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, Enabling,
    ::testing::Values(
        EnablingCase{"defaults", {}, kColourDefaults},
        EnablingCase{"link step", {A::toggle(61)}, with(kColourDefaults, {10})},
        EnablingCase{"link step twice", {A::toggle(61), A::toggle(61)}, kColourDefaults},
        EnablingCase{"start at view centre", {A::toggle(66)}, with(kColourDefaults, {42})},
        EnablingCase{"link width", {A::toggle(62)}, with(kColourDefaults, {8})},
        EnablingCase{"link shape size", {A::toggle(64)}, with(kColourDefaults, {18})},
        EnablingCase{"link stroke", {A::toggle(63)}, with(kColourDefaults, {24})},
        EnablingCase{"every link",
                     {A::toggle(61), A::toggle(62), A::toggle(63), A::toggle(64), A::toggle(66)},
                     with(kColourDefaults, {10, 42, 8, 18, 24})},
        EnablingCase{"line to swatch", {A::chooseId(41, 6)}, without(kColourDefaults, {15, 16})},
        EnablingCase{
            "line alternate swatch", {A::chooseId(41, 11)}, without(kColourDefaults, {15})},
        EnablingCase{"line random colors", {A::chooseId(41, 3)}, kColourDefaults},
        EnablingCase{"line to swatch then random",
                     {A::chooseId(41, 6), A::chooseId(41, 3)},
                     kColourDefaults},
        EnablingCase{"stroke to white", {A::chooseId(40, 1)}, without(kColourDefaults, {20})},
        EnablingCase{"fill to swatch", {A::chooseId(45, 6)}, without(kColourDefaults, {21, 22})},
        EnablingCase{"rules act on a hidden page",
                     {A::press(93), A::toggle(66)},
                     with(kColourDefaults, {42})}));

// Every colour mode of the three colour popups, against the swatch and amount fields.
struct ModeCase {
    // The popup whose mode is changed, followed by the two fields that mode governs.
    int32_t popup;
    int32_t swatchItem;
    int32_t spanItem;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << "popup " << c.popup; }

class ColourModeEnabling : public DialogTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ColourModeEnabling, SwatchAndAmountFieldsFollowTheMode) {
    const ModeCase c = GetParam();
    // Mode 6 is in both lists, 11 only in this one, 1 only in the next, and 0 in neither.
    const std::vector<int32_t> swatchModes{6, 11};
    const std::vector<int32_t> spanModes{1, 2, 5, 6, 7, 8, 13};
    std::vector<ScriptAction> actions;
    // One dialog goes through the modes in turn, so each is judged after its predecessor: the
    // swatch field must come on at 6 and go off again at 7.
    for (int32_t mode = 0; mode < 16; ++mode) actions.push_back(A::chooseId(c.popup, mode));
    actions.push_back(A::accept());
    const DialogRun r = run(actions);
    // The opening step and one step per mode make 17; the check does not rely on accept adding
    // another.
    ASSERT_GE(r.steps.size(), 17u);
    for (int32_t mode = 0; mode < 16; ++mode) {
        // Step 0 is the dialog as it opened, so mode 6 is found at step 7.
        const auto& dialog = r.steps[static_cast<size_t>(mode) + 1].dialog;
        const bool swatch =
            std::find(swatchModes.begin(), swatchModes.end(), mode) != swatchModes.end();
        const bool span = std::find(spanModes.begin(), spanModes.end(), mode) != spanModes.end();
        EXPECT_EQ(itemOf(dialog, c.swatchItem).enabled, swatch) << "mode " << mode;
        EXPECT_EQ(itemOf(dialog, c.spanItem).enabled, span) << "mode " << mode;
    }
}

// The three popups share the mode rules, but each has its own pair of fields.
INSTANTIATE_TEST_SUITE_P(ThreePopups, ColourModeEnabling,
                         ::testing::Values(ModeCase{41, 15, 16}, ModeCase{40, 19, 20},
                                           ModeCase{45, 21, 22}));

}  // namespace
}  // namespace stormlace::dialogtest
