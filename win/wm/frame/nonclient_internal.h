// Where each part of a window's frame lies, for the frame painter, the hit
// test and menu tracking. All rectangles are in window coordinates (origin
// at the window's top-left corner).
#pragma once

#include "win/types.h"

namespace win::nc {

enum class FrameKind { None, Border, Thick, Dialog };

struct FrameLayout {
  FrameKind kind = FrameKind::None;
  int frameX = 0, frameY = 0;  // thickness of the frame left/right and top/bottom
  RECT caption{};              // the caption bar, without the line under it
  RECT sysBox{};               // the system-menu box inside the caption bar
  RECT menuStrip{};            // the menu bar, without the line under it
  RECT client{};
  bool hasCaption = false;
  bool hasMenu = false;
};

FrameLayout LayoutFrame(LONG style, bool hasMenu, bool maximized, int width, int height);
// The layout of an existing window, from its style, menu and size.
FrameLayout LayoutOf(HWND hwnd);
// Whether a window's frame is drawn as active: its top-level window is the
// active one.
bool IsFrameActive(HWND hwnd);

}  // namespace win::nc
