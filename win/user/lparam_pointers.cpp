// Pointers carried in 32-bit LPARAMs as numbers from a table.
#include <unordered_map>
#include <vector>

#include "win/user/user.h"

namespace {

// Numbers start high enough that a pointer number never looks like a small
// count or coordinate a careless receiver might mistake it for.
constexpr uint32_t kFirstNumber = 0x00100000;
constexpr size_t kSlots = 65536;

struct PointerTable {
  std::vector<const void*> slots = std::vector<const void*>(kSlots, nullptr);
  std::unordered_map<const void*, uint32_t> numbers;
  size_t next = 0;
};

PointerTable& Table() {
  static PointerTable table;
  return table;
}

}  // namespace

LPARAM PointerToLParam(const void* p) {
  if (!p) return 0;
  PointerTable& t = Table();
  auto found = t.numbers.find(p);
  if (found != t.numbers.end()) return static_cast<LPARAM>(found->second + kFirstNumber);
  // The oldest slot makes room: its pointer has long been consumed.
  size_t slot = t.next;
  t.next = (t.next + 1) % kSlots;
  if (const void* old = t.slots[slot]) t.numbers.erase(old);
  t.slots[slot] = p;
  t.numbers[p] = static_cast<uint32_t>(slot);
  return static_cast<LPARAM>(slot + kFirstNumber);
}

void* LParamToPointer(LPARAM lParam) {
  uint32_t number = static_cast<uint32_t>(lParam);
  if (number < kFirstNumber || number >= kFirstNumber + kSlots) return nullptr;
  return const_cast<void*>(Table().slots[number - kFirstNumber]);
}
