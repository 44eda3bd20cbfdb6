// The table behind every GDI handle.
#include <vector>

#include "win/gdi/objects.h"
#include "win/gdi/stock_objects.h"

namespace win::gdi {

namespace {

// Handles below this are never given out: 1..255 stay free so that a
// system-colour brush (COLOR_xxx + 1) can never be mistaken for one of ours.
constexpr unsigned kFirstHandle = 0x100;
constexpr unsigned kSlotCount = 0x10000;

class HandleTable {
 public:
  HandleTable() : slots_(kSlotCount) {
    for (int index = 0; index < kStockObjectCount; ++index) {
      std::unique_ptr<GdiObject> object = MakeStockObject(index);
      if (!object) continue;
      object->stock = true;
      stock_[index] = Insert(std::move(object));
    }
  }

  // Handles are given out in a rising cycle, so a freed handle is reused as
  // late as possible and a stale one rarely names a new object.
  HANDLE Insert(std::unique_ptr<GdiObject> object) {
    for (unsigned tries = kFirstHandle; tries < kSlotCount; ++tries) {
      const unsigned handle = next_;
      next_ = next_ + 1 < kSlotCount ? next_ + 1 : kFirstHandle;
      if (!slots_[handle]) {
        object->handle = static_cast<HANDLE>(handle);
        slots_[handle] = std::move(object);
        ++live_;
        return static_cast<HANDLE>(handle);
      }
    }
    return 0;
  }

  // A DC still open at exit lets go of the objects selected into it, so
  // DCs go first; a plain member-wise destruction would free a selected
  // object before the DC that refers to it.
  ~HandleTable() {
    for (auto& slot : slots_)
      if (slot && slot->kind == ObjectKind::DC) slot.reset();
  }

  GdiObject* Get(HANDLE handle) const { return slots_[handle].get(); }

  void Free(HANDLE handle) {
    if (handle < kFirstHandle || !slots_[handle] || slots_[handle]->stock) return;
    // Move out first: the destructor may free other objects it held.
    std::unique_ptr<GdiObject> doomed = std::move(slots_[handle]);
    --live_;
    doomed.reset();
  }

  GdiObject* Stock(int index) const {
    if (index < 0 || index >= kStockObjectCount || stock_[index] == 0) return nullptr;
    return slots_[stock_[index]].get();
  }

  int live() const { return live_; }

 private:
  std::vector<std::unique_ptr<GdiObject>> slots_;
  HANDLE stock_[kStockObjectCount] = {};
  unsigned next_ = kFirstHandle;
  int live_ = 0;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

HANDLE AddObject(std::unique_ptr<GdiObject> object) {
  if (!object) return 0;
  return Table().Insert(std::move(object));
}

GdiObject* FindObject(HANDLE handle) {
  if (handle == 0) return nullptr;
  GdiObject* object = Table().Get(handle);
  return object && !object->deletePending ? object : nullptr;
}

void FreeObject(HANDLE handle) { Table().Free(handle); }

int LiveObjectCount() { return Table().live(); }

void AddSelection(GdiObject* object) {
  if (object) ++object->selections;
}

void DropSelection(GdiObject* object) {
  if (!object) return;
  if (--object->selections <= 0) {
    object->selections = 0;
    if (object->deletePending) FreeObject(object->handle);
  }
}

GdiObject* StockObject(int index) { return Table().Stock(index); }

}  // namespace win::gdi
