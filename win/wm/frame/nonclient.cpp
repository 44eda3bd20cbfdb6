// The frame of an existing window: its layout, whether it is drawn active,
// and what a screen point hits.
#include "win/wm/frame/nonclient.h"

#include "win/gdi/gdi.h"
#include "win/wm/core/frame_layout.h"
#include "win/wm/core/wm_state.h"
#include "win/wm/frame/nonclient_internal.h"
#include "win/wm/wm.h"

namespace win::nc {
namespace {

bool Contains(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A maximized top-level window keeps WS_MAXIMIZE in its style; a window
// manager that places the client at the window's corner although the style
// asks for a frame has maximized it as well.
bool LooksMaximized(HWND hwnd, LONG style, bool hasMenu) {
  if (style & WS_CHILD) return false;
  if (style & WS_MAXIMIZE) return true;
  Insets normal = ClientInsets(style, hasMenu, false);
  if (normal.left == 0) return false;
  RECT window;
  GetWindowRect(hwnd, &window);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return origin.x == window.left;
}

}  // namespace

FrameLayout LayoutOf(HWND hwnd) {
  LONG style = GetWindowLong(hwnd, GWL_STYLE);
  bool hasMenu = (style & WS_CHILD) == 0 && GetMenu(hwnd) != 0;
  RECT window;
  GetWindowRect(hwnd, &window);
  return LayoutFrame(style, hasMenu, LooksMaximized(hwnd, style, hasMenu),
                     window.right - window.left, window.bottom - window.top);
}

bool IsFrameActive(HWND hwnd) {
  HWND top = hwnd;
  for (int depth = 0; depth < 64 && (GetWindowLong(top, GWL_STYLE) & WS_CHILD); ++depth) {
    HWND parent = GetParent(top);
    if (parent == 0) break;
    top = parent;
  }
  return top != 0 && top == GetActiveWindow();
}

int HitTest(HWND hwnd, POINT screenPt) {
  if (!IsWindow(hwnd)) return HTNOWHERE;
  RECT window;
  GetWindowRect(hwnd, &window);
  int x = screenPt.x - window.left;
  int y = screenPt.y - window.top;
  if (x < 0 || y < 0 || x >= window.right - window.left || y >= window.bottom - window.top) {
    return HTNOWHERE;
  }
  FrameLayout layout = LayoutOf(hwnd);
  if (Contains(layout.client, x, y)) return HTCLIENT;
  if (layout.hasCaption) {
    // The line right of the box and the one under the bar belong to them.
    RECT box = layout.sysBox;
    if (!IsRectEmpty(&box)) {
      box.right += 1;
      if (Contains(box, x, y)) return HTSYSMENU;
    }
    RECT bar = layout.caption;
    bar.bottom += 1;
    if (Contains(bar, x, y)) return HTCAPTION;
  }
  if (layout.hasMenu) {
    RECT strip = layout.menuStrip;
    strip.bottom += 1;
    if (Contains(strip, x, y)) return HTMENU;
  }
  return HTBORDER;
}

RECT MenuStripRect(HWND hwnd) {
  FrameLayout layout = LayoutOf(hwnd);
  return layout.hasMenu ? layout.menuStrip : RECT{};
}

RECT SystemBoxRect(HWND hwnd) {
  FrameLayout layout = LayoutOf(hwnd);
  return layout.hasCaption ? layout.sysBox : RECT{};
}

}  // namespace win::nc

int win::wm::HitTestFrame(HWND hwnd, POINT screen) { return nc::HitTest(hwnd, screen); }
