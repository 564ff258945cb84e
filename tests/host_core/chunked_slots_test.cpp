// The chunked array under the art store: objects stay where they were made while it grows,
// every index reaches its own object across chunk edges, and each object is constructed once
// and destroyed once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chunked_slots.h"

namespace sl::host {
namespace {

struct Counted {
    static inline int alive = 0;
    std::string text = "fresh";  // value-initialised members are set
    uint32_t index = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

TEST(ChunkedSlots, ObjectsStayPutAndEachIndexIsItsOwn) {
    constexpr uint32_t kCount = 5 * ChunkedSlots<Counted>::kFirst + 77;  // several chunks
    std::vector<const Counted*> places;
    {
        ChunkedSlots<Counted> slots;
        for (uint32_t i = 0; i < kCount; ++i) {
            Counted& made = slots.emplace_back();
            EXPECT_EQ(made.text, "fresh");
            made.index = i;
            places.push_back(&made);
        }
        ASSERT_EQ(slots.size(), kCount);
        EXPECT_EQ(Counted::alive, static_cast<int>(kCount));
        for (uint32_t i = 0; i < kCount; ++i) {
            EXPECT_EQ(&slots[i], places[i]) << i;  // never moved by the growth after it
            EXPECT_EQ(slots[i].index, i);
        }
        slots.pop_back();
        EXPECT_EQ(Counted::alive, static_cast<int>(kCount) - 1);
        Counted& again = slots.emplace_back();  // the place of the one removed, made afresh
        EXPECT_EQ(&again, places.back());
        EXPECT_EQ(again.index, 0u);
    }
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
}  // namespace sl::host
