// A device context: a cairo context on a surface, the objects selected into
// it, its colours and modes, and the box of what has been drawn.
#pragma once

#include "win/gdi/cairo_handles.h"
#include "win/gdi/objects.h"
#include "win/gdi/surface_dc.h"

namespace win::gdi {

struct PrinterDevice;

// A half-open box of pixels, in the coordinates its owner says.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

PixelBox Intersect(const PixelBox& a, const PixelBox& b);

struct DeviceContext : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::DC;
  DeviceContext() : GdiObject(kKind) {}
  ~DeviceContext() override;

  CairoPtr cr;
  CairoRegionPtr clip;  // surface pixels: what this DC may touch
  PixelBox clipBox;     // surface pixels: the extents of clip
  int originX = 0, originY = 0;
  int horzRes = 0, vertRes = 0, logPixels = 96;

  Pen* pen = nullptr;
  Brush* brush = nullptr;
  Font* font = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int penX = 0, penY = 0;  // current position, logical

  // Surface pixels drawn so far.
  PixelBox drawn;
  // A further clip in logical pixels while an operation clips to its own
  // rectangle (DrawText, ExtTextOut); only narrows the drawn box.
  const PixelBox* opClip = nullptr;

  // Set on printer DCs: the driver, the page and the print job.
  std::shared_ptr<PrinterDevice> printer;

  // Records that the logical box was painted.
  void MarkDrawn(PixelBox logical);
  // The realised font selected, or null if no face could be found.
  const RealizedFont* realizedFont();
};

DeviceContext* FindDC(HDC hdc);

// Narrows drawing (and the drawn box) to a logical rectangle for one
// operation.
class ScopedClip {
 public:
  ScopedClip(DeviceContext& dc, const PixelBox& logical);
  ~ScopedClip();
  ScopedClip(const ScopedClip&) = delete;
  ScopedClip& operator=(const ScopedClip&) = delete;

 private:
  DeviceContext& dc_;
  PixelBox box_;
  const PixelBox* previous_;
};

}  // namespace win::gdi
