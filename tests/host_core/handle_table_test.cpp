// The one handle table: what a lookup answers for each way a handle can be wrong, handles that
// die with their slot and never match again, and generations that never wrap.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/handle_map.h"
#include "core/handle_table.h"

namespace sl::host {
namespace {

using Lookup = HandleTable::Lookup;

TEST(HandleTable, EachWayOfBeingWrongHasItsAnswer) {
    HandleTable table, other;
    const uint32_t item = table.add(HandleKind::Item);
    const uint32_t dormant = table.add(HandleKind::Item, false);
    void* live = table.handle(item);
    uint32_t slot = 99;
    ASSERT_EQ(table.lookup(live, HandleKind::Item, &slot), Lookup::Ok);
    EXPECT_EQ(slot, item);

    int local = 0;
    struct Case {
        const char* what;
        const void* handle;
        Lookup expected;
    };
    const Case cases[] = {
        {"null", nullptr, Lookup::Null},
        {"an address", &local, Lookup::Foreign},
        {"a small integer", reinterpret_cast<void*>(uintptr_t{1}), Lookup::Foreign},
        {"dormant", table.handle(dormant), Lookup::Stale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(table.lookup(c.handle, HandleKind::Item, &slot), c.expected);
    }
    EXPECT_EQ(table.lookup(live, HandleKind::List, &slot), Lookup::WrongKind);
    // Another table's handle: refused outright where the owner tag has room (64-bit); on
    // 32-bit it decodes to a slot and generation this table never made.
    other.add(HandleKind::Item);
    EXPECT_NE(other.lookup(live, HandleKind::Item, &slot), Lookup::Ok);
    if constexpr (sizeof(void*) >= 8) {
        EXPECT_EQ(other.lookup(live, HandleKind::Item, &slot), Lookup::Foreign);
    }

    table.setLive(dormant, true);
    EXPECT_EQ(table.lookup(table.handle(dormant), HandleKind::Item, &slot), Lookup::Ok);
    table.release(item);
    EXPECT_EQ(table.lookup(live, HandleKind::Item, &slot), Lookup::Stale);
    EXPECT_EQ(table.live(), 1u);
}

TEST(HandleTable, HandlesDieWithTheirSlotAndNeverMatchAfterReuse) {
    HandleMap<int> map;
    int a = 0, b = 0;
    void* first = map.add(HandleKind::Item, &a);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(map.find(first, HandleKind::Item), &a);
    EXPECT_EQ(map.find(first, HandleKind::List), nullptr);
    EXPECT_TRUE(map.remove(first));
    EXPECT_EQ(map.find(first, HandleKind::Item), nullptr);
    void* second = map.add(HandleKind::Item, &b);  // the same slot, a new generation
    EXPECT_NE(second, first);
    EXPECT_EQ(map.find(first, HandleKind::Item), nullptr);
    EXPECT_EQ(map.find(second, HandleKind::Item), &b);
    EXPECT_FALSE(map.remove(first));  // a stale remove leaves the live handle alone
    EXPECT_EQ(map.find(second, HandleKind::Item), &b);
    EXPECT_EQ(map.live(), 1u);
    EXPECT_EQ(map.find(&a, HandleKind::Item), nullptr);
    EXPECT_EQ(map.find(nullptr, HandleKind::Item), nullptr);
}

TEST(HandleTable, ASlotWhoseGenerationsAreUsedUpIsRetired) {
    HandleTable table;
    const uint32_t slot = table.add(HandleKind::Art);
    void* firstHandle = table.handle(slot);
    const uint32_t generations = sizeof(void*) >= 8 ? (1u << 20) - 1 : (1u << 10) - 1;
    uint32_t uses = 1;
    void* lastHandle = firstHandle;
    for (;;) {
        table.release(slot);
        const uint32_t next = table.add(HandleKind::Art);
        if (next != slot) {
            EXPECT_EQ(next, slot + 1);  // a fresh slot: the used-up one is never taken again
            break;
        }
        ++uses;
        lastHandle = table.handle(slot);
        ASSERT_LE(uses, generations) << "a generation wrapped";
    }
    EXPECT_EQ(uses, generations);
    uint32_t found = 0;
    EXPECT_EQ(table.lookup(firstHandle, HandleKind::Art, &found), Lookup::Stale);
    EXPECT_EQ(table.lookup(lastHandle, HandleKind::Art, &found), Lookup::Stale);
    EXPECT_FALSE(table.hasFreeSlot());
}

}  // namespace
}  // namespace sl::host
