// Device contexts over a cairo surface, for the window manager: a window's
// DC draws at the window's origin, clipped to the part of the screen the
// window may draw on.
#pragma once

#include <cairo.h>

#include "win/types.h"

namespace win::gdi {

struct SurfaceDCParams {
  cairo_surface_t* surface = nullptr;    // not owned
  int originX = 0, originY = 0;          // logical (0,0) in surface pixels
  const cairo_region_t* clip = nullptr;  // surface pixels; copied; null = whole surface
  int horzRes = 0, vertRes = 0;          // HORZRES/VERTRES the DC reports
  int logPixels = 96;                    // LOGPIXELSX/Y
};

// A fresh DC with the default objects selected (system font, black pen,
// white brush, black text on white, opaque). 0 if the table is full.
HDC CreateSurfaceDC(const SurfaceDCParams& params);
// Releases the DC and the cairo context it holds; selected objects survive.
void DestroySurfaceDC(HDC hdc);
// The bounding box of everything drawn since the DC was made, in surface
// pixels, clipped; empty (w == 0) when nothing was drawn.
void DrawnBounds(HDC hdc, int& x, int& y, int& w, int& h);

}  // namespace win::gdi
