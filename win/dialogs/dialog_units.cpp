// Dialog base units and the conversion of dialog units to pixels.
#include "win/dialogs/dialog_internal.h"
#include "win/gdi/gdi.h"
#include "win/wm/wm.h"

namespace win::dialog {

namespace {

// Figures of the 96-dpi system font, used only when no screen DC can be had.
constexpr int kFallbackCharWidth = 7;
constexpr int kFallbackCharHeight = 16;

}  // namespace

BaseUnits SystemBaseUnits() {
  BaseUnits base{kFallbackCharWidth, kFallbackCharHeight};
  HDC hdc = GetDC(0);
  if (hdc == 0) return base;
  HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  if (GetTextMetrics(hdc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0) {
    base.x = tm.tmAveCharWidth;
    base.y = tm.tmHeight;
  }
  if (old != 0) SelectObject(hdc, old);
  ReleaseDC(0, hdc);
  return base;
}

namespace {

// units * base / divisor rounded to the nearest pixel, halves away from
// zero, as Windows converts dialog units (through MulDiv).
int RoundedScale(int units, int base, int divisor) {
  const long product = static_cast<long>(units) * base;
  const long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor
                                       : -((-product + half) / divisor));
}

}  // namespace

int HorizontalPixels(int units, const BaseUnits& base) { return RoundedScale(units, base.x, 4); }
int VerticalPixels(int units, const BaseUnits& base) { return RoundedScale(units, base.y, 8); }

}  // namespace win::dialog

LONG GetDialogBaseUnits() {
  const win::dialog::BaseUnits base = win::dialog::SystemBaseUnits();
  return MAKELONG(static_cast<WORD>(base.x), static_cast<WORD>(base.y));
}

// Every dialog uses the system font, so the units are the same for all.
void MapDialogRect(HWND /*hDlg*/, LPRECT lpRect) {
  if (lpRect == nullptr) return;
  const win::dialog::BaseUnits base = win::dialog::SystemBaseUnits();
  lpRect->left = static_cast<int16_t>(win::dialog::HorizontalPixels(lpRect->left, base));
  lpRect->right = static_cast<int16_t>(win::dialog::HorizontalPixels(lpRect->right, base));
  lpRect->top = static_cast<int16_t>(win::dialog::VerticalPixels(lpRect->top, base));
  lpRect->bottom = static_cast<int16_t>(win::dialog::VerticalPixels(lpRect->bottom, base));
}
