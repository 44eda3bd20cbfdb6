// Frame geometry: how thick each frame is, where the caption and the menu
// bar go, and what a screen point hits.
#include "win/wm/frame/nonclient.h"

#include "win/gdi/gdi.h"
#include "win/menus/menu_internal.h"
#include "win/wm/frame/nonclient_internal.h"
#include "win/wm/wm.h"

namespace win::nc {
namespace {

bool IsChild(LONG style) { return (style & WS_CHILD) != 0; }

FrameKind KindOf(LONG style) {
  if (style & WS_THICKFRAME) return FrameKind::Thick;
  // DS_MODALFRAME shares its bit with styles of controls, so it only counts
  // for a top-level window (a dialog).
  bool dialogFrame =
      (style & WS_CAPTION) == WS_DLGFRAME || (!IsChild(style) && (style & DS_MODALFRAME));
  if (dialogFrame) return FrameKind::Dialog;
  if (style & WS_BORDER) return FrameKind::Border;
  return FrameKind::None;
}

RECT Rect(int left, int top, int right, int bottom) {
  RECT r;
  SetRect(&r, left, top, right, bottom);
  return r;
}

bool Contains(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A maximized top-level window keeps WS_MAXIMIZE in its style; a window
// manager that places the client at the window's corner although the style
// asks for a frame has maximized it as well.
bool LooksMaximized(HWND hwnd, LONG style, bool hasMenu) {
  if (IsChild(style)) return false;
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

FrameLayout LayoutFrame(LONG style, bool hasMenu, bool maximized, int width, int height) {
  FrameLayout layout;
  const bool child = IsChild(style);
  hasMenu = hasMenu && !child;
  maximized = maximized && !child;
  if (!maximized) {
    layout.kind = KindOf(style);
    switch (layout.kind) {
      case FrameKind::Thick:
        layout.frameX = GetSystemMetrics(SM_CXFRAME);
        layout.frameY = GetSystemMetrics(SM_CYFRAME);
        break;
      case FrameKind::Dialog:
        layout.frameX = GetSystemMetrics(SM_CXDLGFRAME);
        layout.frameY = GetSystemMetrics(SM_CYDLGFRAME);
        break;
      case FrameKind::Border:
        layout.frameX = GetSystemMetrics(SM_CXBORDER);
        layout.frameY = GetSystemMetrics(SM_CYBORDER);
        break;
      case FrameKind::None:
        break;
    }
  }
  const int left = layout.frameX;
  const int right = width - layout.frameX;
  int y = layout.frameY;
  if (!maximized && (style & WS_CAPTION) == WS_CAPTION) {
    // The caption's last row is the line between it and what follows.
    int height = GetSystemMetrics(SM_CYCAPTION);
    layout.hasCaption = true;
    layout.caption = Rect(left, y, right, y + height - 1);
    if (style & WS_SYSMENU) {
      int side = height - 1;
      layout.sysBox = Rect(left, y, left + side - 1, y + side);
    }
    y += height;
  }
  if (hasMenu) {
    int height = GetSystemMetrics(SM_CYMENU);
    layout.hasMenu = true;
    layout.menuStrip = Rect(left, y, right, y + height - 1);
    y += height;
  }
  layout.client = Rect(left, y, right, height - layout.frameY);
  if (layout.client.bottom < layout.client.top) layout.client.bottom = layout.client.top;
  if (layout.client.right < layout.client.left) layout.client.right = layout.client.left;
  return layout;
}

FrameLayout LayoutOf(HWND hwnd) {
  LONG style = GetWindowLong(hwnd, GWL_STYLE);
  bool hasMenu = !IsChild(style) && GetMenu(hwnd) != 0;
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

Insets ClientInsets(LONG style, bool hasMenu, bool maximized) {
  // Any size larger than the frame gives the same insets.
  constexpr int kProbe = 1000;
  FrameLayout layout = LayoutFrame(style, hasMenu, maximized, kProbe, kProbe);
  Insets insets;
  insets.left = layout.client.left;
  insets.top = layout.client.top;
  insets.right = kProbe - layout.client.right;
  insets.bottom = kProbe - layout.client.bottom;
  return insets;
}

int HitTest(HWND hwnd, POINT screenPt) {
  if (!IsWindow(hwnd)) return HTNOWHERE;
  RECT window;
  GetWindowRect(hwnd, &window);
  int x = screenPt.x - window.left;
  int y = screenPt.y - window.top;
  if (!Contains(Rect(0, 0, window.right - window.left, window.bottom - window.top), x, y)) {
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

}  // namespace win::nc

namespace win::menu {

RECT MenuStripRect(HWND hwnd) {
  nc::FrameLayout layout = nc::LayoutOf(hwnd);
  return layout.hasMenu ? layout.menuStrip : RECT{};
}

RECT SystemBoxRect(HWND hwnd) {
  nc::FrameLayout layout = nc::LayoutOf(hwnd);
  return layout.hasCaption ? layout.sysBox : RECT{};
}

}  // namespace win::menu
