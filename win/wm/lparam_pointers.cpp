// Pointers carried in 32-bit LPARAMs as numbers from a table.
#include "win/wm/lparam_pointers.h"

#include <array>
#include <unordered_map>

#include "win/wm/wm_layer.h"

namespace {

// Numbers start high enough that a pointer number never looks like a small
// count or coordinate a careless receiver might mistake it for.
constexpr uint32_t kFirstNumber = 0x00100000;
constexpr size_t kSlots = win::wm::kPointerSlots;

// A ring of slots, the oldest made room for by the next new pointer, and the
// slot of each pointer held. The ring is made whole at once and the map
// never holds more than the ring: a program that converts a new pointer at
// every call uses the same memory after a day as after the first few
// thousand.
struct PointerTable {
  std::array<const void*, kSlots> slots{};
  std::unordered_map<const void*, uint32_t> numbers;
  size_t next = 0;
  PointerTable() { numbers.reserve(kSlots); }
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
  if (found != t.numbers.end()) {
    // How many slots were taken since this one: 1 for the last, kSlots for
    // the next to be taken. A pointer in the older half gets a fresh slot,
    // so that every number handed out lasts for at least half the ring;
    // its old number stays valid until that slot is taken.
    const size_t age = (t.next + kSlots - found->second - 1) % kSlots + 1;
    if (age <= kSlots / 2) return static_cast<LPARAM>(found->second + kFirstNumber);
  }
  // The oldest slot makes room: its pointer has long been consumed.
  const size_t slot = t.next;
  t.next = (t.next + 1) % kSlots;
  if (const void* old = t.slots[slot]) {
    auto held = t.numbers.find(old);
    if (held != t.numbers.end() && held->second == slot) t.numbers.erase(held);
  }
  t.slots[slot] = p;
  t.numbers[p] = static_cast<uint32_t>(slot);
  return static_cast<LPARAM>(slot + kFirstNumber);
}

void* LParamToPointer(LPARAM lParam) {
  uint32_t number = static_cast<uint32_t>(lParam);
  if (number < kFirstNumber || number >= kFirstNumber + kSlots) return nullptr;
  return const_cast<void*>(Table().slots[number - kFirstNumber]);
}

namespace win::wm {

size_t PointersHeld() { return Table().numbers.size(); }

}  // namespace win::wm
