// Pens, brushes and fonts: making, selecting, deleting and describing them.
#include "win/gdi/objects.h"

#include <algorithm>
#include <cstring>

#include "win/gdi/colors.h"
#include "win/gdi/device_context.h"
#include "win/gdi/font_mapper.h"
#include "win/gdi/stock_objects.h"

namespace win::gdi {

namespace {

constexpr int kInsideFrame = 6;  // the last pen style there is

// Adding half the divisor rounds a non-negative size to the nearest pixel; at twice kStockFontDpi,
// 16 becomes 32.
int ScaleForDevice(int pixels, int logPixels) {
  return (pixels * logPixels + kStockFontDpi / 2) / kStockFontDpi;
}

// Swaps the selected object of one kind; returns the previous handle.
template <typename T>
HGDIOBJ Reselect(T*& slot, T* next) {
  T* previous = slot;
  // Read the handle before DropSelection, which frees the old object if it was marked deleted and
  // this was its last selection. The slot is switched first too, so the DC is not left pointing at
  // a freed object.
  const HGDIOBJ previousHandle = previous ? previous->handle : 0;
  AddSelection(next);
  slot = next;
  DropSelection(previous);
  return previousHandle;
}

}  // namespace

Font::~Font() = default;

// Stock fonts and a height of 0 are scaled to the device; any other height is used as it stands.
// One face is cached under its final height, so don't hold the result across a call that may ask
// for another.
const RealizedFont* Font::Realize(int logPixels) {
  int height = logFont.lfHeight;
  int width = logFont.lfWidth;
  if (stock) {
    height = ScaleForDevice(height, logPixels);
    width = ScaleForDevice(width, logPixels);
  } else if (height == 0) {
    height = ScaleForDevice(kSystemFontHeight, logPixels);
  }
  height = std::clamp(height, -32767, 32767);
  if (realized_ && realizedHeight_ == height) return realized_.get();
  LOGFONT resolved = logFont;
  resolved.lfHeight = static_cast<int16_t>(height);
  resolved.lfWidth = static_cast<int16_t>(std::clamp(width, 0, 32767));
  realized_ = RealizeFont(resolved);
  // Set only once RealizeFont has returned, so a throw leaves the old face and height matching.
  realizedHeight_ = height;
  return realized_.get();
}

}  // namespace win::gdi

using namespace win::gdi;

HGDIOBJ GetStockObject(int fnObject) {
  // The first use of the table builds the stock objects and may throw; callers of the API see 0
  // instead.
  try {
    const GdiObject* object = StockObject(fnObject);
    return object ? object->handle : 0;
  } catch (...) {
    return 0;
  }
}

HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF crColor) {
  if (fnPenStyle < PS_SOLID || fnPenStyle > kInsideFrame) return 0;
  // A negative width counts by its size (-5 gives 5), and 40000 becomes 32767 so that it fits the
  // int16_t field.
  const int width = std::clamp(nWidth < 0 ? -nWidth : nWidth, 0, 32767);
  LOGPEN lp{static_cast<UINT>(fnPenStyle), POINT{static_cast<int16_t>(width), 0},
            PlainColor(crColor)};
  try {
    return AddObject(std::make_unique<Pen>(lp));
  } catch (...) {
    return 0;
  }
}

HBRUSH CreateSolidBrush(COLORREF crColor) {
  try {
    return AddObject(std::make_unique<Brush>(LOGBRUSH{BS_SOLID, PlainColor(crColor), 0}));
  } catch (...) {
    return 0;
  }
}

HFONT CreateFontIndirect(const LOGFONT* lplf) {
  if (!lplf) return 0;
  try {
    return AddObject(std::make_unique<Font>(*lplf));
  } catch (...) {
    return 0;
  }
}

// An object already marked deleted is not found here, so it can't be selected again. On any
// refusal the DC keeps its current selection.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
  DeviceContext* dc = FindDC(hdc);
  GdiObject* object = FindObject(hgdiobj);
  if (!dc || !object) return 0;
  switch (object->kind) {
    case ObjectKind::Pen:
      return Reselect(dc->pen, static_cast<Pen*>(object));
    case ObjectKind::Brush:
      return Reselect(dc->brush, static_cast<Brush*>(object));
    case ObjectKind::Font:
      return Reselect(dc->font, static_cast<Font*>(object));
    case ObjectKind::DC:
      return 0;
  }
  return 0;
}

// A pen selected in one DC is only marked: a second DeleteObject returns FALSE, and selecting
// another pen drops its count from 1 to 0 and frees it.
BOOL DeleteObject(HGDIOBJ hObject) {
  GdiObject* object = FindObject(hObject);
  if (!object || object->kind == ObjectKind::DC) return FALSE;
  if (object->stock) return TRUE;
  // Still selected somewhere: the DC keeps drawing with it until it lets
  // go, and the handle counts as deleted from now on.
  if (object->selections > 0) {
    object->deletePending = true;
    return TRUE;
  }
  FreeObject(hObject);
  return TRUE;
}

int GetObject(HGDIOBJ hgdiobj, int cbBuffer, void* lpvObject) {
  const GdiObject* object = FindObject(hgdiobj);
  if (!object) return 0;
  const void* source = nullptr;
  int size = 0;
  switch (object->kind) {
    case ObjectKind::Pen:
      source = &static_cast<const Pen*>(object)->logPen;
      size = sizeof(LOGPEN);
      break;
    case ObjectKind::Brush:
      source = &static_cast<const Brush*>(object)->logBrush;
      size = sizeof(LOGBRUSH);
      break;
    case ObjectKind::Font:
      source = &static_cast<const Font*>(object)->logFont;
      size = sizeof(LOGFONT);
      break;
    case ObjectKind::DC:
      return 0;
  }
  if (!lpvObject) return size;  // the size the caller needs
  // A short buffer gets the leading bytes only, and a negative size copies nothing.
  const int copied = std::clamp(cbBuffer, 0, size);
  std::memcpy(lpvObject, source, copied);
  return copied;
}
