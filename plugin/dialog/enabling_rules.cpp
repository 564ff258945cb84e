#include "dialog/enabling_rules.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "colour/color_mode.h"
#include "dialog/record_access.h"
#include "shell/host_suites.h"

namespace stormlace {

namespace {

struct EnablingRule {
    enum class Test : int32_t { IsZero, IsNonZero, InSet };
    int32_t item;
    int32_t field;  // offset of the word the rule looks at
    Test test;
    uint32_t valueSet;  // InSet: bit v set = enabled for value v (0..31)
};

constexpr uint32_t values(std::initializer_list<ColorMode> list) {
    uint32_t set = 0;
    for (ColorMode mode : list) set |= 1u << static_cast<int32_t>(mode);
    return set;
}

using T = EnablingRule::Test;

// The swatch index field counts for the modes that blend toward or alternate with the swatch;
// the amount field for the modes that run a ramp over the line sets.
using M = ColorMode;
constexpr uint32_t kUsesSwatch = values({M::ToSwatch, M::AlternateSwatch});
constexpr uint32_t kUsesSpan = values({M::ToWhite, M::ToBlack, M::ToWhiteMidpoint, M::ToSwatch,
                                       M::ToHalfColor, M::ToInverted, M::ToHalfColorInverted});

// The rules in the order they are applied.
constexpr std::array<EnablingRule, 11> kRules{{
    {10, SL_FIELD(linkStep), T::IsZero, 0},
    {42, SL_FIELD(startAtRandom), T::IsNonZero, 0},
    {8, SL_FIELD(linkWidth), T::IsZero, 0},
    {18, SL_FIELD(linkShapeSize), T::IsZero, 0},
    {24, SL_FIELD(linkStroke), T::IsZero, 0},
    {15, SL_FIELD(lineColorMode), T::InSet, kUsesSwatch},
    {16, SL_FIELD(lineColorMode), T::InSet, kUsesSpan},
    {19, SL_FIELD(shapeStrokeColorMode), T::InSet, kUsesSwatch},
    {20, SL_FIELD(shapeStrokeColorMode), T::InSet, kUsesSpan},
    {21, SL_FIELD(shapeFillColorMode), T::InSet, kUsesSwatch},
    {22, SL_FIELD(shapeFillColorMode), T::InSet, kUsesSpan},
}};

bool ruleEnables(const EnablingRule& rule, const FilterParams& record) {
    const int32_t value = recordInt(record, rule.field);
    switch (rule.test) {
        case T::IsZero: return value == 0;
        case T::IsNonZero: return value != 0;
        case T::InSet: return value >= 0 && value < 32 && (rule.valueSet >> value & 1u) != 0;
    }
    return true;
}

}  // namespace

void applyEnablingRules(SLDialogRef dialog, const FilterParams& record) {
    for (const EnablingRule& rule : kRules) {
        gAdmItem->Enable(dialogItem(dialog, rule.item), ruleEnables(rule, record) ? 1 : 0);
    }
}

}  // namespace stormlace
