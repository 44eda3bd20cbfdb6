// GDI's handle table and the objects it holds: pens, brushes, fonts and
// device contexts, each behind a 16-bit handle.
#pragma once

#include <memory>

#include "win/gdi/gdi.h"

namespace win::gdi {

struct RealizedFont;

enum class ObjectKind : uint8_t { Pen, Brush, Font, DC };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  const ObjectKind kind;
  HANDLE handle = 0;
  bool stock = false;
  // How many DCs have it selected. DeleteObject on a selected object only
  // marks it; the last DC to let go of it frees it.
  int selections = 0;
  bool deletePending = false;
};

struct Pen : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::Pen;
  explicit Pen(const LOGPEN& lp) : GdiObject(kKind), logPen(lp) {}
  LOGPEN logPen;
  // Cosmetic pens (width 0 or 1) are drawn pixel by pixel, styles included.
  bool cosmetic() const { return logPen.lopnWidth.x <= 1; }
};

struct Brush : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::Brush;
  explicit Brush(const LOGBRUSH& lb) : GdiObject(kKind), logBrush(lb) {}
  LOGBRUSH logBrush;
  bool hollow() const { return logBrush.lbStyle == BS_NULL; }
};

struct Font : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::Font;
  explicit Font(const LOGFONT& lf) : GdiObject(kKind), logFont(lf) {}
  ~Font() override;
  LOGFONT logFont;
  // The face realised for the last device resolution asked for.
  const RealizedFont* Realize(int logPixels);

 private:
  std::shared_ptr<const RealizedFont> realized_;
  int realizedHeight_ = 0;
};

// 0 when the table is full. The table owns the object from then on.
HANDLE AddObject(std::unique_ptr<GdiObject> object);
// A live object of any kind; null for 0, free slots and deleted objects.
GdiObject* FindObject(HANDLE handle);
template <typename T>
T* Find(HANDLE handle) {
  GdiObject* object = FindObject(handle);
  return object && object->kind == T::kKind ? static_cast<T*>(object) : nullptr;
}
// Destroys the object and frees its handle.
void FreeObject(HANDLE handle);
// How many handles are in use, stock objects included (for tests).
int LiveObjectCount();

// Bookkeeping of a DC's selection: the new object gains a selection, the
// old one loses it and is freed if it was deleted meanwhile.
void AddSelection(GdiObject* object);
void DropSelection(GdiObject* object);

// The stock objects, made when the table is first used.
GdiObject* StockObject(int index);

}  // namespace win::gdi
