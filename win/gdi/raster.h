// Pixel-exact drawing primitives shared by the GDI and USER drawing calls.
#pragma once

#include "win/gdi/device_context.h"

namespace win::gdi {

// Fills exactly the pixels of a logical box.
void FillBox(DeviceContext& dc, const PixelBox& box, COLORREF color);
// Inverts the RGB of exactly the pixels of a logical box.
void InvertBox(DeviceContext& dc, const PixelBox& box);
// Inverts every other pixel of the box's one-pixel frame, in a checkerboard
// fixed to the surface; doing it twice restores the pixels.
void InvertDottedFrame(DeviceContext& dc, const PixelBox& box);
// A line in the pen from (x1, y1) to (x2, y2). Cosmetic pens leave out the
// end point, so consecutive lines meet without overlapping.
void DrawPenLine(DeviceContext& dc, const Pen& pen, int x1, int y1, int x2, int y2);

}  // namespace win::gdi
