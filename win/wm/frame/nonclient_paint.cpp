// Draws a window's frame, caption bar and menu bar.
#include <string>

#include "win/gdi/gdi.h"
#include "win/look/painter.h"
#include "win/wm/core/menu_bar.h"
#include "win/wm/core/wm_state.h"
#include "win/wm/frame/nonclient.h"
#include "win/wm/frame/nonclient_internal.h"
#include "win/wm/wm.h"
#include "win/wm/wm_layer.h"

namespace win::nc {

// Paints a window's non-client area in window coordinates: first the border that the layout's kind
// calls for, then the caption bar and the menu strip, each with a line beneath it. The geometry
// comes from LayoutOf, which HitTest uses too, so painting and hit testing share one layout.
void Paint(HWND hwnd, HDC hdc) {
  if (!IsWindow(hwnd) || hdc == 0) return;
  RECT window;
  GetWindowRect(hwnd, &window);
  RECT outer;
  SetRect(&outer, 0, 0, window.right - window.left, window.bottom - window.top);
  FrameLayout layout = LayoutOf(hwnd);
  const bool active = IsFrameActive(hwnd);
  switch (layout.kind) {
    case FrameKind::Thick:
      paint::ThickFrame(hdc, outer, layout.frameX, active,
                        GetSystemMetrics(SM_CYCAPTION) + layout.frameY - 1);
      break;
    case FrameKind::Dialog:
      paint::DialogFrame(hdc, outer, layout.frameX, active);
      break;
    case FrameKind::Border:
      paint::ThinBorder(hdc, outer);
      break;
    case FrameKind::None:
      break;
  }
  const COLORREF line = paint::SysColor(COLOR_WINDOWFRAME);
  if (layout.hasCaption) {
    paint::CaptionBar(hdc, layout.caption, wm::WindowTextOf(hwnd), active, layout.sysBox);
    // The caption's bottom edge is exclusive, so the line lies in the row just below the bar: with
    // a bottom of 20 it is drawn at y 20. HitTest counts that row as caption.
    paint::HLine(hdc, layout.caption.left, layout.caption.right, layout.caption.bottom, line);
  }
  if (layout.hasMenu) {
    wm::PaintMenuBar(hwnd, hdc, layout.menuStrip);
    paint::HLine(hdc, layout.menuStrip.left, layout.menuStrip.right, layout.menuStrip.bottom, line);
  }
}

}  // namespace win::nc

void win::wm::PaintFrame(HWND hwnd, HDC hdc) { nc::Paint(hwnd, hdc); }
