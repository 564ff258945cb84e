// Which items are enabled, as a function of the record just read back.
#pragma once

#include <cstdint>
#include <span>

#include "sl_sdk.h"
#include "stormlace_params.h"

namespace stormlace {

struct EnablingRule {
    enum class Test : int32_t { IsZero, IsNonZero, InSet };
    int32_t item;
    int32_t field;      // offset of the word the rule looks at
    Test test;
    uint32_t valueSet;  // InSet: bit v set = enabled for value v (0..31)
};

// The rules in the order they are applied.
std::span<const EnablingRule> enablingRules();

bool ruleEnables(const EnablingRule& rule, const FilterParams& record);

// Enables or disables every item of the rules, in order, explicitly each time.
void applyEnablingRules(SLDialogRef dialog, const FilterParams& record);

}  // namespace stormlace
