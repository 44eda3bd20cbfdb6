// Pointers carried in LPARAMs: the numbers handed out, how long they last,
// and the memory the table holds for them.
#include <gtest/gtest.h>

#include <vector>

#include "win/windows.h"
#include "win/wm/wm_layer.h"

namespace {

using win::wm::kPointerSlots;
using win::wm::PointersHeld;

// Distinct addresses no one else converts.
std::vector<char>& Places() {
  static std::vector<char> places(4 * kPointerSlots);
  return places;
}

TEST(LParamPointers, NumbersTurnBackIntoTheirPointers) {
  EXPECT_EQ(PointerToLParam(nullptr), 0);
  EXPECT_EQ(LParamToPointer(0), nullptr);
  EXPECT_EQ(LParamToPointer(12345), nullptr) << "a small number is no pointer";
  char* a = &Places()[0];
  char* b = &Places()[1];
  const LPARAM na = PointerToLParam(a), nb = PointerToLParam(b);
  EXPECT_NE(na, nb);
  EXPECT_EQ(PointerToLParam(a), na) << "the same pointer again, the same number";
  EXPECT_EQ(LParamTo<char>(na), a);
  EXPECT_EQ(LParamTo<char>(nb), b);
}

// Every new pointer makes room for itself: after many, the table holds no
// more than its ring, and the latest half of them still turn back.
TEST(LParamPointers, ManyPointersHoldNoMoreThanTheRing) {
  std::vector<LPARAM> numbers;
  for (size_t k = 0; k < 3 * kPointerSlots; k++) {
    numbers.push_back(PointerToLParam(&Places()[k]));
    ASSERT_LE(PointersHeld(), kPointerSlots);
  }
  for (size_t k = 3 * kPointerSlots - kPointerSlots / 2; k < 3 * kPointerSlots; k++)
    EXPECT_EQ(LParamTo<char>(numbers[k]), &Places()[k]) << k;
}

// A pointer used again and again (a buffer sent with every message) keeps
// a number that lasts, however many others come between.
TEST(LParamPointers, APointerUsedAgainKeepsAValidNumber) {
  static char buffer[8];
  size_t fresh = 0;
  // Three times round the ring, half of it at a time.
  for (int round = 0; round < 6; round++) {
    const LPARAM number = PointerToLParam(buffer);
    for (size_t k = 0; k + 1 < kPointerSlots / 2; k++) PointerToLParam(&Places()[fresh++]);
    ASSERT_EQ(LParamTo<char>(number), buffer) << "round " << round;
  }
}

}  // namespace
