#include "dialog/enabling_rules.h"

#include <array>
#include <initializer_list>

#include "dialog/record_access.h"
#include "shell/host_suites.h"

namespace stormlace {

namespace {

constexpr uint32_t values(std::initializer_list<int32_t> list) {
    uint32_t set = 0;
    for (int32_t v : list) set |= 1u << v;
    return set;
}

using T = EnablingRule::Test;

// Swatch modes (" To swatch", " Alternate swatch") use an index; the ramp modes an amount.
constexpr uint32_t kUsesSwatch = values({6, 11});
constexpr uint32_t kUsesSpan = values({1, 2, 5, 6, 7, 8, 13});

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

}  // namespace

std::span<const EnablingRule> enablingRules() { return kRules; }

bool ruleEnables(const EnablingRule& rule, const FilterParams& record) {
    const int32_t value = recordInt(record, rule.field);
    switch (rule.test) {
    case T::IsZero: return value == 0;
    case T::IsNonZero: return value != 0;
    case T::InSet: return value >= 0 && value < 32 && (rule.valueSet >> value & 1u) != 0;
    }
    return true;
}

void applyEnablingRules(SLDialogRef dialog, const FilterParams& record) {
    for (const EnablingRule& rule : kRules) {
        gAdmItem->Enable(dialogItem(dialog, rule.item), ruleEnables(rule, record) ? 1 : 0);
    }
}

}  // namespace stormlace
