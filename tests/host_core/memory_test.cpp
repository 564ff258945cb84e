// SP blocks and MdMemory handles: zeroed memory, counts, and refusal of bad frees.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core_fixture.h"

// Lets the allocation-failure tests see a null result under AddressSanitizer too.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace sl::host::test {
namespace {

using MemorySuites = CoreHost;

// Far more than an allocator can supply, yet only half the range, so adding a small header or
// guard to it does not wrap round to a small size that would succeed.
constexpr size_t kHuge = std::numeric_limits<size_t>::max() / 2;

// A length of zero counts as all zero.
bool allZero(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

TEST_F(MemorySuites, BlocksAreZeroedNamedCountedAndFreedOnce) {
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(blocks->AllocateBlock(24, "globals", &a), SL_ERR_NONE);
    // A block of no bytes still gets an address of its own and counts as outstanding, and the name
    // may be null.
    ASSERT_EQ(blocks->AllocateBlock(0, nullptr, &b), SL_ERR_NONE);
    ASSERT_TRUE(a && b && a != b);
    EXPECT_TRUE(allZero(a, 24));
    EXPECT_EQ(memory.blockName(a), "globals");
    EXPECT_EQ(memory.blockSize(a), 24u);
    EXPECT_EQ(memory.blocksOutstanding(), 2u);
    // A nonzero pattern tells the copied bytes apart from fresh zeros after the block grows.
    std::memset(a, 0x5A, 24);

    void* bigger = nullptr;
    ASSERT_EQ(blocks->ReallocateBlock(a, 64, "grown", &bigger), SL_ERR_NONE);
    ASSERT_NE(bigger, nullptr);
    const auto* g = static_cast<const unsigned char*>(bigger);
    for (int i = 0; i < 24; ++i) ASSERT_EQ(g[i], 0x5A);
    // The block grew from 24 to 64 bytes, so the 40 new ones must be zeroed as in a fresh block.
    EXPECT_TRUE(allZero(g + 24, 40));
    EXPECT_FALSE(memory.isBlock(a));
    EXPECT_EQ(blocks->FreeBlock(a), SL_ERR_BAD_HANDLE);  // moved away
    // Reallocating replaces one block by another, and the refused free takes nothing off the
    // count.
    EXPECT_EQ(memory.blocksOutstanding(), 2u);

    EXPECT_EQ(blocks->FreeBlock(bigger), SL_ERR_NONE);
    EXPECT_EQ(blocks->FreeBlock(bigger), SL_ERR_BAD_HANDLE);
    int local = 0;
    EXPECT_EQ(blocks->FreeBlock(&local), SL_ERR_BAD_HANDLE);
    // Freeing null succeeds and is not counted among the bad frees below.
    EXPECT_EQ(blocks->FreeBlock(nullptr), SL_ERR_NONE);
    EXPECT_EQ(blocks->FreeBlock(b), SL_ERR_NONE);
    EXPECT_EQ(memory.blocksOutstanding(), 0u);
    EXPECT_EQ(memory.badFrees(), 3u);  // the moved block, the second free, the local
    // A running total: frees do not lower it, and the reallocation does not count as a new block.
    EXPECT_EQ(memory.blocksAllocated(), 2u);
}

TEST_F(MemorySuites, FailedAllocationsAnswerNoMemoryAndKeepTheOldBlock) {
    // Starts as a nonnull value, so the null found afterwards must have been written by the
    // failing call.
    void* p = reinterpret_cast<void*>(uintptr_t{8});
    EXPECT_EQ(blocks->AllocateBlock(kHuge, "huge", &p), SL_ERR_NO_MEMORY);
    EXPECT_EQ(p, nullptr);
    void* keep = nullptr;
    ASSERT_EQ(blocks->AllocateBlock(8, "keep", &keep), 0);
    static_cast<unsigned char*>(keep)[0] = 7;
    void* moved = reinterpret_cast<void*>(uintptr_t{8});
    // When this fails the old block stays valid with its contents and still has to be freed, as
    // the last line does.
    EXPECT_EQ(blocks->ReallocateBlock(keep, kHuge, "huge", &moved), SL_ERR_NO_MEMORY);
    EXPECT_EQ(moved, nullptr);
    EXPECT_TRUE(memory.isBlock(keep));
    EXPECT_EQ(static_cast<unsigned char*>(keep)[0], 7);
    SLMemHandle h = reinterpret_cast<SLMemHandle>(uintptr_t{8});
    EXPECT_EQ(md->NewHandle(kHuge, &h), SL_ERR_NO_MEMORY);
    EXPECT_EQ(h, nullptr);
    // The failed call must not leave a half-made handle in the count.
    EXPECT_EQ(memory.handlesOutstanding(), 0u);
    EXPECT_EQ(blocks->FreeBlock(keep), 0);
}

// A handle points to the pointer to its block. Resizing may replace the block, but the handle
// stays the same, so code that holds the handle finds the data through it again.
TEST_F(MemorySuites, HandlesKeepTheirIdentityWhileTheBlockMoves) {
    SLMemHandle h = nullptr;
    ASSERT_EQ(md->NewHandle(228, &h), SL_ERR_NONE);
    ASSERT_TRUE(h && *h);
    EXPECT_TRUE(allZero(*h, 228));
    size_t size = 0;
    ASSERT_EQ(md->GetHandleSize(h, &size), 0);
    EXPECT_EQ(size, 228u);
    std::memset(*h, 0x33, 228);
    ASSERT_EQ(md->SetHandleSize(h, 4000), SL_ERR_NONE);
    ASSERT_EQ(md->GetHandleSize(h, &size), 0);
    EXPECT_EQ(size, 4000u);
    // Read from the handle again after the resize; an address taken before it may no longer be
    // valid.
    const auto* b = static_cast<const unsigned char*>(*h);
    for (int i = 0; i < 228; ++i) ASSERT_EQ(b[i], 0x33);
    EXPECT_TRUE(allZero(b + 228, 4000 - 228));
    ASSERT_EQ(md->SetHandleSize(h, 10), 0);
    // Shrinking to 10 keeps the front of the block, and index 9 is the last byte left.
    EXPECT_EQ(static_cast<const unsigned char*>(*h)[9], 0x33);
    // A resize that fails leaves the old size in force.
    EXPECT_EQ(md->SetHandleSize(h, kHuge), SL_ERR_NO_MEMORY);
    ASSERT_EQ(md->GetHandleSize(h, &size), 0);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(memory.handlesOutstanding(), 1u);
    EXPECT_EQ(md->DisposeHandle(h), SL_ERR_NONE);
    EXPECT_EQ(memory.handlesOutstanding(), 0u);
}

TEST_F(MemorySuites, BadHandlesAreRefused) {
    SLMemHandle gone = nullptr;
    ASSERT_EQ(md->NewHandle(4, &gone), 0);
    ASSERT_EQ(md->DisposeHandle(gone), 0);
    // A fresh handle must not be mistaken for the disposed one.
    SLMemHandle fresh = nullptr;
    ASSERT_EQ(md->NewHandle(4, &fresh), 0);
    // An allocator may well reuse a freed address at once. If the host handed it out again, the
    // stale handle would pass as valid and reach the new block.
    EXPECT_NE(fresh, gone);
    void* local = nullptr;
    // Null, a disposed handle, and the address of a local pointer, which has the shape of a handle
    // but did not come from the host.
    const SLMemHandle bads[] = {nullptr, gone, &local};
    for (SLMemHandle b : bads) {
        size_t size = 0;
        EXPECT_EQ(md->DisposeHandle(b), SL_ERR_BAD_HANDLE);
        EXPECT_EQ(md->GetHandleSize(b, &size), SL_ERR_BAD_HANDLE);
        EXPECT_EQ(md->SetHandleSize(b, 8), SL_ERR_BAD_HANDLE);
    }
    // One for each bad handle: only the refused disposals count, not the refused size calls.
    EXPECT_EQ(memory.badFrees(), 3u);
    EXPECT_EQ(md->NewHandle(4, nullptr), SL_ERR_BAD_PARAMETER);
    EXPECT_EQ(md->DisposeHandle(fresh), 0);
    EXPECT_EQ(memory.handlesAllocated(), 2u);
    EXPECT_EQ(memory.handlesDisposed(), 2u);
}

// The checking host's guards: contents move as they do without them, an overwrite is found
// where the memory goes back or by the scan at the end of a message, once, and memory made
// before checking was switched on carries none.
TEST_F(MemorySuites, GuardsFindEachOverwriteOnceWhereverItIsFound) {
    // Made before checking is switched on, so it has no guards. Freeing it at the end must neither
    // look for them nor report damage.
    void* plain = nullptr;
    ASSERT_EQ(blocks->AllocateBlock(8, "plain", &plain), 0);
    memory.setChecking(true);

    void* block = nullptr;
    ASSERT_EQ(blocks->AllocateBlock(10, "grows", &block), 0);
    // The guard in front of the block must not upset its alignment.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u);  // as the C allocator aligns
    EXPECT_TRUE(allZero(block, 10));
    // Bytes 10 and 11 land in the guard behind the block. They must not travel with the contents,
    // so the grown block has zeros from index 10 on.
    std::memset(block, 0x5A, 12);  // two bytes too many
    void* grown = nullptr;
    ASSERT_EQ(blocks->ReallocateBlock(block, 20, "grown", &grown), 0);
    const auto* g = static_cast<const unsigned char*>(grown);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(g[i], 0x5A);
    EXPECT_TRUE(allZero(g + 10, 10));

    SLMemHandle h = nullptr;
    ASSERT_EQ(md->NewHandle(4, &h), 0);
    // Index 4 is the first byte past the end; the resize on the next line finds it.
    static_cast<unsigned char*>(*h)[4] = 1;
    ASSERT_EQ(md->SetHandleSize(h, 8), 0);
    // This overwrite and the one past the resized handle sit in live memory that is not given back
    // before the report, so only a scan can find them.
    static_cast<unsigned char*>(grown)[-2] = 1;
    memory.setHandleName(h, "the record");
    static_cast<unsigned char*>(*h)[8] = 1;

    // The two overwrites met during reallocation and resizing come first and say how they were
    // found. The two from the scan follow, the handle under the name it was given.
    EXPECT_EQ(memory.takeDamage(),
              (std::vector<std::string>{
                  "block 'grows' of 10 bytes: 2 bytes after its end overwritten, found as it was "
                  "reallocated",
                  "handle of 4 bytes: 1 bytes after its end overwritten, found as it was resized",
                  "block 'grown' of 20 bytes: 1 bytes before its start overwritten",
                  "the record (a handle of 8 bytes): 1 bytes after its end overwritten"}));
    EXPECT_TRUE(memory.takeDamage().empty()) << "each overwrite is reported once";

    // Giving back memory whose damage was already reported must not report it a second time.
    EXPECT_EQ(md->DisposeHandle(h), 0);
    EXPECT_EQ(blocks->FreeBlock(grown), 0);
    EXPECT_EQ(blocks->FreeBlock(plain), 0);
    EXPECT_TRUE(memory.takeDamage().empty());
    EXPECT_EQ(memory.blocksOutstanding(), 0u);
}

}  // namespace
}  // namespace sl::host::test
