// Rectangle arithmetic and the USER drawing calls that fill, frame and
// invert rectangles.
#include <algorithm>

#include "win/gdi/gdi.h"
#include "win/gdi/printer_dc.h"
#include "win/gdi/raster.h"

using win::gdi::DeviceContext;
using win::gdi::FindDC;
using win::gdi::PixelBox;

namespace {

PixelBox BoxOf(const RECT& r) { return PixelBox{r.left, r.top, r.right, r.bottom}; }

// Keeps the low 16 bits, so an out-of-range sum wraps instead of saturating: 32760 + 10 becomes
// -32766.
int16_t Coord(int value) { return static_cast<int16_t>(value); }

}  // namespace

// A null or empty source counts as no overlap. The destination may be one of the sources, because
// the result is built in a local before it is stored.
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (!lprcDst) return FALSE;
  if (!lprcSrc1 || !lprcSrc2 || IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2)) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
         std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
  // Disjoint sources give crossed edges here: spans 0..10 and 20..30 yield left 20, right 10.
  // Touching spans 0..10 and 10..20 yield zero width. Both are stored as all zeros, not as a
  // crossed rectangle.
  if (IsRectEmpty(&r)) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  *lprcDst = r;
  return TRUE;
}

// Yields the smallest rectangle around both sources. An empty source is left out, so its
// coordinates can't stretch the result; FALSE means that both were empty.
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (!lprcDst) return FALSE;
  const bool empty1 = !lprcSrc1 || IsRectEmpty(lprcSrc1);
  const bool empty2 = !lprcSrc2 || IsRectEmpty(lprcSrc2);
  if (empty1 && empty2) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  if (empty1) {
    *lprcDst = *lprcSrc2;
  } else if (empty2) {
    *lprcDst = *lprcSrc1;
  } else {
    *lprcDst = RECT{
        std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
        std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
  }
  return TRUE;
}

void SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
  if (lprc) *lprc = RECT{Coord(xLeft), Coord(yTop), Coord(xRight), Coord(yBottom)};
}

void SetRectEmpty(LPRECT lprc) {
  if (lprc) *lprc = RECT{0, 0, 0, 0};
}

// Crossed edges count as empty, and so does null, which lets callers pass an unchecked pointer.
BOOL IsRectEmpty(const RECT* lprc) {
  return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

// Right and bottom are exclusive: for 0..10, x = 9 is inside and x = 10 is not.
BOOL PtInRect(const RECT* lprc, POINT pt) {
  return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top &&
         pt.y < lprc->bottom;
}

void OffsetRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return;
  // The sums go through SetRect so that they are narrowed in one place.
  SetRect(lprc, lprc->left + dx, lprc->top + dy, lprc->right + dx, lprc->bottom + dy);
}

// Negative amounts shrink the rectangle, and shrinking too far crosses its edges, which
// IsRectEmpty then reports as empty.
void InflateRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return;
  SetRect(lprc, lprc->left - dx, lprc->top - dy, lprc->right + dx, lprc->bottom + dy);
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = FindDC(hDC);
  const auto* brush = win::gdi::Find<win::gdi::Brush>(hbr);
  if (!dc || !lprc || !brush) return 0;
  win::gdi::ObservePrinterCall(*dc, "FillRect", {lprc->left, lprc->top, lprc->right, lprc->bottom});
  // A hollow brush paints nothing yet the call still returns 1, as it does for an empty rectangle,
  // which FillBox drops.
  if (!brush->hollow()) win::gdi::FillBox(*dc, BoxOf(*lprc), brush->logBrush.lbColor);
  return 1;
}

void FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = FindDC(hDC);
  const auto* brush = win::gdi::Find<win::gdi::Brush>(hbr);
  if (!dc || !lprc || !brush || brush->hollow() || IsRectEmpty(lprc)) return;
  win::gdi::ObservePrinterCall(*dc, "FrameRect",
                               {lprc->left, lprc->top, lprc->right, lprc->bottom});
  const COLORREF color = brush->logBrush.lbColor;
  const int l = lprc->left, t = lprc->top, r = lprc->right, b = lprc->bottom;
  win::gdi::FillBox(*dc, PixelBox{l, t, r, t + 1}, color);
  win::gdi::FillBox(*dc, PixelBox{l, b - 1, r, b}, color);
  // The top and bottom rows own the corners, so the sides start one row in. For {0, 0, 10, 5} the
  // rows are 0 and 4 and the sides cover rows 1 to 3. With a height of 2 or less the sides have no
  // rows and FillBox skips them.
  win::gdi::FillBox(*dc, PixelBox{l, t + 1, l + 1, b - 1}, color);
  win::gdi::FillBox(*dc, PixelBox{r - 1, t + 1, r, b - 1}, color);
}

void InvertRect(HDC hDC, const RECT* lprc) {
  DeviceContext* dc = FindDC(hDC);
  if (!dc || !lprc) return;
  win::gdi::ObservePrinterCall(*dc, "InvertRect",
                               {lprc->left, lprc->top, lprc->right, lprc->bottom});
  // Inverting the same pixels a second time restores them, so a caller can remove a highlight by
  // repeating the call.
  win::gdi::InvertBox(*dc, BoxOf(*lprc));
}

void DrawFocusRect(HDC hDC, const RECT* lprc) {
  DeviceContext* dc = FindDC(hDC);
  if (!dc || !lprc) return;
  win::gdi::ObservePrinterCall(*dc, "DrawFocusRect",
                               {lprc->left, lprc->top, lprc->right, lprc->bottom});
  win::gdi::InvertDottedFrame(*dc, BoxOf(*lprc));
}
