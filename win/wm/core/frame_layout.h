// Frame geometry: how thick each frame is and where the caption, the
// system-menu box, the menu bar and the client area lie, from a window's
// style and size alone. All rectangles are in window coordinates (origin at
// the window's top-left corner).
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

struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Frame, caption and menu-bar thickness for a window of that style. A
// maximized top-level window has neither frame nor caption (the host's own
// frame shows its title); only its menu bar stays.
Insets ClientInsets(LONG style, bool hasMenu, bool maximized);

}  // namespace win::nc
