// The host suites held around every message: the table of all 32 (name, version, where the
// pointer goes) and the acquisition and release that PluginMain wraps around each handler.
#pragma once

#include <cstdint>

#include "sl_sdk.h"

namespace stormlace {

// Where an acquired suite's pointer is kept: stores and reads one of the process-wide
// pointers of host_suites.h without casting between pointer types.
struct SuiteDestination {
    void (*store)(const void* suite);
    const void* (*load)();
};

struct SuiteTableEntry {
    const char* name;  // the host's lookup string
    int32_t version;
    SuiteDestination destination;
};

inline constexpr int kSuiteTableSize = 32;

// Acquired in this order, released in this order.
extern const SuiteTableEntry SuiteTable[kSuiteTableSize];

// Open acquisitions: 0 outside a message, 1 inside, more while PluginMain is re-entered.
extern int16_t suiteNesting;

// Outermost call: acquires every suite of the table in order; the first failure stops the loop
// (announced by an alert once "ADM Basic Suite" is held) and is returned. A nested call only
// counts. The count rises in every case, so each call must be paired with releaseSuites.
SLErr acquireSuites(SLBasicSuite* basic);

// Outermost call: releases every held suite in table order, stopping at the first failure,
// which is returned. A nested call only counts down.
SLErr releaseSuites(SLBasicSuite* basic);

}  // namespace stormlace
