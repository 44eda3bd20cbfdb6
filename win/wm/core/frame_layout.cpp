// Frame geometry from a window's style and size.
#include "win/wm/core/frame_layout.h"

#include "win/gdi/gdi.h"
#include "win/wm/wm.h"

namespace win::nc {
namespace {

// Walks a window from its top edge down: LayoutFrame starts below the frame, lets the caption and
// then the menu bar each push a running y further, and gives the client area what is left.
// ClientInsets gets its thicknesses by running that same walk on a made-up size, so the two cannot
// disagree. Only the arguments and the system metrics decide the result.
bool IsChild(LONG style) { return (style & WS_CHILD) != 0; }

FrameKind KindOf(LONG style) {
  // The order matters: a thick frame wins over the others. WS_CAPTION is WS_BORDER and WS_DLGFRAME
  // together, so a full caption fails the equality below and ends as Border unless a top-level
  // window also has DS_MODALFRAME.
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
    // With a 4 pixel frame and width 200 the caption is (4, 4, 196, 23), row 23 is the line, and y
    // moves on to 24.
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
  // A window smaller than its frame and bars gets an empty client area, not an inverted one.
  if (layout.client.bottom < layout.client.top) layout.client.bottom = layout.client.top;
  if (layout.client.right < layout.client.left) layout.client.right = layout.client.left;
  return layout;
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

}  // namespace win::nc
