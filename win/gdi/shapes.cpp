// Lines, rectangles and reading pixels back.
#include <algorithm>

#include "win/gdi/colors.h"
#include "win/gdi/printer_dc.h"
#include "win/gdi/raster.h"

using win::gdi::DeviceContext;
using win::gdi::FindDC;
using win::gdi::PixelBox;

// Draws nothing; it sets the start of the next LineTo. The old position comes back with x in the
// low word and y in the high word, each cut to 16 bits, while the DC keeps the full values. An
// unknown DC gives 0, the same as a previous position of (0, 0).
DWORD MoveTo(HDC hdc, int X, int Y) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  win::gdi::ObservePrinterCall(*dc, "MoveTo", {X, Y});
  const DWORD previous =
      static_cast<DWORD>(MAKELONG(static_cast<WORD>(dc->penX), static_cast<WORD>(dc->penY)));
  dc->penX = X;
  dc->penY = Y;
  return previous;
}

BOOL LineTo(HDC hdc, int nXEnd, int nYEnd) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  win::gdi::ObservePrinterCall(*dc, "LineTo", {nXEnd, nYEnd});
  try {
    // The line starts at the stored pen position. Building it can allocate, so an exception
    // becomes FALSE and the position stays where it was.
    win::gdi::DrawPenLine(*dc, *dc->pen, dc->penX, dc->penY, nXEnd, nYEnd);
  } catch (...) {
    return FALSE;
  }
  dc->penX = nXEnd;
  dc->penY = nYEnd;
  return TRUE;
}

BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  win::gdi::ObservePrinterCall(*dc, "Rectangle", {nLeftRect, nTopRect, nRightRect, nBottomRect});
  // The corners may come in any order. After sorting, right and bottom are exclusive.
  const int left = std::min(nLeftRect, nRightRect), right = std::max(nLeftRect, nRightRect);
  const int top = std::min(nTopRect, nBottomRect), bottom = std::max(nTopRect, nBottomRect);
  if (right - left < 1 || bottom - top < 1) return TRUE;
  const win::gdi::Pen& pen = *dc->pen;
  const win::gdi::Brush& brush = *dc->brush;
  try {
    if (pen.logPen.lopnStyle == PS_NULL) {
      // Without a pen the brush covers one pixel less to the right and
      // bottom, where the outline would have been.
      if (!brush.hollow()) {
        win::gdi::FillBox(*dc, PixelBox{left, top, right - 1, bottom - 1}, brush.logBrush.lbColor);
      }
      return TRUE;
    }
    // The interior is filled before the outline, so a wide pen's inner half lies on top of the
    // fill. A box one or two pixels wide or high has no interior, and FillBox skips it.
    if (!brush.hollow()) {
      win::gdi::FillBox(*dc, PixelBox{left + 1, top + 1, right - 1, bottom - 1},
                        brush.logBrush.lbColor);
    }
    if (pen.cosmetic()) {
      // Four sides, each leaving out its end point, which the next begins with.
      const int r = right - 1, b = bottom - 1;
      // A box one pixel wide or high is filled whole. For a single pixel all four sides would
      // start and end at the same point, and such lines draw nothing.
      if (r == left || b == top) {
        win::gdi::FillBox(*dc, PixelBox{left, top, right, bottom}, pen.logPen.lopnColor);
        return TRUE;
      }
      // For (0, 0, 10, 5), r is 9 and b is 4: the sides draw 9, 4, 9 and 4 pixels, which makes the
      // 26 of the frame with no corner drawn twice.
      win::gdi::DrawPenLine(*dc, pen, left, top, r, top);
      win::gdi::DrawPenLine(*dc, pen, r, top, r, b);
      win::gdi::DrawPenLine(*dc, pen, r, b, left, b);
      win::gdi::DrawPenLine(*dc, pen, left, b, left, top);
    } else {
      // A wide pen is centred on the outline.
      cairo_t* cr = dc->cr.get();
      const int width = pen.logPen.lopnWidth.x;
      const double shift = width % 2 ? 0.5 : 0.0;
      cairo_save(cr);
      cairo_set_line_width(cr, width);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
      // The path joins the first and last pixel of each side, hence the extra -1. With width 3 and
      // left 0 it runs at 0.5, and the stroke covers pixels -1 to 1.
      cairo_rectangle(cr, left + shift, top + shift, right - 1 - left, bottom - 1 - top);
      win::gdi::SetSourceColor(cr, pen.logPen.lopnColor);
      cairo_stroke(cr);
      cairo_restore(cr);
      // Half the pen plus a margin, so the recorded bounds take in the whole stroke: width 3 gives
      // 2, where the stroke reaches 1 pixel out.
      const int reach = width / 2 + 1;
      dc->MarkDrawn(PixelBox{left - reach, top - reach, right + reach, bottom + reach});
    }
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

COLORREF GetPixel(HDC hdc, int X, int Y) {
  DeviceContext* dc = FindDC(hdc);
  // Paper cannot be read back.
  if (!dc || dc->printer) return CLR_INVALID;
  cairo_surface_t* surface = cairo_get_target(dc->cr.get());
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return CLR_INVALID;
  // The clip region and the pixel rows are both in surface coordinates, so the DC's origin is
  // added first.
  const int sx = X + dc->originX, sy = Y + dc->originY;
  if (!cairo_region_contains_point(dc->clip.get(), sx, sy)) return CLR_INVALID;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return CLR_INVALID;
  // Cairo may hold back drawing; the flush brings it into memory before the read.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data) return CLR_INVALID;
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(
      data + static_cast<ptrdiff_t>(sy) * cairo_image_surface_get_stride(surface))[sx];
  // Cairo keeps red in bits 16 to 23 while COLORREF has it in the low byte, so 0x112233 is
  // returned as 0x332211. The top byte is dropped.
  return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
             static_cast<BYTE>(pixel));
}
