// Global memory blocks: zeroing, locking, sizes, freeing and bad handles.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "win/kernel/kernel.h"

namespace {

// Takes global memory blocks through their life: allocate, lock to get a pointer, unlock, and
// free. The handle is the key to each step, and once freed it must be refused by the other calls.
// Blocks keep a lock count and their contents, and the request size is bounded at both ends.
TEST(KernelGlobalMemory, ZeroInitLockUnlockKeepTheBytes) {
  // Dirty the heap first so that a missing zeroing would show.
  for (int i = 0; i < 4; ++i) {
    HGLOBAL dirty = GlobalAlloc(GMEM_MOVEABLE, 4096);
    ASSERT_NE(dirty, 0);
    std::memset(GlobalLock(dirty), 0xAB, 4096);
    GlobalUnlock(dirty);
    EXPECT_EQ(GlobalFree(dirty), 0);
  }
  HGLOBAL block = GlobalAlloc(GHND, 4096);
  ASSERT_NE(block, 0);
  EXPECT_EQ(GlobalSize(block), 4096u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 4096; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
  // Eight bytes are the seven letters and the closing NUL, so the block can later be compared as a
  // string.
  std::memcpy(bytes, "devmode", 8);

  // This makes the lock count 2. The first unlock leaves 1 and returns true, the second leaves 0
  // and returns false, and a third must not take it below 0.
  EXPECT_EQ(GlobalLock(block), bytes) << "a second lock gives the same memory";
  EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
  EXPECT_FALSE(GlobalUnlock(block)) << "now unlocked";
  EXPECT_FALSE(GlobalUnlock(block)) << "unlocking more stays unlocked";
  EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "devmode");
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), 0);
}

TEST(KernelGlobalMemory, FreedAndUnknownHandlesAreRefused) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 10);
  ASSERT_NE(block, 0);
  EXPECT_EQ(GlobalFree(block), 0);
  // GlobalFree returns 0 on success and the handle itself on failure, the reverse of the usual
  // sense of a non-zero result.
  EXPECT_EQ(GlobalFree(block), block) << "freeing twice fails and returns the handle";
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalLock(0), nullptr);
  EXPECT_EQ(GlobalSize(0), 0u);
}

TEST(KernelGlobalMemory, LiveBlocksHaveDistinctHandlesAndMemory) {
  std::set<HGLOBAL> handles;
  std::set<void*> memory;
  HGLOBAL blocks[50];
  for (HGLOBAL& b : blocks) {
    b = GlobalAlloc(GPTR, 16);
    ASSERT_NE(b, 0);
    handles.insert(b);
    // These locks are not undone, so the frees below also show that a locked block can be freed.
    memory.insert(GlobalLock(b));
  }
  EXPECT_EQ(handles.size(), 50u);
  EXPECT_EQ(memory.size(), 50u);
  HGLOBAL freed = blocks[0];
  EXPECT_EQ(GlobalFree(freed), 0);
  HGLOBAL next = GlobalAlloc(GPTR, 16);
  EXPECT_NE(next, freed) << "a freed handle is not handed out again at once";
  EXPECT_EQ(GlobalFree(next), 0);
  for (int i = 1; i < 50; ++i) EXPECT_EQ(GlobalFree(blocks[i]), 0);
}

TEST(KernelGlobalMemory, EmptyAndOversizedRequestsFail) {
  EXPECT_EQ(GlobalAlloc(GHND, 0), 0);
  EXPECT_EQ(GlobalAlloc(GHND, 0x01000000), 0) << "beyond the 16 MB Win16 limit";
  // This is 16,711,680 bytes, 64 KB less than the size refused above. Sizes between the two are
  // not tested.
  HGLOBAL largest = GlobalAlloc(GMEM_MOVEABLE, 0xFF0000);
  ASSERT_NE(largest, 0);
  EXPECT_EQ(GlobalSize(largest), 0xFF0000u);
  EXPECT_EQ(GlobalFree(largest), 0);
}

}  // namespace
