// The host interface is shared by plug-ins written in C and in C++: both must see the same
// records, byte for byte.
#include <gtest/gtest.h>

#include <cstddef>

#include "sdk_layout.h"
#include "sl_sdk.h"
#include "stormlace_params.h"

namespace {

// The sizes are fixed by the compiler that expands the macro, so the expansion has to stay in this
// C++ file to be a second opinion on the C one.
SdkLayout layoutSeenByCpp() {
    SdkLayout layout{};
    SDK_LAYOUT_MEASURE(layout);
    return layout;
}

TEST(SdkLayout, CAndCppSeeTheSameRecords) {
    const SdkLayout c = sdkLayoutSeenByC();
    const SdkLayout cpp = layoutSeenByCpp();
    EXPECT_EQ(c.pathSegment, cpp.pathSegment);
    EXPECT_EQ(c.colour, cpp.colour);
    EXPECT_EQ(c.pathStyle, cpp.pathStyle);
    EXPECT_EQ(c.strokeWidthOffset, cpp.strokeWidthOffset);
    EXPECT_EQ(c.matrix, cpp.matrix);
    EXPECT_EQ(c.messageData, cpp.messageData);
    EXPECT_EQ(c.filterParametersOffset, cpp.filterParametersOffset);
    EXPECT_EQ(c.filterParams, cpp.filterParams);
    EXPECT_EQ(c.dialogBoundsValidOffset, cpp.dialogBoundsValidOffset);
    EXPECT_EQ(c.basicSuite, cpp.basicSuite);
    EXPECT_EQ(c.artSuite, cpp.artSuite);
    EXPECT_EQ(c.itemSuite, cpp.itemSuite);
    EXPECT_EQ(c.stopCode, cpp.stopCode);
}

// Agreement between the languages would survive a change to a shared header that moves both, so
// these literal numbers pin the layout itself.
TEST(SdkLayout, StoredRecordsHaveTheirFixedSize) {
    const SdkLayout c = sdkLayoutSeenByC();
    EXPECT_EQ(c.filterParams, 228u);
    // The flag starts at 224 in a record of 228 bytes, which leaves the last four bytes for it.
    EXPECT_EQ(c.dialogBoundsValidOffset, 224u);
    EXPECT_EQ(c.pathSegment, 28u);
    EXPECT_EQ(c.matrix, 24u);
    EXPECT_EQ(c.stopCode, 0x53544F50);
}

}  // namespace
